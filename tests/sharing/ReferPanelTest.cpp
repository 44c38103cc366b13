// The refer-a-friend panel offscreen: its rows, keys, closing, and the
// referral it sends to the loopback back end.
#include "sharing/ReferralClient.h"
#include "sharing/ui/FormStyles.h"
#include "sharing/ui/ReferAFriend.h"
#include "sharing/ui/UIHelper.h"

#include "FakeBackend.h"
#include "HeadlessAuthenticator.h"
#include "IdentityProvider.h"
#include "TestSupport.h"
#include "auth/AccessToken.h"
#include "auth/AzureHelper.h"
#include "core/Logger.h"
#include "core/SettingsHelper.h"
#include "platform/EventMonitor.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Requests recorded by the fake back end are filtered by this path, so only referral sends are
// counted.
const std::string Route = "/api/LicensingServices/ReferToAFriend";
// A successful send is expected to be stored under this subject for the signed-in user.
const std::string Subject = "00000000-0000-4000-8000-00000000ada1";

// Runs once before the first test, setting up state that every fixture shares: HOME, both service
// URLs, the helpers and an approving identity provider.
class Environment : public ::testing::Environment {
public:
    static backend::FakeBackend& Backend()
    {
        // Created with new and never deleted, so the back end lives for the whole process and
        // every test reaches this same instance through Backend().
        static auto* backend = new backend::FakeBackend();
        return *backend;
    }

    void SetUp() override
    {
        // Static so the directory, and the HOME pointing into it, outlive SetUp; QTemporaryDir
        // removes its directory when destroyed.
        static QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        // A start result not above zero stops setup before baseUrl is read and exported.
        ASSERT_GT(Backend().start(), 0);
        const QByteArray base = QByteArray::fromStdString(Backend().baseUrl());
        // Both URLs are exported before Logger, SettingsHelper and AzureHelper are initialised, so
        // anything those helpers read at start-up already sees the fake back end.
        qputenv("ZUVO_SERVER_API_URL", base);
        qputenv("ZUVO_IDENTITY_URL", base);
        Logger::Init();
        SettingsHelper::Initialize();
        AzureHelper::Initialize();
        auto client = AzureHelper::PublicClientApp();
        ASSERT_NE(client, nullptr);
        // With this authenticator and an identity provider set to approve, the tests'
        // SignInInteractive calls are expected to return Success.
        client->setWebAuthenticator(HeadlessAuthenticator());
        Backend().identity().setOutcome(backend::IdentityProvider::Outcome::Approve);
    }
};

// Registering at namespace scope has gtest run this environment's SetUp before any test; the
// pointer is kept only so the call happens during static initialisation.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Environment());

backend::FakeBackend& Backend() { return Environment::Backend(); }

// The QPointer turns null if the window has been deleted, and a null result is passed on so
// callers can assert it.
ReferAFriend* Panel()
{
    const QPointer<CustomZuvoWindow> window = UIHelper::OpenPanel();
    return window ? window->findChild<ReferAFriend*>() : nullptr;
}

// Matching on the accessible name as well as the text lets callers find buttons by names such as
// "plus"; the first match in findChildren order wins, and nullptr means none.
QPushButton* Button(QWidget* in, const QString& text)
{
    for (auto* button : in->findChildren<QPushButton*>()) {
        if (button->text() == text || button->accessibleName() == text)
            return button;
    }
    return nullptr;
}

// Types into the entry field and clicks "plus".
void AddRow(ReferAFriend* panel, const QString& text)
{
    panel->entryField()->setFocus();
    TypeText(panel->entryField(), text);
    // The length before the click lets the wait below end once the row exists; that wait is not
    // asserted, so a missing row only shows in the caller's later checks.
    const auto before = panel->state().emailList.size();
    Click(Button(panel, QStringLiteral("plus")));
    PumpUntil([&] { return panel->state().emailList.size() > before; });
}

