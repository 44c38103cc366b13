// The web page view and the release notes against the loopback back end:
// the addresses loaded, the model after each navigation, the failures
// logged, and the release-notes window's buttons and keys.
#include "FakeBackend.h"
#include "core/Logger.h"
#include "widgets/ReleaseNotesView.h"
#include "platform/View.h"
#include "widgets/WebPageView.h"
#include "widgets/WebViewModel.h"
#include "platform/WindowManager.h"
#include "TestSupport.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;
using zuvo::backend::FakeBackend;

namespace {

FakeBackend& Backend()
{
    // The back end is created on the heap and never deleted. The routes added in the environment's
    // SetUp therefore stay for every test in the run.
    static auto* backend = new FakeBackend;
    return *backend;
}

// Lets whatever "/hang" holds go.
std::atomic<bool>& HangReleased()
{
    // The /hang handler polls this flag. Tests set it to false before loading a hanging address
    // and to true to let the answer go.
    static std::atomic<bool> released{false};
    return released;
}

QString Base()
{
    return QString::fromStdString(Backend().baseUrl());
}

// The back end, its extra pages, and the logging address on it, before
// anything logs.
class WebEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Static, so the directory lives until exit. A local would remove it at the end of SetUp
        // while HOME still pointed there.
        static QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        httplib::Server& server = Backend().server();
        // The redirect target is the address that the redirect test expects as the model's link.
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ReleaseNotes/Retrieve?fromVersion=1.3.0.0&OS=MacOS");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            // A status of 500 with a full HTML page. The navigation test expects this to count as
            // a finished page with the title "Broken".
            res.status = 500;
            res.set_content("<html><head><title>Broken</title></head><body>Server error</body></html>", "text/html");
        });
        server.Get("/links", [](const httplib::Request&, httplib::Response& res) {
            // A page holding a link to a file address, used to check that a page cannot navigate
            // out of the web.
            res.set_content("<html><head><title>Links</title></head><body><a id=\"file\" href=\"file:///etc/hostname\">"
                            "file</a></body></html>",
                            "text/html");
        });
        // A page whose document arrives at once and whose picture hangs, and
        // a page that hangs, each until the test lets it go.
        server.Get("/slowpicture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><head><title>Slow picture</title></head><body>Text<img src=\"/hang?what=picture\">"
                            "</body></html>",
                            "text/html");
        });
        server.Get("/hang", [](const httplib::Request&, httplib::Response& res) {
            // Polls every 50 ms, at most 200 times. That caps the hang at about ten seconds even
            // if no test releases it.
            for (int i = 0; i < 200 && !HangReleased(); ++i)
                Backend().interruptibleSleep(50ms);
            res.set_content("", "image/png");
        });
        // The back end must have started before its base URL is read below.
        ASSERT_GT(Backend().start(), 0);
        // The address is set before Logger::Init, so the logger's records go to this back end,
        // where FailureRecords finds them.
        qputenv("ZUVO_SERVER_API_URL", Backend().baseUrl().c_str());
        Logger::Init();
    }
};
// Registering the environment at namespace scope makes gtest run its SetUp once, before the first
// test.
const auto* environment = ::testing::AddGlobalTestEnvironment(new WebEnvironment);

// An address at which nothing listens.
QString ClosedAddress()
{
    QTcpServer probe;
    // Listening on port 0 takes a free port from the system. Once the probe closes it, nothing
    // listens there.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/ReleaseNotes/Retrieve?fromVersion=1.0&OS=MacOS").arg(port);
}

// The remote log records of failed navigations received so far.
std::vector<nlohmann::json> FailureRecords()
{
    std::vector<nlohmann::json> records;
    for (const auto& request : Backend().requestsTo("/api/LoggingService/Log")) {
        // Parsing without exceptions yields a discarded value for a body that is not JSON.
        // is_object then skips it.
        const auto record = nlohmann::json::parse(request.body, nullptr, false);
        // Only records whose "execfuntion" field names the failed-navigation handler count as
        // failures.
        if (record.is_object() && record.value("execfuntion", "") == "webView(_:didFailProvisionalNavigation:withError:)")
            records.push_back(record);
    }
    return records;
}

