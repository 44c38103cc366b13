// The windowless template exports as the macro code drives them: search,
// download and reset through the built library, and the C boundary.
#include "E2E.h"
#include "FakeBackend.h"
#include "TemplateLibrary.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QThread>

#include <gtest/gtest.h>

using namespace zuvo::test;

namespace {

// One fake backend serves every test in this process.
zuvo::backend::FakeBackend& Backend() { return StartedBackend(); }

class TemplateEnvironment : public ::testing::Environment {
public:
    // Order matters: the home folder and backend exist and the search and connectivity addresses
    // point at the fake before InitializeAddin starts the library, once before any test.
    void SetUp() override
    {
        Home();
        StartedBackend();
        qputenv("ZUVO_SEARCH_SERVER_URL", QByteArray::fromStdString(Backend().searchServerUrl()));
        qputenv("ZUVO_CONNECTIVITY_URLS", QByteArray::fromStdString(Backend().connectivityUrls()));
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
    }
};
// Google Test owns the environment; registering at static initialization runs it before the first
// test.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TemplateEnvironment());

struct Outcome {
    int calls = 0;
    bool onMainThread = false;
    // Starts at 1, a value none of the tests expects, so a completion that never set it is caught.
    VbaBool value = 1;
};
Outcome outcome;
void Completed(VbaBool value)
{
    ++outcome.calls;
    outcome.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    outcome.value = value;
}

QStringList TemplateFiles()
{
    QStringList names = QDir(Home().file(QStringLiteral("/Templates"))).entryList(QDir::Files);
    // Sorted, so first() is the same thumbnail on every run.
    names.sort();
    return names;
}

class TemplateExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Connectivity is reset each test because the offline test sets both checks to 502.
        Backend().setConnectivity(200, 200);
        Backend().templates().setSearchKnobs({});
        outcome = {};
    }

    // Checks the export returned 0 without calling back, waits up to 10 s for the completion, then
    // pumps 50 ms more so a second call shows as calls of 2; resets outcome for the next await.
    VbaBool Await(int32_t result)
    {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(outcome.calls, 0) << "the completion never runs inside the call";
        EXPECT_TRUE(PumpUntil([] { return outcome.calls > 0; }, 10s));
        Pump(50ms);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.onMainThread);
        const VbaBool value = outcome.value;
        outcome = {};
        return value;
    }
};

TEST_F(TemplateExports, StartUpLeavesAnEmptyTemplatesFolder)
{
    EXPECT_TRUE(QDir(Home().file(QStringLiteral("/Templates"))).exists());
}

TEST_F(TemplateExports, SearchDownloadAndResetAsTheMacroCodeDoes)
{
    const std::u16string word = Utf16(QStringLiteral("red bold"));
    EXPECT_EQ(Await(ZUVO_EXPORT_FN(SearchTemplates)(reinterpret_cast<const ZuvoChar*>(word.c_str()), &Completed)), -1);
    const auto selects = Backend().templates().searchRequestsTo("/solr/zuvotemplates/select");
    ASSERT_FALSE(selects.empty());
    // The words are joined by %20 and asked for as 30 rows from 0, sorted by id.
    EXPECT_EQ(selects.back().target, "/solr/zuvotemplates/select?rows=30&start=0&sort=id%20asc&q=red%20bold");
    const QStringList thumbnails = TemplateFiles();
    ASSERT_FALSE(thumbnails.isEmpty());
    // The id is the thumbnail's name before its first dot, as in 123.png giving 123.
    const int64_t id = thumbnails.first().section(QLatin1Char('.'), 0, 0).toLongLong();
    EXPECT_EQ(Await(ZUVO_EXPORT_FN(DownloadTemplate)(id, &Completed)), -1);
    EXPECT_TRUE(TemplateFiles().contains(thumbnails.first().section(QLatin1Char('.'), 0, 0) + QStringLiteral(".pptx")));
    EXPECT_EQ(ZUVO_EXPORT_FN(DeleteOldTemplates)(), 0);
    EXPECT_TRUE(TemplateFiles().isEmpty());
    // After the reset the same id downloads nothing and the completion reports 0.
    EXPECT_EQ(Await(ZUVO_EXPORT_FN(DownloadTemplate)(id, &Completed)), 0) << "forgotten after the reset";
}

TEST_F(TemplateExports, OfflineTheSearchShowsTheAlertAndCallsNothing)
{
    Backend().setConnectivity(502, 502);
    QString title;
    QString text;
    // The alert is modal inside the call, so clicking its first button is scheduled before the
    // search is started.
    WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
              [&] {
                  auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                  title = alert->text();
                  text = alert->informativeText();
                  alert->buttons().first()->click();
              });
    const std::u16string word = Utf16(QStringLiteral("blue"));
    Backend().templates().clearSearchRequests();
    EXPECT_EQ(ZUVO_EXPORT_FN(SearchTemplates)(reinterpret_cast<const ZuvoChar*>(word.c_str()), &Completed), -1);
    EXPECT_EQ(title, QStringLiteral("Templates"));
    EXPECT_EQ(text, QStringLiteral("Please check your internet connection."));
    // Pumped so that a late completion or search request would show.
    Pump(300ms);
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_TRUE(Backend().templates().searchRequests().empty());
}

TEST_F(TemplateExports, NullArgumentsStartNothing)
{
    const std::u16string word = Utf16(QStringLiteral("blue"));
    Backend().templates().clearSearchRequests();
    // Each null argument returns -1 at once and starts no search and no completion.
    EXPECT_EQ(ZUVO_EXPORT_FN(SearchTemplates)(nullptr, &Completed), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(SearchTemplates)(reinterpret_cast<const ZuvoChar*>(word.c_str()), nullptr), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(DownloadTemplate)(7, nullptr), -1);
    Pump(200ms);
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_TRUE(Backend().templates().searchRequests().empty());
}

} // namespace
