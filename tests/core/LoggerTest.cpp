// The local side of the logger: the daily files in developer mode, their
// retention, and the plain text-file appender.
#include "LogTestEnvironment.h"
#include "TestSupport.h"

#include <QRegularExpression>

#include <thread>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Registers LogTestEnvironment with googletest during static initialisation, so it is set up
// before any test in this binary runs.
const auto* environment = ::testing::AddGlobalTestEnvironment(new LogTestEnvironment);

// Each test starts outside developer mode, with the folder prepared by Init and emptied of log
// files. TearDown turns developer mode off again, so a failing test leaves no later test writing
// daily files.
class LocalLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDevMode(false);
        Logger::Init();
        RemoveLogFiles();
    }
    void TearDown() override { SetDevMode(false); }
};

// Lists files and folders without . and ..; sorting makes comparisons independent of directory
// order.
QStringList FilesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Creates an empty file. A failed ASSERT here returns from Touch only, so the calling test goes on
// after recording the failure.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST_F(LocalLog, DeveloperModeWritesEveryLevelIntoTodaysFile)
{
    SetDevMode(true);
    Logger::Error(QStringLiteral("one\ntwo\nthree"), true, QStringLiteral("SetSetting(propName:newValue:)"));
    Logger::Debug(QStringLiteral(""), true, QStringLiteral("Init()"));
    const QString text = ReadText(TodaysLogFile());
    // The pattern is anchored at both ends, so the file must hold exactly these two entries: the
    // three-line message indented line by line, and the empty one as a lone tab.
    static const QRegularExpression expected(QStringLiteral(
        R"(^\[Error\] \d\d:\d\d:\d\d \d\d/\d\d/\d{4} :  \[SetSetting\(propName:newValue:\)\]: \n\tone\n\ttwo\n\tthree\n)"
        R"(\[Debug\] \d\d:\d\d:\d\d \d\d/\d\d/\d{4} :  \[Init\(\)\]: \n\t\n$)"));
    EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();
}

TEST_F(LocalLog, WithoutDeveloperModeNoFileIsWritten)
{
    Logger::Info(QStringLiteral("remote only"), QStringLiteral("F()"));
    Logger::Debug(QStringLiteral("nowhere"), true, QStringLiteral("F()"));
    Logger::Error(QStringLiteral("remote only too"), true, QStringLiteral("F()"));
    // Init created the folder, but none of the three levels writes a file outside developer mode.
    EXPECT_TRUE(QDir(Logger::logPath()).exists());
    EXPECT_EQ(FilesIn(Logger::logPath()), QStringList());
}

TEST_F(LocalLog, EntriesFromManyThreadsStayWhole)
{
    SetDevMode(true);
    constexpr int Threads = 8;
    constexpr int PerThread = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < PerThread; ++i)
                Logger::Debug(QStringLiteral("thread %1 entry %2\nsecond line").arg(t).arg(i), QStringLiteral("F()"));
        });
    }
    for (auto& thread : threads)
        thread.join();
    Logger::Debug(QStringLiteral("last"), true, QStringLiteral("F()"));
    const QString text = ReadText(TodaysLogFile());
    for (int t = 0; t < Threads; ++t) {
        for (int i = 0; i < PerThread; ++i) {
            // Each two-line body must appear exactly once, so no entry is split or interleaved
            // with another thread's. The Debug count is 8 * 100 plus the final entry, 801.
            const QString body = QStringLiteral("[F()]: \n\tthread %1 entry %2\n\tsecond line\n").arg(t).arg(i);
            ASSERT_EQ(text.count(body), 1) << body.toStdString();
        }
    }
    EXPECT_EQ(text.count(QStringLiteral("[Debug] ")), Threads * PerThread + 1);
}

TEST_F(LocalLog, AFileThatCannotBeOpenedGoesToStandardOutput)
{
    SetDevMode(true);
    // With the folder deleted, today's file cannot be opened; the entry goes to standard output
    // and no file appears.
    ASSERT_TRUE(QDir(Logger::logPath()).removeRecursively());
    ::testing::internal::CaptureStdout();
    Logger::Debug(QStringLiteral("lost"), true, QStringLiteral("F()"));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(printed.empty());
    EXPECT_FALSE(QFile::exists(TodaysLogFile()));
}