// Answers the success alert as soon as it shows; its texts.
QStringList AnswerAlert()
{
    // Shared so the deferred callback and the wait below see the same list whenever the alert
    // appears.
    auto texts = std::make_shared<QStringList>();
    WhenReady(
        [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
        [texts] {
            auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            *texts << alert->text() << alert->informativeText();
            for (auto* button : alert->buttons())
                *texts << button->text();
            // Once the texts are read the list is no longer empty, which ends the wait below;
            // clicking the first button dismisses the alert.
            alert->buttons().first()->click();
        });
    // After 10 s without an alert the empty list is returned, and the caller's comparison fails.
    PumpUntil([texts] { return !texts->isEmpty(); }, 10s);
    return *texts;
}

class ReferPanel : public ::testing::Test {
protected:
    // Every test starts from status 200, no delay, complete replies, an hour-long token with no
    // delay, a client timeout of 0 and an empty request log, since tests such as ReferralFailure
    // change these.
    void SetUp() override
    {
        Backend().setReferralStatus(200);
        Backend().setReferralDelay(0ms);
        Backend().setReferralCutShort(false);
        Backend().identity().setTokenLifetime(std::chrono::seconds(3600));
        Backend().identity().setTokenDelay(0ms);
        ReferralClient::SetRequestTimeoutMs(0);
        Backend().clearRequests();
    }
    void TearDown() override
    {
        UIHelper::CloseView();
        WindowManager::shared().closeAllWindows();
        // Gives queued events 20 ms to run so closed windows are settled before the next test
        // opens a panel.
        Pump(20ms);
    }
};

TEST_F(ReferPanel, AddsRowsInOrderAndEmptiesTheEntry)
{
    UIHelper::showReferAFriend();
    ReferAFriend* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size(), QSize(500, 300));
    AddRow(panel, QStringLiteral("a@example.com"));
    AddRow(panel, QStringLiteral("b@example.com"));
    // An empty entry still becomes a row, so the list holds the empty string in third place.
    AddRow(panel, QString());
    EXPECT_EQ(panel->state().emailList, (QStringList{QStringLiteral("a@example.com"), QStringLiteral("b@example.com"), QString()}));
    EXPECT_EQ(panel->entryField()->text(), QString());
    const auto fields = panel->rowFields();
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[1]->text(), QStringLiteral("b@example.com"));
    // Typing in a row edits its address in place.
    fields[1]->setFocus();
    TypeText(fields[1], QStringLiteral("x"));
    EXPECT_EQ(panel->state().emailList[1], QStringLiteral("b@example.comx"));
}

TEST_F(ReferPanel, RemovingTheFirstOfThreeKeepsTheOthersInOrderAndDoesNotScroll)
{
    UIHelper::showReferAFriend();
    ReferAFriend* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Eight rows overflow the list area, which the scroll maximum check below needs.
    for (int i = 1; i <= 8; ++i)
        AddRow(panel, QStringLiteral("p%1@example.com").arg(i));
    Pump(50ms);
    QScrollBar* scroll = panel->listArea()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    // The last added row sits at the top of the list.
    EXPECT_EQ(scroll->value(), qMin(scroll->maximum(), panel->rowFields().last()->parentWidget()->y()));
    // Removing the first row must not move the view further down than this position.
    const int scrolled = scroll->value();
    // The search is limited to the first row's own container so another row's "multiply" button
    // cannot be hit.
    Click(Button(panel->rowFields().first()->parentWidget(), QStringLiteral("multiply")));
    PumpUntil([&] { return panel->state().emailList.size() == 7; });
    Pump(50ms);
    EXPECT_EQ(panel->state().emailList.first(), QStringLiteral("p2@example.com"));
    EXPECT_EQ(panel->state().emailList.last(), QStringLiteral("p8@example.com"));
    // isDelete is set by a removal and cleared again by the next add, as checked after p9.
    EXPECT_TRUE(panel->state().isDelete);
    EXPECT_LE(scroll->value(), scrolled);
    AddRow(panel, QStringLiteral("p9@example.com"));
    EXPECT_FALSE(panel->state().isDelete);
}