// The failure records once everything logged so far has arrived.
std::vector<nlohmann::json> FailureRecordsOnceLogged()
{
    // The counter makes each call's marker unique. A marker from an earlier call can therefore not
    // end the wait early.
    static int markers = 0;
    const std::string marker = "marker " + std::to_string(++markers);
    Logger::Info(QString::fromStdString(marker), QStringLiteral("WebViewTest"));
    EXPECT_TRUE(PumpUntil([&] {
        for (const auto& request : Backend().requestsTo("/api/LoggingService/Log")) {
            // The marker is searched for with its quotes, so "marker 1" does not match inside
            // "marker 12". Once the marker's record has arrived, records logged before it are
            // taken to have arrived too.
            if (request.body.find("\"" + marker + "\"") != std::string::npos)
                return true;
        }
        return false;
    }));
    return FailureRecords();
}

int RequestsWithTarget(const std::string& target)
{
    int count = 0;
    for (const auto& request : Backend().requests())
        count += request.target == target ? 1 : 0;
    return count;
}

// A model whose web view is on screen in a window of its own.
struct ShownPage {
    explicit ShownPage(const QString& link, std::chrono::milliseconds timeout = {})
        : model(new WebViewModel(link))
    {
        // A zero timeout, the default, leaves the page's own request timeout alone.
        if (timeout.count() > 0)
            SetRequestTimeout(timeout);
        auto* page = new WebPageView(model);
        page->setIdealSize(QSize(320, 240));
        window = View::ShowWindow(page);
    }
    // The model is not deleted with the window. It is deleted here, after the window is closed.
    ~ShownPage()
    {
        window->close();
        delete model;
    }
    void SetRequestTimeout(std::chrono::milliseconds timeout)
    {
        // Treats the view's page as a Coordinator to reach its timeout setter.
        static_cast<WebPageView::Coordinator*>(model->webView()->page())->setRequestTimeout(timeout);
    }
    // Fifteen seconds allows for a slow first start of the web engine.
    bool WaitForFinish() { return PumpUntil([this] { return model->didFinishLoading(); }, 15s); }

    WebViewModel* model;
    WindowRef window;
};

class Web : public ::testing::Test {
protected:
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump();
    }
};

