// The macro code's log entries: what reaches the developer-mode log file and
// what reaches the back end's logging service.
#include "E2E.h"
#include "FakeBackend.h"
#include "SearchBarRows.h"
#include "TestSupport.h"

#include <QDate>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zuvo::test;
using zuvo::backend::FakeBackend;

namespace {

FakeBackend& Backend()
{
    return StartedBackend();
}

// Developer mode on and the logging address on the loopback back end, both
// before the add-in first needs them.
const auto* environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment({.devMode = true}));

int32_t CallLogNew(int32_t level, const QString& function, const QString& message, int32_t major = 16,
               int32_t minor = 0, int32_t build = 1)
{
    const std::u16string f = Utf16(function);
    const std::u16string m = Utf16(message);
    return ZUVO_EXPORT_FN(LogNew)(level, major, minor, build, f.c_str(), m.c_str());
}

QString LocalLog()
{
    return QString::fromUtf8(ReadFile(Home().file(QStringLiteral("/Logs/"))
                                      + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                      + QStringLiteral(".log")));
}

std::vector<nlohmann::json> Records()
{
    std::vector<nlohmann::json> records;
    for (const auto& request : Backend().requestsTo("/api/LoggingService/Log"))
        records.push_back(nlohmann::json::parse(request.body, nullptr, false));
    return records;
}

// Records whose function text names that macro.
std::vector<nlohmann::json> RecordsOf(const QString& macro)
{
    const std::string prefix = "(VBA) " + macro.toStdString() + " \n";
    std::vector<nlohmann::json> found;
    for (const auto& record : Records()) {
        if (record.is_object() && record.value("execfuntion", "").rfind(prefix, 0) == 0)
            found.push_back(record);
    }
    return found;
}

// Entries are handled in the order they were logged: once a later entry has
// reached both the file and the back end, every earlier one has been handled.
void Settle()
{
    static int n = 0;
    const QString marker = QStringLiteral("settle-%1").arg(++n);
    ASSERT_EQ(CallLogNew(2, marker, QStringLiteral("settled")), 0);
    ASSERT_TRUE(PumpUntil([&] { return !RecordsOf(marker).empty() && LocalLog().contains(marker); }));
}

} // namespace

struct PostedCase {
    int32_t level;
    const char* levelName;
};

class LogNewPosted : public ::testing::TestWithParam<PostedCase> {};

TEST_P(LogNewPosted, ReachesTheFileAndTheBackEnd)
{
    const QString macro = QStringLiteral("Posted%1").arg(GetParam().level);
    ASSERT_EQ(CallLogNew(GetParam().level, macro, QStringLiteral("  first\nsecond \U0001F600  "), 16, -2, 3), 0);
    std::vector<nlohmann::json> records;
    ASSERT_TRUE(PumpUntil([&] { return !(records = RecordsOf(macro)).empty(); }));
    ASSERT_EQ(records.size(), 1u);
    const nlohmann::json& r = records[0];
    EXPECT_EQ(r["level"], GetParam().level);
    EXPECT_EQ(r["message"], "  first\nsecond \U0001F600  ");
    EXPECT_EQ(r["execfuntion"], "(VBA) " + macro.toStdString() + " \n powerpoint version: 16.-2.3");
    const QString entry = QStringLiteral("[%1] ").arg(QString::fromUtf8(GetParam().levelName));
    const QString tail = QStringLiteral(" :  [(VBA) %1 \n powerpoint version: 16.-2.3]: \n\t  first\n\tsecond \U0001F600  \n")
                             .arg(macro);
    EXPECT_TRUE(PumpUntil([&] { return LocalLog().contains(tail); })) << LocalLog().toStdString();
    EXPECT_TRUE(LocalLog().contains(entry));
}

INSTANTIATE_TEST_SUITE_P(Table, LogNewPosted,
                         ::testing::Values(PostedCase{2, "Info"}, PostedCase{3, "Error"}, PostedCase{4, "Fatal"}));

TEST(LogNew, DebugReachesOnlyTheFile)
{
    ASSERT_EQ(CallLogNew(1, QStringLiteral("DebugOnly"), QStringLiteral("for developers")), 0);
    Settle();
    EXPECT_TRUE(LocalLog().contains(QStringLiteral("[(VBA) DebugOnly \n powerpoint version: 16.0.1]: \n\tfor developers\n")));
    EXPECT_TRUE(RecordsOf(QStringLiteral("DebugOnly")).empty());
}

