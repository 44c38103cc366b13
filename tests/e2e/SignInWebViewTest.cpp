// The interactive sign-in as the user meets it: the sign-in page in its web
// view, a button pressed on it, or the window closed.
#include "core/BuildConfig.h"
#include "E2E.h"
#include "FakeBackend.h"
#include "IdentityProvider.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMainWindow>
#include <QTest>
#include <QWindow>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zuvo::test;
using Outcome = zuvo::backend::IdentityProvider::Outcome;

namespace {

zuvo::backend::FakeBackend& Backend() { return StartedBackend(); }


const auto* const environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment);

// result starts at -1, so a test can tell the callback never set it.
struct Completion {
    int calls = 0;
    bool onMainThread = false;
    VbaBool success = 1;
    int32_t result = -1;
} completion;

void Done(VbaBool success, int32_t result)
{
    ++completion.calls;
    completion.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    completion.success = success;
    completion.result = result;
}

QWidget* SignInWindow()
{
    // Only a visible top-level window named zuvoSignInWindow counts; a hidden or deleted one gives
    // null.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("zuvoSignInWindow") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Each test's presses stop when the next test begins.
int testNumber = 0;

// Presses a link of the sign-in page, as often as it takes the page to load.
void PressOnPage(const char* id)
{
    // The timer stops once the sign-in has reported or a later test has started, so one test's
    // presses never reach another's page.
    const int pressedFor = testNumber;
    // Clicks the element with that id, if the page has it yet, and returns whether it did.
    const QString script = QStringLiteral("(function(){var e=document.getElementById('%1'); if(e){e.click(); return true;} return false;})()")
                               .arg(QString::fromLatin1(id));
    // Parented to the application so that it outlives the test body; it deletes itself once it
    // stops.
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, script, pressedFor] {
        if (completion.calls > 0 || pressedFor != testNumber) {
            timer->deleteLater();
            return;
        }
        if (QWidget* window = SignInWindow()) {
            // Retried every 200 ms, since the page may still be loading when the timer first
            // fires.
            if (auto* view = window->findChild<QWebEngineView*>())
                view->page()->runJavaScript(script);
        }
    });
    timer->start(200);
}

// Runs a script on the sign-in page, as often as it takes the page to load,
// until it returns true once.
void RunOnPage(const QString& script)
{
    const int runFor = testNumber;
    // Set by the asynchronous result of the script and never reset, so the timer stops after the
    // first run that returns true.
    auto done = std::make_shared<bool>(false);
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, script, runFor, done] {
        if (*done || completion.calls > 0 || runFor != testNumber) {
            timer->deleteLater();
            return;
        }
        if (QWidget* window = SignInWindow()) {
            if (auto* view = window->findChild<QWebEngineView*>())
                view->page()->runJavaScript(script, [done](const QVariant& result) { *done = *done || result.toBool(); });
        }
    });
    timer->start(200);
}

// Records what would be handed to the desktop's handler of a scheme.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // Registers this object for every given scheme until its destructor removes the handlers
    // again.
    explicit DesktopOpener(QStringList schemes) : schemes(std::move(schemes))
    {
        for (const QString& scheme : this->schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopOpener() override
    {
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }

private:
    QStringList schemes;
};

// Adjacent string literals join, so the scheme is "msal" followed by the client id.
const QString RedirectScheme = QStringLiteral("msal" ZUVO_CLIENT_ID);

// Runs SignIn and waits for its outcome.
std::pair<VbaBool, int32_t> RunSignIn()
{
    completion = {};
    EXPECT_EQ(ZUVO_EXPORT_FN(SignIn)(&Done), 0);
    // The completion never arrives from inside SignIn itself, only later from the event loop.
    EXPECT_EQ(completion.calls, 0);
    // Up to 60 s, as the web page has to load and be acted on.
    EXPECT_TRUE(PumpUntil([] { return completion.calls > 0; }, 60s));
    EXPECT_TRUE(completion.onMainThread);
    // The page's window is gone once the sign-in has ended.
    EXPECT_TRUE(PumpUntil([] { return SignInWindow() == nullptr; }));
    return {completion.success, completion.result};
}

std::string RememberedEmail()
{
    const auto settings = nlohmann::json::parse(ReadFile(Home().file(QStringLiteral("/UserSettings.json"))).toStdString(), nullptr, false);
    return settings.is_object() ? settings.value("Email", std::string("<none>")) : "<unreadable>";
}

class WebViewSignIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The new number stops any presses still scheduled by earlier tests.
        ++testNumber;
        // Starts every test signed out, so no remembered user can carry over.
        ZUVO_EXPORT_FN(SignOut)();
        auto& identity = Backend().identity();
        // Both the sign-in and the password reset show the page and wait for it to be acted on.
        identity.setOutcome(Outcome::Page);
        identity.setResetOutcome(Outcome::Page);
        identity.setStateOverride("");
    }
};

} // namespace

TEST_F(WebViewSignIn, PressingSignInOnThePageSignsIn)
{
    PressOnPage("approve");
    // Success is (-1, 3), and the page's user is then remembered.
    EXPECT_EQ(RunSignIn(), (std::pair<VbaBool, int32_t>{-1, 3}));
    EXPECT_EQ(RememberedEmail(), "ada@example.com");
}

