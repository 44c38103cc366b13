// The interactive sign-in as the user meets it: the sign-in page in its web
// view, a button pressed on it, or the window closed.
#include "E2E.h"
#include "FakeBackend.h"
#include "IdentityProvider.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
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

TemporaryHome* home = nullptr;

class WebViewEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        home = new TemporaryHome();
        StartedBackend();
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WebViewEnvironment());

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
    const int pressedFor = testNumber;
    const QString script = QStringLiteral("(function(){var e=document.getElementById('%1'); if(e){e.click(); return true;} return false;})()")
                               .arg(QString::fromLatin1(id));
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, script, pressedFor] {
        if (completion.calls > 0 || pressedFor != testNumber) {
            timer->deleteLater();
            return;
        }
        if (QWidget* window = SignInWindow()) {
            if (auto* view = window->findChild<QWebEngineView*>())
                view->page()->runJavaScript(script);
        }
    });
    timer->start(200);
}

// Runs SignIn and waits for its outcome.
std::pair<VbaBool, int32_t> RunSignIn()
{
    completion = {};
    EXPECT_EQ(ZUVO_EXPORT_FN(SignIn)(&Done), 0);
    EXPECT_EQ(completion.calls, 0);
    EXPECT_TRUE(PumpUntil([] { return completion.calls > 0; }, 60s));
    EXPECT_TRUE(completion.onMainThread);
    // The page's window is gone once the sign-in has ended.
    EXPECT_TRUE(PumpUntil([] { return SignInWindow() == nullptr; }));
    return {completion.success, completion.result};
}

std::string RememberedEmail()
{
    const auto settings = nlohmann::json::parse(ReadFile(home->file(QStringLiteral("/UserSettings.json"))).toStdString(), nullptr, false);
    return settings.is_object() ? settings.value("Email", std::string("<none>")) : "<unreadable>";
}

class WebViewSignIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ++testNumber;
        ZUVO_EXPORT_FN(SignOut)();
        auto& identity = Backend().identity();
        identity.setOutcome(Outcome::Page);
        identity.setResetOutcome(Outcome::Page);
        identity.setStateOverride("");
    }
};

} // namespace

TEST_F(WebViewSignIn, PressingSignInOnThePageSignsIn)
{
    PressOnPage("approve");
    EXPECT_EQ(RunSignIn(), (std::pair<VbaBool, int32_t>{-1, 3}));
    EXPECT_EQ(RememberedEmail(), "ada@example.com");
}

TEST_F(WebViewSignIn, ClosingThePageCancels)
{
    WhenReady([] { return SignInWindow() != nullptr; }, [] { SignInWindow()->close(); });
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
    EXPECT_EQ(Backend().identity().codeGrants(), grants);
    EXPECT_EQ(RememberedEmail(), "");
}
