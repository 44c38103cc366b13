#include "core/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zuvo::AtomicFile;

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UserSettings.json"));
    ASSERT_TRUE(AtomicFile::Write(path, "a much longer first content"));
    ASSERT_TRUE(AtomicFile::Write(path, "short"));
    EXPECT_EQ(Read(path), QByteArray("short"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("UserSettings.json")});
}

TEST(AtomicFile, AFolderThatDoesNotExistWritesNothing)
{
    QTemporaryDir dir;
    EXPECT_FALSE(AtomicFile::Write(dir.filePath(QStringLiteral("missing/UserSettings.json")), "x"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(AtomicFile, ATargetThatCannotBeReplacedKeepsItsContentAndNoTemporaryFile)
{
    QTemporaryDir dir;
    // A folder in the file's place cannot be renamed over.
    const QString path = dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    EXPECT_FALSE(AtomicFile::Write(path, "x"));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