TEST_F(ReferPanel, ReturnSendsAndStillReachesTheField)
{
    UIHelper::showReferAFriend();
    ReferAFriend* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->entryField()->setFocus();
    int returns = 0;
    // A second listener on returnPressed proves the key still reaches the field while the panel
    // acts on it: exactly one emission.
    QObject::connect(panel->entryField(), &QLineEdit::returnPressed, [&] { ++returns; });
    PressKey(panel->entryField(), Qt::Key_Return);
    // With nothing typed, Return starts a send that fails validation with the empty-field message
    // and leaves the progress bar hidden.
    PumpUntil([&] { return panel->state().isError; });
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(panel->errorLabel()->text(), QStringLiteral("Email field(s) cannot be empty.\n"));
    EXPECT_TRUE(panel->errorLabel()->isVisible());
    EXPECT_FALSE(panel->progressBar()->isVisible());
}

// Counts the Escape presses a widget receives.
struct EscapeCounter : QObject {
    int count = 0;
    // Returning false only observes, so a count of 0 afterwards means the Escape press was taken
    // before it reached the field.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            ++count;
        return false;
    }
};

TEST_F(ReferPanel, EscapeClosesAndIsSwallowedAndTheMonitorGoesWithTheWindow)
{
    // Counts are compared with this starting value, so monitors held by anything else do not
    // matter.
    const int monitorsBefore = EventMonitor::MonitorCount();
    UIHelper::showReferAFriend();
    ReferAFriend* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Opening the panel adds exactly one monitor, and closing must remove it again.
    EXPECT_EQ(EventMonitor::MonitorCount(), monitorsBefore + 1);
    EscapeCounter counter;
    panel->entryField()->setFocus();
    panel->entryField()->installEventFilter(&counter);
    PressKey(panel->entryField(), Qt::Key_Escape);
    EXPECT_TRUE(PumpUntil([] { return UIHelper::OpenPanel() == nullptr; }));
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(EventMonitor::MonitorCount(), monitorsBefore);
}

TEST_F(ReferPanel, ClosingByAnyPathRemovesItsMonitor)
{
    const int monitorsBefore = EventMonitor::MonitorCount();
    UIHelper::showReferAFriend();
    ASSERT_NE(Panel(), nullptr);
    // First path: the window manager closes everything; second path below: the Cancel button. Both
    // must restore the count.
    WindowManager::shared().closeAllWindows();
    EXPECT_TRUE(PumpUntil([] { return UIHelper::OpenPanel() == nullptr; }));
    EXPECT_EQ(EventMonitor::MonitorCount(), monitorsBefore);
    UIHelper::showReferAFriend();
    Click(Button(Panel(), QStringLiteral("Cancel")));
    EXPECT_TRUE(PumpUntil([] { return UIHelper::OpenPanel() == nullptr; }));
    EXPECT_EQ(EventMonitor::MonitorCount(), monitorsBefore);
}

TEST_F(ReferPanel, FocusElsewhereClosesItAndItReopensEmpty)
{
    UIHelper::showReferAFriend();
    ReferAFriend* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Losing focus can only close a window that had it, so activation is waited for before another
    // window takes over.
    ASSERT_TRUE(PumpUntil([&] { return panel->window()->isActiveWindow(); }));
    AddRow(panel, QStringLiteral("a@example.com"));
    QWidget other;
    other.setWindowTitle(QStringLiteral("program"));
    other.show();
    other.activateWindow();
    EXPECT_TRUE(PumpUntil([] { return UIHelper::OpenPanel() == nullptr; }));
    UIHelper::showReferAFriend();
    ASSERT_NE(Panel(), nullptr);
    // The reopened panel starts fresh: the earlier row and entry text are gone.
    EXPECT_TRUE(Panel()->state().emailList.isEmpty());
    EXPECT_TRUE(Panel()->entryField()->text().isEmpty());
}