TEST_F(WebViewSignIn, ClosingThePageCancels)
{
    WhenReady([] { return SignInWindow() != nullptr; }, [] { SignInWindow()->close(); });
    // Closing the window reports (0, 0) and remembers no one.
    EXPECT_EQ(RunSignIn(), (std::pair<VbaBool, int32_t>{0, 0}));
    EXPECT_EQ(RememberedEmail(), "");
}

TEST_F(WebViewSignIn, CancelOnThePageCancels)
{
    PressOnPage("cancel");
    EXPECT_EQ(RunSignIn(), (std::pair<VbaBool, int32_t>{0, 0}));
    EXPECT_EQ(RememberedEmail(), "");
}

TEST_F(WebViewSignIn, AForgottenPasswordIsResetOnASecondPage)
{
    Backend().identity().setOutcome(Outcome::ForgotPassword);
    const auto before = Backend().identity().authorizePolicies().size();
    PressOnPage("approve");
    EXPECT_EQ(RunSignIn(), (std::pair<VbaBool, int32_t>{-1, 3}));
    const auto policies = Backend().identity().authorizePolicies();
    // The reset adds a second authorize request, and the last one uses the reset policy.
    ASSERT_EQ(policies.size(), before + 2);
    EXPECT_EQ(policies.back(), "b2c_1_reset");
    EXPECT_EQ(RememberedEmail(), "ada@example.com");
}

TEST_F(WebViewSignIn, ARedirectWithAnotherStateIsRefused)
{
    Backend().identity().setOutcome(Outcome::Approve);
    Backend().identity().setStateOverride("forged");
    const int grants = Backend().identity().codeGrants();
    EXPECT_EQ(RunSignIn(), (std::pair<VbaBool, int32_t>{0, 0}));
    // A redirect whose state does not match is refused before any code is exchanged, so the grant
    // count stays the same.
    EXPECT_EQ(Backend().identity().codeGrants(), grants);
    EXPECT_EQ(RememberedEmail(), "");
}

TEST_F(WebViewSignIn, ARedirectInASubFrameIsCaughtAndKeptFromTheDesktop)
{
    // Catches any hand-off of the redirect scheme to the desktop.
    DesktopOpener desktop({RedirectScheme});
    // The page's own approve address, loaded in a frame of the page.
    RunOnPage(QStringLiteral("(function(){var a=document.getElementById('approve'); if(!a) return false;"
                             " var f=document.createElement('iframe'); f.src=a.href; document.body.appendChild(f); return true;})()"));
    completion = {};
    ASSERT_EQ(ZUVO_EXPORT_FN(SignIn)(&Done), 0);
    // Stops at whichever comes first: the completion or a desktop hand-off.
    EXPECT_TRUE(PumpUntil([&] { return completion.calls > 0 || !desktop.opened.isEmpty(); }, 60s));
    // The sub-frame's redirect ends the sign-in successfully and never reaches the desktop.
    EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.value(0).toString().toStdString();
    EXPECT_EQ(completion.success, -1);
    EXPECT_EQ(completion.result, 3);
    EXPECT_TRUE(PumpUntil([] { return SignInWindow() == nullptr; }));
    EXPECT_EQ(RememberedEmail(), "ada@example.com");
}

TEST_F(WebViewSignIn, ThePageCannotLaunchOtherSchemesOnTheDesktop)
{
    // Besides the redirect scheme, catches a probe scheme and mail links that the page tries to
    // open.
    DesktopOpener desktop({RedirectScheme, QStringLiteral("zuvo-probe"), QStringLiteral("mailto")});
    // Script and link try to leave the web, then the user signs in; a desktop
    // hand-off would come before the sign-in's own navigation.
    RunOnPage(QStringLiteral(
        "(function(){var a=document.getElementById('approve'); if(!a) return false;"
        " var f=document.createElement('iframe'); f.src='zuvo-probe://frame'; document.body.appendChild(f);"
        " var l=document.createElement('a'); l.href='mailto:someone@example.com'; document.body.appendChild(l); l.click();"
        " window.location.href='zuvo-probe://page';"
        " setTimeout(function(){ a.click(); }, 500); return true;})()"));
    EXPECT_EQ(RunSignIn(), (std::pair<VbaBool, int32_t>{-1, 3}));
    // Gives any late hand-off time to arrive before the check.
    Pump(200ms);
    EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.value(0).toString().toStdString();
}

TEST_F(WebViewSignIn, ThePageOpensCentredOverTheProgramsWindow)
{
    QMainWindow program;
    program.setWindowTitle(QStringLiteral("Presentation1"));
    // The program's window gives the sign-in window a known place to centre over.
    program.setGeometry(300, 150, 900, 700);
    program.show();
    program.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program));

    QRect shown;
    // Waits until the window is exposed, so that its frame geometry is where it is really shown.
    WhenReady([] { return SignInWindow() != nullptr && SignInWindow()->windowHandle() != nullptr
                          && SignInWindow()->windowHandle()->isExposed(); },
              [&] {
                  shown = SignInWindow()->frameGeometry();
                  SignInWindow()->close();
              });
    EXPECT_EQ(RunSignIn(), (std::pair<VbaBool, int32_t>{0, 0}));
    ASSERT_TRUE(shown.isValid());
    const QPoint offset = shown.center() - program.frameGeometry().center();
    // The centres may differ by at most 2 pixels in x and y together.
    EXPECT_LE(offset.manhattanLength(), 2) << "the page's window at " << shown.x() << "," << shown.y() << " "
                                           << shown.width() << "x" << shown.height();
}

#include "SignInWebViewTest.moc"
