// The logger's pure rules: the entry format, the file names and which daily
// files survive start-up.
#include "core/Logger.h"

#include <gtest/gtest.h>

using zuvo::Logger;
using Level = Logger::LogLevel;

// One FormatEntry case; the timestamp is passed in, so each expected line can be exact.
struct EntryCase {
    const char* name;
    Level level;
    const char* message;
    const char* function;
    QDateTime when;
    const char* expected;
};

class FormatEntry : public ::testing::TestWithParam<EntryCase> {};

// The expected lines show the layout: the level in brackets, the time as HH:mm:ss, the date as
// dd/MM/yyyy, then the function in brackets, and each message line on its own line after a tab.
// For "one\ntwo\nthree" the body is "\n\tone\n\ttwo\n\tthree\n".
TEST_P(FormatEntry, ComposesTheLocalLine)
{
    const EntryCase& c = GetParam();
    EXPECT_EQ(Logger::FormatEntry(c.level, QString::fromUtf8(c.message), QString::fromUtf8(c.function), c.when),
              QString::fromUtf8(c.expected));
}

// A trailing line feed yields one more tab-only line, so "end\n" ends in "\tend\n\t\n". An empty
// message gives a single tab line, and line breaks in the function name are written unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatEntry,
    ::testing::Values(
        EntryCase{"Example", Level::Info, "Login-Info: Starting the Signin flow", "SignIn(completedDel:)",
                  QDateTime(QDate(2026, 12, 12), QTime(9, 15, 2)),
                  "[Info] 09:15:02 12/12/2026 :  [SignIn(completedDel:)]: \n\tLogin-Info: Starting the Signin flow\n"},
        EntryCase{"ThreeLines", Level::Error, "one\ntwo\nthree", "SetSetting(propName:newValue:)",
                  QDateTime(QDate(2026, 1, 5), QTime(23, 59, 59)),
                  "[Error] 23:59:59 05/01/2026 :  [SetSetting(propName:newValue:)]: \n\tone\n\ttwo\n\tthree\n"},
        EntryCase{"EmptyMessage", Level::Debug, "", "Init()", QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0)),
                  "[Debug] 00:00:00 01/03/2026 :  [Init()]: \n\t\n"},
        EntryCase{"TrailingLineFeed", Level::Fatal, "end\n", "f()", QDateTime(QDate(2026, 7, 4), QTime(12, 0, 9)),
                  "[Fatal] 12:00:09 04/07/2026 :  [f()]: \n\tend\n\t\n"},
        EntryCase{"FunctionWithLineBreakStaysAsIs", Level::Info, "m", "(VBA) Macro \n powerpoint version: 16.0.1",
                  QDateTime(QDate(2026, 12, 12), QTime(1, 2, 3)),
                  "[Info] 01:02:03 12/12/2026 :  [(VBA) Macro \n powerpoint version: 16.0.1]: \n\tm\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A raw integer and the level it maps to, or nullopt when LevelFromRaw refuses it.
struct RawLevelCase {
    int32_t raw;
    std::optional<Level> level;
};

class LevelFromRaw : public ::testing::TestWithParam<RawLevelCase> {};

TEST_P(LevelFromRaw, AcceptsOneToFour)
{
    EXPECT_EQ(Logger::LevelFromRaw(GetParam().raw), GetParam().level);
}

// Only 1 to 4 map, to Debug, Info, Error and Fatal in that order; 0, 5 and -1 give nullopt.
INSTANTIATE_TEST_SUITE_P(Table, LevelFromRaw,
                         ::testing::Values(RawLevelCase{0, std::nullopt}, RawLevelCase{1, Level::Debug},
                                           RawLevelCase{2, Level::Info}, RawLevelCase{3, Level::Error},
                                           RawLevelCase{4, Level::Fatal}, RawLevelCase{5, std::nullopt},
                                           RawLevelCase{-1, std::nullopt}));

// Names are yyyy-MM-dd.log with month and day padded to two digits, so 2 January 2027 gives
// 2027-01-02.log.
TEST(LogFileName, IsTheZeroPaddedDate)
{
    EXPECT_EQ(Logger::GetLogFileName(QDate(2026, 12, 12)), QStringLiteral("2026-12-12.log"));
    EXPECT_EQ(Logger::GetLogFileName(QDate(2027, 1, 2)), QStringLiteral("2027-01-02.log"));
}

struct RetentionCase {
    const char* name;
    QDate today;
    std::vector<const char*> kept;
};

class RetainedLogFileNames : public ::testing::TestWithParam<RetentionCase> {};

// The lists are compared in order, so RetainedLogFileNames must give today first and then each
// earlier day.
TEST_P(RetainedLogFileNames, TodayAndTheFourDaysBefore)
{
    QStringList expected;
    for (const char* name : GetParam().kept)
        expected << QString::fromUtf8(name);
    EXPECT_EQ(Logger::RetainedLogFileNames(GetParam().today), expected);
}

// The cases cross a month, a year and both kinds of February. In the leap year 2028-02-29 is kept,
// while 2027 goes straight from 03-01 to 02-28.
INSTANTIATE_TEST_SUITE_P(
    Table, RetainedLogFileNames,
    ::testing::Values(
        RetentionCase{"MidMonth", QDate(2026, 12, 12),
                      {"2026-12-12.log", "2026-12-11.log", "2026-12-10.log", "2026-12-09.log", "2026-12-08.log"}},
        RetentionCase{"AcrossTheYear", QDate(2027, 1, 2),
                      {"2027-01-02.log", "2027-01-01.log", "2026-12-31.log", "2026-12-30.log", "2026-12-29.log"}},
        RetentionCase{"LeapYear", QDate(2028, 3, 2),
                      {"2028-03-02.log", "2028-03-01.log", "2028-02-29.log", "2028-02-28.log", "2028-02-27.log"}},
        RetentionCase{"CommonYear", QDate(2027, 3, 1),
                      {"2027-03-01.log", "2027-02-28.log", "2027-02-27.log", "2027-02-26.log", "2027-02-25.log"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
