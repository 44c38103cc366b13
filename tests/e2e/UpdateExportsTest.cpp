// The update exports as the macro code drives them: check, download, open.
#include "core/BuildConfig.h"
#include "E2E.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QThread>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zuvo::test;

namespace {

zuvo::backend::FakeBackend& Backend() { return StartedBackend(); }


// Before start-up, points the update URL at the fake backend's installer address.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment(
    {.beforeStart = [] { qputenv("ZUVO_UPDATE_URL", QByteArray::fromStdString(Backend().installerUrl())); }}));

struct Outcome {
    int calls = 0;
    bool onMainThread = false;
    // Starts at 1, a value these tests never expect, so a completion that never ran does not look
    // like 0 or -1.
    VbaBool value = 1;
};
Outcome outcome;
void Completed(VbaBool value)
{
    ++outcome.calls;
    outcome.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    outcome.value = value;
}

// Runs an export with the completion and waits for its one call.
VbaBool Await(int32_t (*run)(ZuvoUpdateCompletion))
{
    outcome = {};
    EXPECT_EQ(run(&Completed), 0);
    EXPECT_EQ(outcome.calls, 0) << "the completion never runs inside the call";
    EXPECT_TRUE(PumpUntil([] { return outcome.calls > 0; }, 10s));
    // Pumps 50 ms more so that a second completion would be counted.
    Pump(50ms);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onMainThread);
    return outcome.value;
}

QString Installer()
{
    return Home().file(QStringLiteral("/Updates/zuvo-Update.pkg"));
}

QString TodaysLog()
{
    // The log file is named after the current local date in yyyy-MM-dd form.
    return QString::fromUtf8(ReadFile(Home().file(QStringLiteral("/Logs/"))
                                      + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log")));
}

// How many entries of the developer-mode log came from function with message
// (any message when empty).
int LoggedEntries(const char* function, const char* message = "")
{
    // Matches "[function]: ", then a newline and a tab, then the message. With an empty message it
    // counts every entry of that function.
    return static_cast<int>(TodaysLog().count(QStringLiteral("[%1]: \n\t%2").arg(QLatin1String(function), QLatin1String(message))));
}

// Developer mode, which writes the log file, for one test.
class DevMode {
public:
    // Creating the file turns developer mode on; the destructor removes it even when an assertion
    // in the test fails.
    DevMode() { WriteFile(Home().file(QStringLiteral("/DevMode")), ""); }
    ~DevMode() { QFile::remove(Home().file(QStringLiteral("/DevMode"))); }
};

} // namespace

TEST(Updates, NullCompletionsAreRefused)
{
    // Takes the request count first, so that the check afterwards shows the refused calls made no
    // requests.
    const auto requests = Backend().requests().size();
    EXPECT_EQ(ZUVO_EXPORT_FN(CheckForUpdates)(nullptr), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(DownloadUpdate)(nullptr), -1);
    Pump(100ms);
    EXPECT_EQ(Backend().requests().size(), requests);
}

TEST(Updates, StartUpMakesTheUpdatesFolder)
{
    EXPECT_TRUE(QDir(Home().file(QStringLiteral("/Updates"))).exists());
}

class UpdateCheck : public ::testing::TestWithParam<std::pair<int, VbaBool>> {};

TEST_P(UpdateCheck, TheStatusAloneTells)
{
    Backend().setUpdateCheckStatus(GetParam().first);
    Backend().clearRequests();
    EXPECT_EQ(Await(ZUVO_EXPORT_FN(CheckForUpdates)), GetParam().second);
    const auto checks = Backend().requestsTo("/ReleaseNotes/CheckForUpdate");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].method, "GET");
    // The version comes from the build macro through string-literal concatenation.
    EXPECT_NE(checks[0].target.find("?fromVersion=" ZUVO_PROJECT_VERSION "&OS=MacOS"), std::string::npos) << checks[0].target;
    EXPECT_FALSE(checks[0].hasHeader("Authorization"));
}

// Statuses 200 and 204 must report -1, and 404 and 500 must report 0.
INSTANTIATE_TEST_SUITE_P(Table, UpdateCheck,
                         ::testing::Values(std::pair<int, VbaBool>{200, -1}, std::pair<int, VbaBool>{204, -1},
                                           std::pair<int, VbaBool>{404, 0}, std::pair<int, VbaBool>{500, 0}));