TEST_F(Web, ThePageAddressCarriesTheVersionAsItIs)
{
    // The version goes into the query unchanged, including a version as large as 99.99.99.99.
    EXPECT_EQ(ReleaseNotesView::PageAddress(QStringLiteral("1.1.0.0")),
              Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=1.1.0.0&OS=MacOS"));
    EXPECT_EQ(ReleaseNotesView::PageAddress(QStringLiteral("99.99.99.99")),
              Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=99.99.99.99&OS=MacOS"));
}

struct AddressCase {
    QString address;
    bool loadable;
};

class Loadable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Loadable, OnlyWebAddressesLoad)
{
    // LoadableUrl returns an empty result for an address it refuses. So this checks loadability
    // against the expected flag.
    EXPECT_EQ(!WebViewModel::LoadableUrl(GetParam().address).isEmpty(), GetParam().loadable)
        << GetParam().address.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Web, Loadable,
    ::testing::Values(AddressCase{"http://127.0.0.1:8080/x?a=1&b=2", true}, AddressCase{"https://example.com", true},
                      AddressCase{"HTTPS://example.com/path", true}, AddressCase{"file:///etc/passwd", false},
                      AddressCase{"ftp://example.com/file", false}, AddressCase{"javascript:alert(1)", false},
                      AddressCase{"data:text/html,<b>x</b>", false}, AddressCase{"about:blank", false},
                      AddressCase{"/relative/path", false}, AddressCase{"http://", false},
                      AddressCase{"not a url", false}, AddressCase{"", false}));

TEST_F(Web, AModelLoadsNothingUntilItsViewIsShownOrItIsAsked)
{
    Backend().clearRequests();
    const QString quiet = Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=quiet&OS=MacOS");
    // A model with no view on screen makes no request.
    WebViewModel model(quiet);
    EXPECT_EQ(model.link(), quiet);
    EXPECT_FALSE(model.didFinishLoading());
    EXPECT_EQ(model.pageTitle(), QString());

    // Refused addresses load nothing and leave the link alone.
    for (const QString& refused : {QStringLiteral("not a url"), QStringLiteral("file:///etc/hostname"),
                                   QStringLiteral("javascript:alert(1)")}) {
        model.loadUrl(refused);
        // A refused address neither loads nor replaces the link.
        EXPECT_EQ(model.link(), quiet);
    }

    // A page that does load comes after all of them: none of them was asked for.
    ShownPage page(Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=1.0.0.0&OS=MacOS"));
    ASSERT_TRUE(page.WaitForFinish());
    // Once a shown page has finished, the quiet address has still not been fetched.
    EXPECT_EQ(RequestsWithTarget("/ReleaseNotes/Retrieve?fromVersion=quiet&OS=MacOS"), 0);
    // Every request seen is to the release notes, the logging address or the favicon. None of the
    // refused addresses was fetched.
    EXPECT_EQ(Backend().requests().size(), Backend().requestsTo("/ReleaseNotes/Retrieve").size()
                                               + Backend().requestsTo("/api/LoggingService/Log").size()
                                               + Backend().requestsTo("/favicon.ico").size());
}

TEST_F(Web, AShownPageLoadsItsLinkAndTakesTheTitle)
{
    Backend().clearRequests();
    const QString address = Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=1.2.0.0&OS=MacOS");
    ShownPage page(address);
    ASSERT_TRUE(page.WaitForFinish());
    EXPECT_EQ(page.model->pageTitle(), QStringLiteral("Release notes"));
    EXPECT_EQ(page.model->link(), address);
    // The shown page fetched its link exactly once.
    EXPECT_EQ(RequestsWithTarget("/ReleaseNotes/Retrieve?fromVersion=1.2.0.0&OS=MacOS"), 1);
}

TEST_F(Web, LoadUrlSetsTheLinkAtOnceAndEachNavigationStartsUnfinished)
{
    ShownPage page(Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=1.0.0.0&OS=MacOS"));
    ASSERT_TRUE(page.WaitForFinish());
    std::vector<bool> flags;
    QObject::connect(page.model, &WebViewModel::didFinishLoadingChanged, [&](bool done) { flags.push_back(done); });

    const QString next = Base() + QStringLiteral("/broken");
    page.model->loadUrl(next);
    // The link changes before anything has loaded.
    EXPECT_EQ(page.model->link(), next);
    // Waits for two reports: the start of the navigation and its end.
    ASSERT_TRUE(PumpUntil([&] { return flags.size() >= 2; }, 15s));
    // A server's error page is a page: shown, finished and not logged.
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    EXPECT_EQ(page.model->pageTitle(), QStringLiteral("Broken"));
}

TEST_F(Web, AfterARedirectTheLinkIsWhereThePageCameFrom)
{
    ShownPage page(Base() + QStringLiteral("/moved"));
    ASSERT_TRUE(page.WaitForFinish());
    // After a redirect, the link is the page's final address rather than the one that was loaded.
    EXPECT_EQ(page.model->link(), Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=1.3.0.0&OS=MacOS"));
}

TEST_F(Web, AFailedLoadIsLoggedOnceAndLeavesTheModelUnfinished)
{
    ShownPage page(Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=1.0.0.0&OS=MacOS"));
    ASSERT_TRUE(page.WaitForFinish());
    // The count is taken first, because earlier tests leave their failure records on the back end.
    const std::size_t before = FailureRecords().size();
    const QString title = page.model->pageTitle();

    page.model->loadUrl(ClosedAddress());
    ASSERT_TRUE(PumpUntil([&] { return FailureRecords().size() > before; }, 15s));
    EXPECT_FALSE(page.model->didFinishLoading());
    const nlohmann::json record = FailureRecords().back();
    // Failures are logged at level 3.
    EXPECT_EQ(record.value("level", 0), 3);
    // rfind with position 0 checks that the message starts with the connection-refused text.
    EXPECT_EQ(record.value("message", "").rfind("error opening the webview net::ERR_CONNECTION_REFUSED", 0), 0u)
        << record.dump();

    // Nothing more is logged for it by the time the next page has loaded.
    page.model->loadUrl(Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=1.1.0.0&OS=MacOS"));
    ASSERT_TRUE(page.WaitForFinish());
    // Exactly one record was added for the failed load.
    EXPECT_EQ(FailureRecordsOnceLogged().size(), before + 1);
}

// The first request of a page is given a short time to answer instead of a
// minute.
constexpr auto ShortTimeout = 300ms;

TEST_F(Web, APageWhoseDocumentArrivedIsNotTimedOutByASlowPicture)
{
    // Makes the picture request hang until the test releases it below.
    HangReleased() = false;
    const std::size_t before = FailureRecords().size();
    // A page first, so that the engine has started and the document comes
    // well within the time-out.
    ShownPage page(Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=1.0.0.0&OS=MacOS"));
    ASSERT_TRUE(page.WaitForFinish());
    constexpr auto timeout = 1s;
    page.SetRequestTimeout(timeout);
    page.model->loadUrl(Base() + QStringLiteral("/slowpicture"));
    // The title shows that the document itself has arrived, even though the picture is still
    // pending.
    ASSERT_TRUE(PumpUntil([&] { return page.model->webView()->title() == QStringLiteral("Slow picture"); }, 15s));
    // Well past the time-out, the page is still loading its picture.
    Pump(2 * timeout);
    EXPECT_FALSE(page.model->didFinishLoading());

    HangReleased() = true;
    ASSERT_TRUE(page.WaitForFinish());
    EXPECT_EQ(page.model->pageTitle(), QStringLiteral("Slow picture"));
    // No failure was logged for the slow page.
    EXPECT_EQ(FailureRecordsOnceLogged().size(), before);
}

TEST_F(Web, APageWhoseDocumentNeverArrivesTimesOutAndIsLogged)
{
    HangReleased() = false;
    const std::size_t before = FailureRecords().size();
    // The page's own document hangs, so only the 300 ms timeout can end this load.
    ShownPage page(Base() + QStringLiteral("/hang?what=page"), ShortTimeout);
    const bool logged = PumpUntil([&] { return FailureRecords().size() > before; }, 15s);
    // The hang is released before the assertion, so a failure does not leave the server thread
    // waiting for up to ten seconds.
    HangReleased() = true;
    ASSERT_TRUE(logged);
    EXPECT_FALSE(page.model->didFinishLoading());
    const nlohmann::json record = FailureRecords().back();
    EXPECT_EQ(record.value("level", 0), 3);
    // The whole message is compared, not just its start.
    EXPECT_EQ(record.value("message", ""), "error opening the webview The request timed out.") << record.dump();
}

// The navigation delegate's rules, asked directly.
struct Delegate : WebPageView::Coordinator {
    using Coordinator::Coordinator;
    using Coordinator::acceptNavigationRequest;
    using Coordinator::createWindow;
};

TEST_F(Web, OnlyWebNavigationsAreAllowedAndNoWindowOpens)
{
    WebViewModel model{QString()};
    // A delegate built on a model with an empty link.
    Delegate delegate(&model, nullptr);
    // The third argument is whether the navigation is in the main frame. Link clicks and form
    // submissions to http and https are accepted in either case.
    EXPECT_TRUE(delegate.acceptNavigationRequest(QUrl(QStringLiteral("https://example.com/a")),
                                                 QWebEnginePage::NavigationTypeLinkClicked, true));
    EXPECT_TRUE(delegate.acceptNavigationRequest(QUrl(QStringLiteral("http://example.com/form")),
                                                 QWebEnginePage::NavigationTypeFormSubmitted, false));
    // File and mailto addresses are refused.
    EXPECT_FALSE(delegate.acceptNavigationRequest(QUrl(QStringLiteral("file:///etc/hostname")),
                                                  QWebEnginePage::NavigationTypeLinkClicked, true));
    EXPECT_FALSE(delegate.acceptNavigationRequest(QUrl(QStringLiteral("mailto:someone@example.com")),
                                                  QWebEnginePage::NavigationTypeLinkClicked, true));
    // Asking for a new tab yields no page.
    EXPECT_EQ(delegate.createWindow(QWebEnginePage::WebBrowserTab), nullptr);
}

// Runs a script in the page and waits for its result.
QVariant RunScript(WebViewModel* model, const QString& script)
{
    QVariant result;
    bool done = false;
    // The callback runs on the event loop, so the result only arrives while the loop is pumped.
    model->webView()->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    // If the wait times out, an empty QVariant is returned.
    PumpUntil([&] { return done; }, 10s);
    return result;
}

TEST_F(Web, APageCannotLeaveTheWebOrOpenWindows)
{
    ShownPage page(Base() + QStringLiteral("/links"));
    ASSERT_TRUE(page.WaitForFinish());
    const QString here = page.model->link();
    // Requests are cleared here, so only those made by the scripts and the next load are counted.
    Backend().clearRequests();

    const std::size_t windows = VisibleWindows().size();
    RunScript(page.model, QStringLiteral("document.getElementById('file').click(); true"));
    // Clicking the file link left the page where it was.
    EXPECT_EQ(RunScript(page.model, QStringLiteral("location.href")).toString(), here);
    RunScript(page.model, QStringLiteral("window.open('/ReleaseNotes/Retrieve?fromVersion=popup'); true"));
    // Whatever those asked for would have been asked for before this page.
    page.model->loadUrl(Base() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=after&OS=MacOS"));
    ASSERT_TRUE(PumpUntil([&] { return page.model->pageTitle() == QStringLiteral("Release notes"); }, 15s));
    ASSERT_TRUE(page.WaitForFinish());
    // The address passed to window.open was never fetched.
    EXPECT_EQ(RequestsWithTarget("/ReleaseNotes/Retrieve?fromVersion=popup"), 0);
    // No new window appeared.
    EXPECT_EQ(VisibleWindows().size(), windows);
}

// The release-notes windows on screen.
std::vector<QWidget*> ShownReleaseNotes()
{
    std::vector<QWidget*> shown;
    for (QWidget* window : VisibleWindows()) {
        // Release-notes hosts are found by their object name.
        if (auto* notes = window->findChild<QWidget*>(QStringLiteral("showReleaseNotess")))
            shown.push_back(notes);
    }
    return shown;
}

TEST_F(Web, TheReleaseNotesWindowShowsThePageFromTheVersion)
{
    Backend().clearRequests();
    showReleaseNotess::Show(QStringLiteral("1.1.0.0"));
    std::vector<QWidget*> shown = ShownReleaseNotes();
    // Show is synchronous: the window is already visible when it returns.
    ASSERT_EQ(shown.size(), 1u) << "the window is on screen when Show returns";
    auto* host = static_cast<showReleaseNotess*>(shown[0]);
    auto* window = qobject_cast<CustomZuvoWindow*>(host->window());
    ASSERT_NE(window, nullptr);
    // The window is expected to have a full-size content view and to be closable, not movable by
    // its background, and frameless.
    EXPECT_EQ(window->styleMask(), fullSizeContentView | closable);
    EXPECT_FALSE(window->isMovableByWindowBackground());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(host->isShowingReleaseNotes());

    WebViewModel* model = host->releaseNotes()->viewModel();
    ASSERT_TRUE(PumpUntil([&] { return model->didFinishLoading(); }, 15s));
    EXPECT_EQ(model->pageTitle(), QStringLiteral("Release notes"));
    EXPECT_GE(RequestsWithTarget("/ReleaseNotes/Retrieve?fromVersion=1.1.0.0&OS=MacOS"), 1);
    // The release-notes request carries no Authorization header.
    EXPECT_FALSE(Backend().requestsTo("/ReleaseNotes/Retrieve").front().hasHeader("Authorization"));
    EXPECT_EQ(host->releaseNotes()->pageView()->sizeHint(), QSize(600, 550));

    // Clicking at (12, 11) closes the window and clears the shown flag.
    Click(host->releaseNotes()->closeButton(), QPoint(12, 11));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(host->isShowingReleaseNotes());
}

TEST_F(Web, TheCloseButtonShowsItsCrossUnderThePointer)
{
    showReleaseNotess::Show(QStringLiteral("1.2.0.0"));
    auto* host = static_cast<showReleaseNotess*>(ShownReleaseNotes().at(0));
    ReleaseNotesView* notes = host->releaseNotes();
    QAbstractButton* button = notes->closeButton();
    // The sampled point, (12, 11), is the same point at which the close clicks in the other tests
    // land.
    const QPoint centre(5 + 7, 4 + 7);
    const QColor plain = button->grab().toImage().pixelColor(centre);
    EXPECT_FALSE(notes->isHovered());

    QEnterEvent enter(QPointF(1, 1), button->mapTo(button->window(), QPointF(1, 1)), button->mapToGlobal(QPointF(1, 1)));
    // An enter at (1, 1) already sets the hover and changes the colour at the sampled point, which
    // gets darker.
    QCoreApplication::sendEvent(button, &enter); // the space beside the circle counts
    EXPECT_TRUE(notes->isHovered());
    const QColor crossed = button->grab().toImage().pixelColor(centre);
    EXPECT_NE(crossed, plain);
    EXPECT_LT(crossed.lightness(), plain.lightness()) << "the black cross";

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_FALSE(notes->isHovered());
    // Leaving restores the exact original colour.
    EXPECT_EQ(button->grab().toImage().pixelColor(centre), plain);

    // Only the circle takes clicks.
    Click(button, QPoint(1, 1));
    // A click at (1, 1) is not on the circle, so the window stays open.
    EXPECT_TRUE(host->window()->isVisible());
}

TEST_F(Web, EscapeInThePageClosesTheReleaseNotes)
{
    showReleaseNotess::Show(QStringLiteral("1.3.0.0"));
    auto* host = static_cast<showReleaseNotess*>(ShownReleaseNotes().at(0));
    QWebEngineView* view = host->releaseNotes()->viewModel()->webView();
    ASSERT_TRUE(PumpUntil([&] { return host->releaseNotes()->viewModel()->didFinishLoading(); }, 15s));
    view->setFocus();
    // The focus lands on a child widget of the web view, so the test waits for any descendant of
    // it to hold the focus.
    ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() != nullptr && view->isAncestorOf(QApplication::focusWidget()); }));
    // Escape goes to that focused descendant.
    PressKey(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(host->window()->isVisible());
    EXPECT_FALSE(host->isShowingReleaseNotes());
}

TEST_F(Web, TwoOpeningsGiveTwoIndependentWindows)
{
    showReleaseNotess::Show(QStringLiteral("1.1.0.0"));
    showReleaseNotess::Show(QStringLiteral("1.1.0.0"));
    std::vector<QWidget*> shown = ShownReleaseNotes();
    ASSERT_EQ(shown.size(), 2u);
    auto* first = static_cast<showReleaseNotess*>(shown[0]);
    auto* second = static_cast<showReleaseNotess*>(shown[1]);
    // Each window has its own model and its own web view.
    EXPECT_NE(first->releaseNotes()->viewModel(), second->releaseNotes()->viewModel());
    EXPECT_NE(first->releaseNotes()->viewModel()->webView(), second->releaseNotes()->viewModel()->webView());
    WindowManager::shared().closeAllWindows();
    // Closing all windows leaves no release notes on screen.
    EXPECT_TRUE(ShownReleaseNotes().empty());
}

TEST_F(Web, WithoutTheBackEndTheWindowOpensLogsAndCloses)
{
    const QByteArray reachable = qgetenv("ZUVO_SERVER_API_URL");
    const QString closed = ClosedAddress();
    // Keeps only the scheme, host and port of the closed address, so the release-notes page
    // address points at a port where nothing listens.
    qputenv("ZUVO_SERVER_API_URL", closed.left(closed.indexOf(QStringLiteral("/ReleaseNotes"))).toUtf8());
    const std::size_t before = FailureRecords().size();
    showReleaseNotess::Show(QStringLiteral("1.1.0.0"));
    auto* host = static_cast<showReleaseNotess*>(ShownReleaseNotes().at(0));
    const bool logged = PumpUntil([&] { return FailureRecords().size() > before; }, 15s);
    // The back-end address is restored before the assertion, so later tests reach the back end
    // even if this one fails.
    qputenv("ZUVO_SERVER_API_URL", reachable);
    ASSERT_TRUE(logged);
    EXPECT_FALSE(host->releaseNotes()->viewModel()->didFinishLoading());
    // The close button still closes a window whose page failed to load.
    Click(host->releaseNotes()->closeButton(), QPoint(12, 11));
    EXPECT_FALSE(host->window()->isVisible());
}

} // namespace