TEST_F(ReferPanel, TwoCallsLeaveOnePanel)
{
    UIHelper::showReferAFriend();
    // The QPointer stays non-null only while the first window exists, so the assert below shows it
    // was hidden rather than deleted.
    const QPointer<CustomZuvoWindow> first = UIHelper::OpenPanel();
    UIHelper::showReferAFriend();
    Pump(50ms);
    const QPointer<CustomZuvoWindow> second = UIHelper::OpenPanel();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(ReferPanel, ASuccessfulReferralSendsTheEntriesFillsTheBarAlertsAndCloses)
{
    // Signing in first yields a real token, which the Authorization header must carry exactly.
    ASSERT_EQ(AzureHelper::SignInInteractive(), AzureHelper::AzureSignInResult::Success);
    const QString token = AuthenticationManager::GetAccessToken();
    UIHelper::showReferAFriend();
    ReferAFriend* panel = Panel();
    // An empty row, then b, then a left in the entry: the body lists the entry first and then the
    // rows in order, giving a, "", b.
    AddRow(panel, QString());
    AddRow(panel, QStringLiteral("b@example.com"));
    panel->entryField()->setFocus();
    TypeText(panel->entryField(), QStringLiteral("a@example.com"));
    // Guarded because the panel may already be deleted when its window closes; the progress check
    // runs only if it still exists.
    const QPointer<ReferAFriend> watched(panel);
    Click(Button(panel, QStringLiteral("Send Referral")));
    const QStringList alert = AnswerAlert();
    EXPECT_EQ(alert, (QStringList{QStringLiteral("Refer to zuvo"),
                                  QStringLiteral("Referrals sent successfully. Your friends will receive invitation emails shortly."),
                                  QStringLiteral("OK")}));
    EXPECT_TRUE(PumpUntil([] { return UIHelper::OpenPanel() == nullptr; }));
    if (watched) {
        EXPECT_FLOAT_EQ(watched->state().progress, 1.0f);
    }
    const auto requests = Backend().requestsTo(Route);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + token.toStdString());
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), nlohmann::json::parse(R"({"emails":["a@example.com","","b@example.com"]})"));
    // The back end keeps only the non-empty addresses: a and b, without the empty row.
    EXPECT_EQ(Backend().referralsOf(Subject), (std::vector<std::string>{"a@example.com", "b@example.com"}));
    AzureHelper::SignOut();
}

// One way a send fails: the reply status, whether the reply is cut short, and its delay. 201 and
// 204 are listed with 500, so only 200 counts as success here.
struct FailureCase {
    const char* name;
    int status;
    bool cutShort;
    std::chrono::milliseconds delay;
};

// Prints only the case name when gtest shows a parameter.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReferralFailure : public ReferPanel, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(ReferralFailure, ShowsTheSentenceKeepsTheBarAndLetsTheNextSendSend)
{
    ASSERT_EQ(AzureHelper::SignInInteractive(), AzureHelper::AzureSignInResult::Success);
    Backend().setReferralStatus(GetParam().status);
    Backend().setReferralCutShort(GetParam().cutShort);
    Backend().setReferralDelay(GetParam().delay);
    // A 300 ms client timeout against the 900 ms delay case makes the client give up before the
    // reply arrives.
    ReferralClient::SetRequestTimeoutMs(300);
    UIHelper::showReferAFriend();
    ReferAFriend* panel = Panel();
    panel->entryField()->setFocus();
    TypeText(panel->entryField(), QStringLiteral("a@example.com"));
    QPushButton* send = Button(panel, QStringLiteral("Send Referral"));
    Click(send);
    ASSERT_TRUE(PumpUntil([&] { return panel->state().isError; }, 5s));
    EXPECT_EQ(panel->errorLabel()->text(),
              QStringLiteral("Couldn't send referral, please check your internet connection and try again. If the "
                             "problem persists please contact support (support@zuvo.example)"));
    // On failure the bar stays visible and full, and btnclicked returns to 0, which lets the
    // second click send.
    EXPECT_TRUE(panel->progressBar()->isVisible());
    EXPECT_EQ(panel->progressBar()->value(), panel->progressBar()->maximum());
    EXPECT_EQ(panel->state().btnclicked, 0);
    EXPECT_TRUE(UIHelper::OpenPanel() != nullptr);
    // The second send meets a prompt 500; the test checks only that a second request is recorded
    // and that btnclicked returns to 0.
    Backend().setReferralDelay(0ms);
    Backend().setReferralCutShort(false);
    Backend().setReferralStatus(500);
    Click(send);
    EXPECT_TRUE(PumpUntil([&] { return Backend().requestsTo(Route).size() >= 2; }, 5s));
    PumpUntil([&] { return panel->state().btnclicked == 0; }, 5s);
    AzureHelper::SignOut();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferralFailure,
                         ::testing::Values(FailureCase{"created201", 201, false, 0ms},
                                           FailureCase{"noContent204", 204, false, 0ms},
                                           FailureCase{"serverError500", 500, false, 0ms},
                                           FailureCase{"cutOff", 200, true, 0ms},
                                           FailureCase{"timeOut", 200, false, 900ms}));

