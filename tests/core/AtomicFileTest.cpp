/*
 * Tests for AtomicFile::Write and AtomicFile::RemoveLeftovers, run on real files in temporary
 * folders. Write is expected to replace a file as a whole. When the folder is missing or the
 * target cannot be renamed over, it should fail and leave nothing new behind. RemoveLeftovers is
 * expected to delete only regular files named after the target plus a six-character suffix, and
 * only when they are older than the process, then report how many it deleted. The last test makes
 * a leftover with QTemporaryFile's ".XXXXXX" template, so the names a write leaves and the names
 * the cleanup accepts are checked against each other.
 */
#include "core/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using zuvo::AtomicFile;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file shows up as a content
// mismatch rather than a crash.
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
    // The second content is shorter than the first. An in-place overwrite without truncation would
    // leave the old tail after the five new bytes, so an exact "short" shows the file was replaced
    // whole.
    ASSERT_TRUE(AtomicFile::Write(path, "short"));
    EXPECT_EQ(Read(path), QByteArray("short"));
    // QDir::Hidden is included so that a temporary file whose name starts with a dot would also be
    // listed. The list must hold the target alone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("UserSettings.json")});
}

TEST(AtomicFile, AFolderThatDoesNotExistWritesNothing)
{
    QTemporaryDir dir;
    EXPECT_FALSE(AtomicFile::Write(dir.filePath(QStringLiteral("missing/UserSettings.json")), "x"));
    // An empty folder shows that neither the missing subfolder nor any temporary file was created.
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
    // Listing files only leaves out the folder standing at the target's name. An empty list
    // therefore means no temporary file stayed beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

namespace {

// Creates or truncates the file and gives it one byte. A negative secondsAgo puts its modification
// time in the future. A failed ASSERT here returns from this helper only, not from the calling
// test.
void Touch(const QString& path, qint64 secondsAgo)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    // Flushing before setting the time matters: a buffered byte written out at close would stamp
    // the file with the current time again.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

} // namespace

TEST(AtomicFile, LeftoversOlderThanTheProcessGoAndNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("msalcache.bin"));
    // This is the only entry expected to go. It has the right base name, a six-character suffix of
    // letters and digits, it is a regular file, and it is an hour old.
    Touch(dir.filePath(QStringLiteral("msalcache.bin.Ab3dE9")), 3600);
    // A write under way: newer than the process.
    Touch(dir.filePath(QStringLiteral("msalcache.bin.Zz0000")), -5);
    // Another name, or another pattern.
    Touch(dir.filePath(QStringLiteral("notes.bin.Ab3dE9")), 3600);
    // A five-character suffix must not match.
    Touch(dir.filePath(QStringLiteral("msalcache.bin.Ab3dE")), 3600);
    // An underscore in the suffix must not match either.
    Touch(dir.filePath(QStringLiteral("msalcache.bin.Ab3_E9")), 3600);
    // The target itself has the same age and must survive.
    Touch(path, 3600);
    // Not files: a link (to a file elsewhere) and a folder.
    QTemporaryDir elsewhere;
    Touch(elsewhere.filePath(QStringLiteral("target")), 3600);
    // The link's own name fits the pattern. Its target lives in another folder, so the check below
    // can show the link was neither followed nor its target deleted.
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("target")), dir.filePath(QStringLiteral("msalcache.bin.LINK00"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("msalcache.bin.DIR000")));

    EXPECT_EQ(AtomicFile::RemoveLeftovers(path), 1);
    // The broad filter lists links, folders, hidden and system entries in name order, so removing
    // any of them would show up as a missing name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("msalcache.bin"), QStringLiteral("msalcache.bin.Ab3_E9"),
                           QStringLiteral("msalcache.bin.Ab3dE"), QStringLiteral("msalcache.bin.DIR000"),
                           QStringLiteral("msalcache.bin.LINK00"), QStringLiteral("msalcache.bin.Zz0000"),
                           QStringLiteral("notes.bin.Ab3dE9")}));
    EXPECT_TRUE(QFile::exists(elsewhere.filePath(QStringLiteral("target"))));
}

TEST(AtomicFile, AWriteKilledHalfWayLeavesAFileThatRemoveLeftoversKnows)
{
    // The name a real write gives its new file, left as a killed write
    // leaves it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UserSettings.json"));
    QTemporaryFile pending(path + QStringLiteral(".XXXXXX"));
    ASSERT_TRUE(pending.open());
    // Keeps the file on disk after the QTemporaryFile object goes away, as a killed process would
    // leave it.
    pending.setAutoRemove(false);
    const QString leftover = pending.fileName();
    pending.close();
    {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Backdated by a minute so that it counts as an old leftover, not as a write still under
        // way.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(AtomicFile::RemoveLeftovers(path), 1);
    EXPECT_FALSE(QFile::exists(leftover));
}
