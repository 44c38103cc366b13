/*
 * Checks StaticHelper::GetNewTempFile and StaticHelper::DeleteTempDir against real folders on
 * disk. The TempFiles fixture points XDG_RUNTIME_DIR at a fresh 0700 folder, so each test sees its
 * own zuvo folder beneath it. The tests expect new names inside 0700 folders and an empty result
 * for links, plain files, foreign owners or escaping sub-folders. When the runtime variable is
 * empty, they expect a random private folder under TMPDIR instead. The DeleteTempDir fixture
 * redirects HOME once per suite, so UserDataPath lands in a throwaway folder, and its tests check
 * that only the named sub-folder goes and that a link there is removed without touching its
 * target.
 */
#include "core/Paths.h"
#include "core/TempFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zuvo;
using zuvo::test::ScopedEnv;

namespace {

// Returns the permission bits plus setuid, setgid and sticky, or 0 when lstat fails, so a missing
// path never matches 0700. It uses lstat rather than stat, so a symbolic link reports its own mode
// and not its target's.
mode_t Mode(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// A stand-in for the per-user runtime folder: private, as the system makes it.
class TempFiles : public ::testing::Test {
protected:
    // The folder is forced to 0700 so the code under test finds a private runtime folder. env is
    // set last, so the variable only ever names a folder that passed both checks.
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
        env.emplace("XDG_RUNTIME_DIR", runtime.path().toStdString());
    }

    // The folder the tests expect GetNewTempFile to use, directly under the runtime folder; it
    // does not exist until the code under test or a test creates it.
    QString zuvo() const { return runtime.path() + QStringLiteral("/zuvo"); }

    QTemporaryDir runtime;
    // Declared after runtime, so its destructor runs first, while the folder it names still
    // exists.
    std::optional<ScopedEnv> env;
};

// Upper-case hex in 8-4-4-4-12 groups plus .svg, anchored at both ends, so lower case, braces or
// extra text fail the match.
const QRegularExpression UuidName(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.svg$"));

} // namespace

// Two calls with the same sub-folder must give different names in the same folder, and both zuvo
// and zuvo/icons must end up exactly 0700.
TEST_F(TempFiles, NewNamesInAPrivateFolder)
{
    const QString first = StaticHelper::GetNewTempFile(QStringLiteral("svg"), QStringLiteral("icons"));
    const QString second = StaticHelper::GetNewTempFile(QStringLiteral("svg"), QStringLiteral("icons"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    const QFileInfo info(first);
    EXPECT_EQ(info.absolutePath(), zuvo() + QStringLiteral("/icons"));
    EXPECT_EQ(QFileInfo(second).absolutePath(), info.absolutePath());
    EXPECT_TRUE(UuidName.match(info.fileName()).hasMatch()) << info.fileName().toStdString();
    EXPECT_FALSE(info.exists()); // the caller writes the file
    EXPECT_EQ(Mode(zuvo()), 0700u);
    EXPECT_EQ(Mode(zuvo() + QStringLiteral("/icons")), 0700u);
}

TEST_F(TempFiles, WithoutSubFolderDirectlyInTheFolder)
{
    const QString path = StaticHelper::GetNewTempFile(QStringLiteral("png"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), zuvo());
    EXPECT_TRUE(path.endsWith(QStringLiteral(".png")));
}

// A zuvo folder that already exists with mode 0777 is accepted and narrowed to 0700 rather than
// refused, unlike the other kinds of wrong folder below.
TEST_F(TempFiles, LooseFolderOfOursIsClosed)
{
    ASSERT_TRUE(QDir().mkdir(zuvo()));
    ASSERT_EQ(::chmod(QFile::encodeName(zuvo()).constData(), 0777), 0);
    EXPECT_FALSE(StaticHelper::GetNewTempFile(QStringLiteral("svg")).isEmpty());
    EXPECT_EQ(Mode(zuvo()), 0700u);
}

// zuvo is a link to another folder; the call must fail, and icons must not be created inside the
// link's target.
TEST_F(TempFiles, SymbolicLinkIsRefused)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), zuvo()));
    EXPECT_TRUE(StaticHelper::GetNewTempFile(QStringLiteral("svg"), QStringLiteral("icons")).isEmpty());
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()); // nothing made through the link
}

// Here the link sits one level down, so a check on zuvo alone would not catch it.
TEST_F(TempFiles, SymbolicLinkAsSubFolderIsRefused)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir().mkdir(zuvo()));
    ASSERT_TRUE(QFile::link(elsewhere.path(), zuvo() + QStringLiteral("/icons")));
    EXPECT_TRUE(StaticHelper::GetNewTempFile(QStringLiteral("svg"), QStringLiteral("icons")).isEmpty());
}

// A regular file named zuvo must make the call fail rather than be replaced or written into.
TEST_F(TempFiles, FileInThePlaceOfTheFolderIsRefused)
{
    QFile file(zuvo());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(StaticHelper::GetNewTempFile(QStringLiteral("svg")).isEmpty());
}