TEST(Updates, AnUnreachableBackEndReportsFalseAndLogsTheError)
{
    WriteFile(Home().file(QStringLiteral("/DevMode")), "");
    // Points the API at port 1 on loopback, where nothing is expected to listen, so the check
    // fails at the network level.
    ScopedEnv closed("ZUVO_SERVER_API_URL", "http://127.0.0.1:1");
    EXPECT_EQ(Await(ZUVO_EXPORT_FN(CheckForUpdates)), 0);
    EXPECT_TRUE(PumpUntil([] { return TodaysLog().contains(QStringLiteral("[CheckForUpdates(checkForUpdatesCompleted:)]")); }));
    QFile::remove(Home().file(QStringLiteral("/DevMode")));
}

TEST(Updates, ADownloadReplacesThePreviousInstaller)
{
    WriteFile(Installer(), "old installer");
    Backend().setInstaller("new installer bytes", 200);
    // -1 means the download succeeded here, and the old file's contents are replaced.
    EXPECT_EQ(Await(ZUVO_EXPORT_FN(DownloadUpdate)), -1);
    EXPECT_EQ(ReadFile(Installer()), QByteArray("new installer bytes"));
    EXPECT_FALSE(Backend().requestsTo("/macos/zuvoInstaller.pkg").back().hasHeader("Authorization"));
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(Home().file(QStringLiteral("/Updates"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("zuvo-Update.pkg")});
}

TEST(Updates, AFailedDownloadKeepsThePreviousInstaller)
{
    WriteFile(Installer(), "old installer");
    Backend().setInstaller("Internal Server Error", 500);
    EXPECT_EQ(Await(ZUVO_EXPORT_FN(DownloadUpdate)), 0);
    EXPECT_EQ(ReadFile(Installer()), QByteArray("old installer"));
    EXPECT_EQ(QDir(Home().file(QStringLiteral("/Updates"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // Restores a good installer for the tests that follow.
    Backend().setInstaller("zuvo installer package", 200);
}

TEST(Updates, ADownloadCutOffMidwayKeepsThePreviousInstallerAndLogsTheError)
{
    DevMode devMode;
    // Takes the count first, so log entries from earlier tests do not satisfy the final wait.
    const int logged = LoggedEntries("DownloadUpdate(updateDownloadCompleted:)");
    WriteFile(Installer(), "old installer");
    // A 256 KiB body that the backend cuts short partway through.
    Backend().setInstaller(std::string(256 * 1024, 'x'), 200);
    Backend().setInstallerCutShort(true);
    const VbaBool stored = Await(ZUVO_EXPORT_FN(DownloadUpdate));
    Backend().setInstallerCutShort(false);
    Backend().setInstaller("zuvo installer package", 200);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(ReadFile(Installer()), QByteArray("old installer"));
    EXPECT_EQ(QDir(Home().file(QStringLiteral("/Updates"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(PumpUntil([&] { return LoggedEntries("DownloadUpdate(updateDownloadCompleted:)") > logged; }));
}

TEST(Updates, OnlyAnHttpsInstallerAddressIsFetched)
{
    DevMode devMode;
    const int refused = LoggedEntries("DownloadUpdate(updateDownloadCompleted:)", "Update Url Cannot be created");
    // A plain http address is expected to be refused before any request is made.
    ScopedEnv plain("ZUVO_UPDATE_URL", "http://example.com/macos/zuvoInstaller.pkg");
    WriteFile(Installer(), "old installer");
    EXPECT_EQ(Await(ZUVO_EXPORT_FN(DownloadUpdate)), 0);
    EXPECT_EQ(ReadFile(Installer()), QByteArray("old installer"));
    // Refused before any request: a fetch that failed would log its network error instead.
    EXPECT_TRUE(PumpUntil([&] {
        return LoggedEntries("DownloadUpdate(updateDownloadCompleted:)", "Update Url Cannot be created") > refused;
    }));
}

// QDesktopServices calls the handler's method by name, so open must be a slot, and that is why the
// moc output is included at the end.
class Opener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST(Updates, OpeningHandsTheInstallerToTheDesktopAndMarksTheNewVersion)
{
    Opener opener;
    // The handler is set only around the one call, so no other openUrl reaches it.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    EXPECT_EQ(ZUVO_EXPORT_FN(OpenUpdateFile)(), 0);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(Installer()));
    EXPECT_TRUE(PumpUntil([] {
        // Parsing without exceptions yields a discarded value on bad or partly written JSON, so
        // the wait simply retries.
        const auto settings = nlohmann::json::parse(ReadFile(Home().file(QStringLiteral("/UserSettings.json"))).toStdString(), nullptr, false);
        return settings.is_object() && settings.value("newVersion", false);
    }));
}

#include "UpdateExportsTest.moc"