TEST(LogRetention, KeepsTheLastFiveDaysAndWhatIsNotADailyLog)
{
    Logger::Init();
    RemoveLogFiles();
    const QString folder = Logger::logPath();
    // Pads the day to two digits, giving seven daily files from 2026-12-06.log to 2026-12-12.log.
    for (int day = 6; day <= 12; ++day)
        Touch(folder + QStringLiteral("/2026-12-%1.log").arg(day, 2, 10, QLatin1Char('0')));
    Touch(folder + QStringLiteral("/notes.txt"));
    Touch(folder + QStringLiteral("/2026-12-01.LOG"));
    Touch(folder + QStringLiteral("/summary.log"));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("archive")));
    Touch(folder + QStringLiteral("/archive/2020-01-01.log"));

    Logger::DeleteOldLogs(QDate(2026, 12, 12));

    // summary.log is absent from the list, so a lower-case .log name outside the five retained
    // days is removed even when it is not a date. The 06 and 07 files go too, while the upper-case
    // .LOG, notes.txt and the subfolder with its file stay.
    EXPECT_EQ(FilesIn(folder),
              (QStringList{QStringLiteral("2026-12-01.LOG"), QStringLiteral("2026-12-08.log"),
                           QStringLiteral("2026-12-09.log"), QStringLiteral("2026-12-10.log"),
                           QStringLiteral("2026-12-11.log"), QStringLiteral("2026-12-12.log"),
                           QStringLiteral("archive"), QStringLiteral("notes.txt")}));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/archive/2020-01-01.log")));
    QDir(folder + QStringLiteral("/archive")).removeRecursively();
    RemoveLogFiles();
}

TEST(LogRetention, InitCreatesTheFolderAndPrunesByTodaysDate)
{
    ASSERT_TRUE(QDir(StaticHelper::UserDataPath()).removeRecursively());
    Logger::Init();
    ASSERT_TRUE(QDir(Logger::logPath()).exists());

    const QDate today = QDate::currentDate();
    const QString folder = Logger::logPath() + QLatin1Char('/');
    // Four days back is the oldest kept file and five days back the first one removed, judged by
    // today's date when Init runs again.
    Touch(folder + Logger::GetLogFileName(today.addDays(-4)));
    Touch(folder + Logger::GetLogFileName(today.addDays(-5)));
    Logger::Init();
    EXPECT_TRUE(QFile::exists(folder + Logger::GetLogFileName(today.addDays(-4))));
    EXPECT_FALSE(QFile::exists(folder + Logger::GetLogFileName(today.addDays(-5))));
    RemoveLogFiles();
}

TEST(LogRetention, AFolderThatCannotBeListedGoesToStandardOutput)
{
    ASSERT_TRUE(QDir(Logger::logPath()).removeRecursively());
    ::testing::internal::CaptureStdout();
    Logger::DeleteOldLogs(QDate::currentDate());
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // rfind with position 0 checks that the printed text starts with the prefix. Init afterwards
    // restores the folder for later tests.
    EXPECT_EQ(printed.rfind("Error: ", 0), 0u) << printed;
    Logger::Init();
}

// The file goes in the user data folder, not the log folder, with a line feed after each call.
// Non-ASCII text, including a character outside the BMP, reads back unchanged with developer mode
// off.
TEST(TextFile, AppendsOneLinePerCallInTheUserDataFolder)
{
    SetDevMode(false);
    const QString path = StaticHelper::UserDataPath() + QStringLiteral("/events.txt");
    QFile::remove(path);
    Logger::logToTextFile(QStringLiteral("first"), QStringLiteral("events.txt"));
    Logger::logToTextFile(QStringLiteral("zweite \u2713 \U0001F600"), QStringLiteral("events.txt"));
    EXPECT_EQ(ReadText(path), QStringLiteral("first\nzweite \u2713 \U0001F600\n"));
    EXPECT_FALSE(QFile::exists(Logger::logPath() + QStringLiteral("/events.txt")));
}

TEST(TextFile, AFileThatCannotBeOpenedGoesToStandardOutput)
{
    ::testing::internal::CaptureStdout();
    // The missing folder makes the open fail, and the message goes to standard output with a fixed
    // prefix.
    Logger::logToTextFile(QStringLiteral("lost"), QStringLiteral("no-such-folder/events.txt"));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("Error writing to file: ", 0), 0u) << printed;
}