TEST_F(TempFiles, SomeoneElsesFolderIsRefused)
{
    ASSERT_TRUE(QDir().mkdir(zuvo()));
    ASSERT_EQ(::chmod(QFile::encodeName(zuvo()).constData(), 0700), 0);
    // The folder is given to id 65534 for both user and group; without the right to chown, the
    // test is skipped instead of failing.
    if (::chown(QFile::encodeName(zuvo()).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "giving a folder away needs root";
    EXPECT_TRUE(StaticHelper::GetNewTempFile(QStringLiteral("svg")).isEmpty());
}

TEST_F(TempFiles, SubFolderThatLeavesTheFolderIsRefused)
{
    // Both a relative path that climbs out and an absolute path count as escaping; the last check
    // shows the first call created nothing beside zuvo.
    EXPECT_TRUE(StaticHelper::GetNewTempFile(QStringLiteral("svg"), QStringLiteral("../escape")).isEmpty());
    EXPECT_TRUE(StaticHelper::GetNewTempFile(QStringLiteral("svg"), QStringLiteral("/etc")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(runtime.path() + QStringLiteral("/escape")));
}

// No fixture here: TMPDIR names a fresh folder and XDG_RUNTIME_DIR is empty. The expected folder
// sits directly in TMPDIR, starts with zuvo-, has its XXXXXX placeholders filled in and has mode
// 0700.
TEST(TempFilesWithoutRuntimeFolder, RandomPrivateFolderInTheTemporaryFolder)
{
    QTemporaryDir shared;
    ScopedEnv tmp("TMPDIR", shared.path().toStdString());
    ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    const QString path = StaticHelper::GetNewTempFile(QStringLiteral("svg"));
    ASSERT_FALSE(path.isEmpty());
    const QString folder = QFileInfo(path).absolutePath();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QDir::cleanPath(shared.path()));
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("zuvo-")));
    EXPECT_NE(QFileInfo(folder).fileName(), QStringLiteral("zuvo-XXXXXX"));
    EXPECT_EQ(Mode(folder), 0700u);
    // The same folder for the rest of the process.
    EXPECT_EQ(QFileInfo(StaticHelper::GetNewTempFile(QStringLiteral("svg"))).absolutePath(), folder);
}

// ---- DeleteTempDir -----------------------------------------------------------

class DeleteTempDir : public ::testing::Test {
protected:
    // A function-local static, so the home folder is created on first use and lasts for the whole
    // process; files from one test stay for the next.
    static QTemporaryDir& Home()
    {
        static QTemporaryDir home;
        return home;
    }

    // Runs once before the suite. HOME is replaced before UserDataPath is first asked for, so the
    // path resolves inside the private home, and the path is created so DeleteTempDir has a folder
    // to work in.
    static void SetUpTestSuite()
    {
        qputenv("HOME", Home().path().toUtf8());
        QDir().mkpath(StaticHelper::UserDataPath());
    }

    static QString data(const QString& name) { return StaticHelper::UserDataPath() + QLatin1Char('/') + name; }

    // Creates missing parent folders, then a one-byte file. A failed ASSERT here only returns from
    // touch, not from the calling test.
    static void touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
};

TEST_F(DeleteTempDir, RemovesTheFolderWithEverythingInIt)
{
    // A nested file two levels down proves the removal is recursive, and the sibling keep.txt
    // proves it stops at the named folder.
    touch(data(QStringLiteral("send/a/b.txt")));
    touch(data(QStringLiteral("keep.txt")));
    StaticHelper::DeleteTempDir(QStringLiteral("send"));
    EXPECT_FALSE(QFileInfo::exists(data(QStringLiteral("send"))));
    EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("keep.txt"))));
}

TEST_F(DeleteTempDir, EmptyNameMissingFolderAndEscapesDoNothing)
{
    touch(data(QStringLiteral("keep.txt")));
    // Each call must do nothing: an empty name, an absent folder, the parent, the root, and a name
    // that climbs out after descending; keep.txt must survive all five.
    StaticHelper::DeleteTempDir(QString());
    StaticHelper::DeleteTempDir(QStringLiteral("missing"));
    StaticHelper::DeleteTempDir(QStringLiteral(".."));
    StaticHelper::DeleteTempDir(QStringLiteral("/"));
    StaticHelper::DeleteTempDir(QStringLiteral("send/../.."));
    EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("keep.txt"))));
}

// send is a link to a folder outside. Afterwards no link is left at send, yet the file behind it
// survives, so the link itself was deleted and its target's contents were not.
TEST_F(DeleteTempDir, LinkIsRemovedNotFollowed)
{
    QTemporaryDir outside;
    touch(outside.path() + QStringLiteral("/precious.txt"));
    ASSERT_TRUE(QFile::link(outside.path(), data(QStringLiteral("send"))));
    StaticHelper::DeleteTempDir(QStringLiteral("send"));
    EXPECT_FALSE(QFileInfo(data(QStringLiteral("send"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/precious.txt")));
}