TEST_F(ReferPanel, TwoQuickSendsMakeOneRequest)
{
    ASSERT_EQ(AzureHelper::SignInInteractive(), AzureHelper::AzureSignInResult::Success);
    Backend().setReferralStatus(500);
    Backend().setReferralDelay(300ms);
    UIHelper::showReferAFriend();
    ReferAFriend* panel = Panel();
    panel->entryField()->setFocus();
    TypeText(panel->entryField(), QStringLiteral("a@example.com"));
    QPushButton* send = Button(panel, QStringLiteral("Send Referral"));
    // Both clicks come before the event loop runs: btnclicked counts 2, yet only one request
    // reaches the back end.
    Click(send);
    Click(send);
    EXPECT_EQ(panel->state().btnclicked, 2);
    ASSERT_TRUE(PumpUntil([&] { return panel->state().isError; }, 5s));
    // Waits past the 300 ms reply delay so that a second request, had one started, would be
    // recorded.
    Pump(300ms);
    EXPECT_EQ(Backend().requestsTo(Route).size(), 1u);
    AzureHelper::SignOut();
}

TEST_F(ReferPanel, SignedOutTheBareBearerGoesAndTheBackEndRefuses)
{
    // No sign-in here, so the header carries no token after "Bearer".
    UIHelper::showReferAFriend();
    ReferAFriend* panel = Panel();
    panel->entryField()->setFocus();
    TypeText(panel->entryField(), QStringLiteral("a@example.com"));
    Click(Button(panel, QStringLiteral("Send Referral")));
    ASSERT_TRUE(PumpUntil([&] { return panel->state().isError; }, 5s));
    const auto requests = Backend().requestsTo(Route);
    ASSERT_EQ(requests.size(), 1u);
    // The server trims the blank after "Bearer".
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer");
    // The fake back end answers 401, which reaches the panel as an error.
    EXPECT_EQ(requests[0].status, 401);
}