TEST(LogNew, ALevelOutsideOneToFourIsRejected)
{
    for (int32_t level : {0, 5, -1}) {
        EXPECT_EQ(CallLogNew(level, QStringLiteral("BadLevel"), QStringLiteral("never")), -1);
    }
    Settle();
    EXPECT_FALSE(LocalLog().contains(QStringLiteral("BadLevel")));
    EXPECT_TRUE(RecordsOf(QStringLiteral("BadLevel")).empty());
}

TEST(LogNew, ABlankMessageLogsNothing)
{
    for (const QString& blank : {QString(), QStringLiteral(" \t "), QStringLiteral("\u00A0\u3000\u2009")})
        EXPECT_EQ(CallLogNew(3, QStringLiteral("Blank"), blank), 0);
    Settle();
    EXPECT_FALSE(LocalLog().contains(QStringLiteral("Blank")));
    EXPECT_TRUE(RecordsOf(QStringLiteral("Blank")).empty());
}

TEST(LogNew, ALineBreakIsAMessage)
{
    ASSERT_EQ(CallLogNew(2, QStringLiteral("LineBreak"), QStringLiteral("\n")), 0);
    std::vector<nlohmann::json> records;
    ASSERT_TRUE(PumpUntil([&] { return !(records = RecordsOf(QStringLiteral("LineBreak"))).empty(); }));
    EXPECT_EQ(records[0]["message"], "\n");
}

TEST(LogNew, NullTextsAreRejected)
{
    const std::u16string text = u"x";
    auto logNew = ZUVO_EXPORT_FN(LogNew);
    EXPECT_EQ(logNew(2, 16, 0, 1, nullptr, text.c_str()), -1);
    EXPECT_EQ(logNew(2, 16, 0, 1, text.c_str(), nullptr), -1);
}

TEST(LogNew, NeverWaitsForTheBackEnd)
{
    // The service holds every answer; the macro code's calls return anyway,
    // and the local file does not wait for the service either.
    Backend().holdLogging();
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(CallLogNew(3, QStringLiteral("Held"), QStringLiteral("entry %1").arg(i)), 0);
    EXPECT_TRUE(PumpUntil([] { return LocalLog().count(QStringLiteral("[(VBA) Held ")) == 50; }));
    EXPECT_TRUE(PumpUntil([] { return Backend().heldLoggingRequests() > 0; }));
    Backend().releaseLogging();
    EXPECT_TRUE(PumpUntil([] { return RecordsOf(QStringLiteral("Held")).size() == 50; }));
}

// An Info entry whose function name is exactly a command's id counts as a use
// of that command: the search bar opens with its follow-up first.
TEST(LogNew, AnInfoEntryNamedAfterACommandIsItsUse)
{
    ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
    const QString matrixFollowUp = QStringLiteral("Change Matrix Spacing");
    const QStringList unused = SearchBarRows();
    ASSERT_FALSE(unused.isEmpty());
    ASSERT_NE(unused.front(), matrixFollowUp);

    // Other levels, and names that are not exactly the id, only log.
    for (int32_t level : {1, 3, 4})
        ASSERT_EQ(CallLogNew(level, QStringLiteral("btnAlignInMatrix"), QStringLiteral("at another level")), 0);
    for (const QString& near : {QStringLiteral(" btnAlignInMatrix"), QStringLiteral("btnAlignInMatrix "),
                                QStringLiteral("btnalignInMatrix")})
        ASSERT_EQ(CallLogNew(2, near, QStringLiteral("not quite the id")), 0);
    EXPECT_EQ(SearchBarRows(), unused);

    ASSERT_EQ(CallLogNew(2, QStringLiteral("btnAlignInMatrix"), QStringLiteral("aligned")), 0);
    EXPECT_EQ(SearchBarRows().value(0), matrixFollowUp);

    // The search bar's own command at Error level only logs: the use stands.
    ASSERT_EQ(CallLogNew(3, QStringLiteral("btnSearchBar"), QStringLiteral("opened at Error")), 0);
    EXPECT_EQ(SearchBarRows().value(0), matrixFollowUp);
    // At Info it becomes the command used last, which brings nothing forward.
    ASSERT_EQ(CallLogNew(2, QStringLiteral("btnSearchBar"), QStringLiteral("opened at Info")), 0);
    EXPECT_EQ(SearchBarRows(), unused);

    Settle();
    EXPECT_TRUE(LocalLog().contains(QStringLiteral("[(VBA) btnSearchBar \n powerpoint version: 16.0.1]: \n\topened at Error\n")));
    EXPECT_TRUE(LocalLog().contains(QStringLiteral("[(VBA) btnSearchBar \n powerpoint version: 16.0.1]: \n\topened at Info\n")));
}