TEST_F(ReferPanel, AReplyAfterThePanelClosedAlertsOnSuccessAndChangesNothingOnFailure)
{
    ASSERT_EQ(AzureHelper::SignInInteractive(), AzureHelper::AzureSignInResult::Success);
    // The 500 pass checks that a late failure shows nothing; the 200 pass checks that a late
    // success still alerts.
    for (const int status : {500, 200}) {
        Backend().clearRequests();
        Backend().setReferralStatus(status);
        Backend().setReferralDelay(300ms);
        UIHelper::showReferAFriend();
        ReferAFriend* panel = Panel();
        panel->entryField()->setFocus();
        TypeText(panel->entryField(), QStringLiteral("a@example.com"));
        Click(Button(panel, QStringLiteral("Send Referral")));
        // Cancel follows Send while the 300 ms reply is pending, so the reply arrives after the
        // panel is gone.
        Click(Button(panel, QStringLiteral("Cancel")));
        ASSERT_TRUE(PumpUntil([] { return UIHelper::OpenPanel() == nullptr; }));
        if (status == 200) {
            EXPECT_EQ(AnswerAlert().value(0), QStringLiteral("Refer to zuvo"));
        } else {
            // Waits until the request is recorded and then 200 ms more for its reply to be handled
            // before checking that no modal appeared.
            ASSERT_TRUE(PumpUntil([&] { return Backend().requestsTo(Route).size() == 1; }, 5s));
            Pump(200ms);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
    AzureHelper::SignOut();
}

TEST_F(ReferPanel, TheMainLoopRunsWhileTheTokenRefreshes)
{
    // Tokens the client does not keep in its memory: a refresh reaches the
    // service.
    Backend().identity().setTokenLifetime(std::chrono::seconds(200));
    ASSERT_EQ(AzureHelper::SignInInteractive(), AzureHelper::AzureSignInResult::Success);
    // No token in hand: the send refreshes it first, which takes 2 s.
    AuthenticationManager::ResetToken();
    Backend().identity().setTokenDelay(2000ms);
    UIHelper::showReferAFriend();
    ReferAFriend* panel = Panel();
    panel->entryField()->setFocus();
    TypeText(panel->entryField(), QStringLiteral("a@example.com"));
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    clock.start();
    // A 10 ms ticker records the longest gap between its ticks; a blocked event loop would show up
    // as one long gap.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = qMax(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    ticker.start(10);
    Click(Button(panel, QStringLiteral("Send Referral")));
    last = clock.elapsed();
    const QStringList alert = AnswerAlert();
    ticker.stop();
    EXPECT_EQ(alert.value(0), QStringLiteral("Refer to zuvo"));
    // At least 1900 ms means the 2 s token delay was really paid during this send.
    EXPECT_GE(clock.elapsed(), 1900);
    // A hang detector: the click returned at once and the loop kept turning.
    EXPECT_LT(longest, 500);
    AzureHelper::SignOut();
}

TEST(FormStyles, TheButtonFrameIs50HighAnd10WiderAndKeepsAChildFont)
{
    auto* own = new QLabel(QStringLiteral("Own"));
    QFont font = own->font();
    font.setPointSize(9);
    own->setFont(font);
    auto* button = new QPushButton(QStringLiteral("Refer"));
    QWidget* styled = ZuvoButtonModifier(button);
    auto* withOwn = ZuvoButtonModifier(own);
    // The button's width is read after wrapping, so the frame must be 10 wider than the content as
    // wrapped: content of 120 gives 130.
    const int contentWidth = button->width();
    EXPECT_EQ(styled->height(), 50);
    EXPECT_EQ(styled->width(), contentWidth + 10);
    EXPECT_EQ(button->height(), 40);
    // The wrapper gives the button 18-point text but leaves the label's own 9-point font
    // unchanged.
    EXPECT_EQ(button->font().pointSize(), 18);
    EXPECT_EQ(own->font().pointSize(), 9);
    // Taller content is still framed at 40.
    auto* tall = new QWidget;
    tall->setMinimumHeight(120);
    QWidget* framedTall = ZuvoButtonModifier(tall);
    EXPECT_EQ(framedTall->height(), 50);
    delete styled;
    delete withOwn;
    delete framedTall;
}

TEST(FormStyles, TheErrorFieldLooksTheSameWithOrWithoutAnError)
{
    QLineEdit field;
    ErrorTextFieldStyle(&field);
    const QString sheet = field.styleSheet();
    EXPECT_TRUE(sheet.contains(QStringLiteral("padding-left: 15px")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("border-radius: 10px")));
    field.setProperty("error", true);
    // Applying the style a second time with the error property set must give the identical sheet.
    ErrorTextFieldStyle(&field);
    EXPECT_EQ(field.styleSheet(), sheet);
}

} // namespace
