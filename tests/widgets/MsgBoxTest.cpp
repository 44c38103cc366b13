// The message box inside the program: the highlight and the selection, the
// order of an answer's steps, and the protocol for code that does not hold
// the box.
#include "platform/MsgBoxState.h"
#include "core/AuthenticationManager.h"
#include "platform/KeyEventMonitor.h"
#include "widgets/MsgBoxHighlight.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/ZuvoMsgBoxUI.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Each value is one user input for MsgBoxHighlight: the pointer entering or leaving a button, or
// an arrow key.
enum class Move { EnterPrimary, LeavePrimary, EnterSecondary, LeaveSecondary, Left, Right };

// A named sequence of moves, and the highlight and selection expected after all of them. The name
// also serves as the test's name.
struct HighlightCase {
    std::string name;
    std::vector<Move> moves;
    bool primaryHovered;
    bool primarySelected;
};

// Lets gtest print a failing case by its name rather than its bytes.
std::ostream& operator<<(std::ostream& out, const HighlightCase& c)
{
    return out << c.name;
}

class Highlight : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(Highlight, OneButtonIsHighlightedAndTheSelectionFollowsTheLastMove)
{
    MsgBoxHighlight highlight;
    MsgBoxSelection selection;
    for (Move move : GetParam().moves) {
        switch (move) {
        case Move::EnterPrimary: highlight.pointerOnPrimary(true, selection); break;
        case Move::LeavePrimary: highlight.pointerOnPrimary(false, selection); break;
        case Move::EnterSecondary: highlight.pointerOnSecondary(true, selection); break;
        case Move::LeaveSecondary: highlight.pointerOnSecondary(false, selection); break;
        case Move::Left: highlight.leftKeyEvent(selection); break;
        case Move::Right: highlight.rightKeyEvent(selection); break;
        }
        // Checked after every move, not only the last: exactly one button is highlighted and
        // exactly one is selected at all times.
        ASSERT_NE(highlight.primaryHovered(), highlight.secondaryHovered());
        ASSERT_NE(selection.primarySelected, selection.secondarySelected);
    }
    EXPECT_EQ(highlight.primaryHovered(), GetParam().primaryHovered);
    // answer() follows the highlight: it is 1 when the primary button is highlighted and 0
    // otherwise.
    EXPECT_EQ(highlight.answer(), GetParam().primaryHovered ? 1 : 0);
    EXPECT_EQ(selection.primarySelected, GetParam().primarySelected);
}

// Arrow keys toggle between the two buttons. Left alone therefore moves off the primary just as
// Right does, and two arrows return to it. Entering a button both highlights and selects it.
INSTANTIATE_TEST_SUITE_P(
    MsgBox, Highlight,
    ::testing::Values(HighlightCase{"StartsOnThePrimaryButton", {}, true, true},
                      HighlightCase{"RightMovesIt", {Move::Right}, false, false},
                      HighlightCase{"LeftMovesItToo", {Move::Left}, false, false},
                      HighlightCase{"TwoArrowsBringItBack", {Move::Left, Move::Right}, true, true},
                      HighlightCase{"EnteringTheSecondary", {Move::EnterSecondary}, false, false},
                      // Leaving moves the highlight across; the selection stays
                      // with the button last entered or left.
                      HighlightCase{"LeavingTheSecondary", {Move::EnterSecondary, Move::LeaveSecondary}, true, false},
                      HighlightCase{"LeavingThePrimary", {Move::EnterPrimary, Move::LeavePrimary}, false, true},
                      HighlightCase{"AnArrowAfterThePointer", {Move::EnterSecondary, Move::Right}, true, true}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(MsgBoxColours, HighlightedGreenOtherwiseGrey)
{
    // The second argument alone makes the colour green. When it is false, the first argument picks
    // between two greys.
    EXPECT_EQ(MsgBoxHighlight::ButtonColor(true, true), QColor(QStringLiteral("#56987A")));
    EXPECT_EQ(MsgBoxHighlight::ButtonColor(false, true), QColor(QStringLiteral("#56987A")));
    EXPECT_EQ(MsgBoxHighlight::ButtonColor(true, false), QColor(QStringLiteral("#ABA7A9")));
    EXPECT_EQ(MsgBoxHighlight::ButtonColor(false, false), QColor(QStringLiteral("#B8B8B8")));
}

// What happened, in order, while a box was answered.
std::vector<std::string> events;
// The completion lambda has no captures and RecordSignIn takes no arguments, so both reach the box
// through this global.
ZuvoMsgBoxUI* box = nullptr;

// Stored as the sign-in function. It records whether the box was still visible when it ran, which
// fixes its order against the window closing.
void RecordSignIn()
{
    events.push_back(box != nullptr && box->isVisible() ? "sign-in, window open" : "sign-in, window closed");
}

class MsgBoxOnScreen : public ::testing::Test {
protected:
    // Clears globals left by earlier tests and starts a 10 s single-shot watchdog. If a modal box
    // is never answered, the watchdog fails the test and closes all windows, so the modal call
    // returns instead of hanging the run.
    void SetUp() override
    {
        events.clear();
        box = nullptr;
        AuthenticationManager::vbaSignInFunction = nullptr;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "a message box was still open after 10 s";
            WindowManager::shared().closeAllWindows();
        });
        watchdog.start(10000);
    }
    void TearDown() override
    {
        watchdog.stop();
        // The sign-in function is a static shared by all tests, so it is reset here as well as in
        // SetUp.
        AuthenticationManager::vbaSignInFunction = nullptr;
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    // Shows a box modally; act answers it once it takes its keys.
    void Show(const QString& primary, const QString& secondary, const std::function<void()>& act)
    {
        box = new ZuvoMsgBoxUI(QStringLiteral("Title"), QStringLiteral("Message"), 2, primary, secondary,
                               [] { events.push_back(box->isVisible() ? "completion, window open" : "completion, window closed"); });
        QPointer<ZuvoMsgBoxUI> shown = box;
        // act runs only once the box takes keys, so key presses sent by act reach live keys. The
        // QPointer keeps the check from touching a box that was already deleted.
        WhenReady([shown] { return shown != nullptr && shown->takesKeys(); }, act);
        View::ShowWindowDialog(box, titled | closable | fullSizeContentView, true, false, true, true);
        // Pushed after the modal call returns, so every event before it happened while the box was
        // shown or closing.
        events.push_back("returned");
    }

    QTimer watchdog;
};

TEST_F(MsgBoxOnScreen, TheCompletionRunsBeforeTheWindowClosesAndSignInAfter)
{
    AuthenticationManager::vbaSignInFunction = RecordSignIn;
    // Return answers 1. The completion runs while the window is open and sign-in runs after it
    // closed, both before the modal call returns. The flag and the key monitor end cleared.
    Show(QStringLiteral("Sign In"), QString(), [] { PressKey(box, Qt::Key_Return); });
    EXPECT_EQ(events, (std::vector<std::string>{"completion, window open", "sign-in, window closed", "returned"}));
    EXPECT_EQ(ZuvoMsgBoxUI::result, 1);
    EXPECT_FALSE(MsgBoxState::shown);
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil());
}

TEST_F(MsgBoxOnScreen, EscapeRunsNeitherCompletionNorSignIn)
{
    AuthenticationManager::vbaSignInFunction = RecordSignIn;
    // Escape closes with answer 0 and runs neither the completion nor sign-in.
    Show(QStringLiteral("Sign In"), QString(), [] { PressKey(box, Qt::Key_Escape); });
    EXPECT_EQ(events, (std::vector<std::string>{"returned"}));
    EXPECT_EQ(ZuvoMsgBoxUI::result, 0);
}

TEST_F(MsgBoxOnScreen, ASignInBoxWithoutARequestStoredAsksNobody)
{
    // With no sign-in function stored, only the completion is recorded.
    Show(QStringLiteral("Sign In"), QString(), [] { PressKey(box, Qt::Key_Return); });
    EXPECT_EQ(events, (std::vector<std::string>{"completion, window open", "returned"}));
}

TEST_F(MsgBoxOnScreen, WhileShownTheFlagIsSetAndTheKeysAreTheBoxes)
{
    bool flag = false;
    bool monitor = false;
    // Read while the box is on screen: the shared flag is set and the key monitor runs. Closing
    // the box directly ends the modal call.
    Show(QStringLiteral("Ok"), QStringLiteral("Cancel"), [&] {
        flag = MsgBoxState::shown;
        monitor = KeyEventMonitor::shared().check_if_nil();
        EXPECT_TRUE(box->isFocused());
        box->close();
    });
    EXPECT_TRUE(flag);
    EXPECT_TRUE(monitor);
}

TEST_F(MsgBoxOnScreen, EnterActionAnswersFromTheSelectionLaterAndLeavesTheBoxOpen)
{
    // selection and result are statics shared by every box, so both are reset. −1 marks "not yet
    // answered".
    ZuvoMsgBoxUI::selection = {};
    ZuvoMsgBoxUI::result = -1;
    Show(QStringLiteral("Ok"), QStringLiteral("Cancel"), [] {
        ZuvoMsgBoxUI::setArrowsAction(); // secondary selected, on a later pass
        ZuvoMsgBoxUI::setEnterAction();
        EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil()) << "the key monitor stops at once";
        EXPECT_EQ(ZuvoMsgBoxUI::result, -1) << "the answer is stored on a later pass";
        // Pumps until the deferred answer is stored. It is 0 because setArrowsAction left the
        // secondary selected.
        ASSERT_TRUE(PumpUntil([] { return ZuvoMsgBoxUI::result != -1; }));
        EXPECT_EQ(ZuvoMsgBoxUI::result, 0);
        EXPECT_FALSE(MsgBoxState::shown);
        EXPECT_TRUE(box->isVisible());
        // setArrowsAction changed the shared selection, not this box's highlight.
        EXPECT_TRUE(box->primaryHovered()) << "the highlight on screen does not change";
        // Its own keys stay off: Return reaches no action.
        PressKey(box, Qt::Key_Return);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(events.empty()) << "no completion runs";
        // Closing it now keeps that answer.
        box->window()->close();
    });
    EXPECT_EQ(ZuvoMsgBoxUI::result, 0);
    // The static selection is cleared after the check so later tests start from the primary.
    EXPECT_TRUE(ZuvoMsgBoxUI::selection.secondarySelected);
    ZuvoMsgBoxUI::selection = {};
}

TEST_F(MsgBoxOnScreen, AnAnswerFromTheSelectionSurvivesTheTitleBarClose)
{
    ZuvoMsgBoxUI::selection = {};
    Show(QStringLiteral("Ok"), QStringLiteral("Cancel"), [] {
        ZuvoMsgBoxUI::setEnterAction();
        // The flag clearing is the sign that the deferred answer was stored. A reset selection
        // answers 1, and closing from the title bar afterwards keeps that answer.
        ASSERT_TRUE(PumpUntil([] { return !MsgBoxState::shown; }));
        box->window()->close();
    });
    EXPECT_EQ(ZuvoMsgBoxUI::result, 1);
}

TEST_F(MsgBoxOnScreen, CancelActionAnswersZeroLater)
{
    // result starts at 1 so the deferred 0 can be told apart. It is still 1 straight after the
    // call.
    ZuvoMsgBoxUI::result = 1;
    Show(QStringLiteral("Ok"), QString(), [] {
        ZuvoMsgBoxUI::setCancelAction();
        EXPECT_EQ(ZuvoMsgBoxUI::result, 1);
        ASSERT_TRUE(PumpUntil([] { return ZuvoMsgBoxUI::result == 0; }));
        EXPECT_TRUE(box->isVisible());
        box->window()->close();
    });
    EXPECT_EQ(ZuvoMsgBoxUI::result, 0);
}

TEST_F(MsgBoxOnScreen, CancelWithInstanceAnswersFromTheHighlightWithoutCompletion)
{
    AuthenticationManager::vbaSignInFunction = RecordSignIn;
    Show(QStringLiteral("Sign In"), QStringLiteral("Later"), [] {
        // The right arrow moves the highlight to the secondary button, so cancelling from the
        // highlight answers 0. There is no completion and no sign-in, even though the primary
        // button reads "Sign In".
        box->rightKeyEvent();
        box->setCancelWithInstance();
    });
    EXPECT_EQ(events, (std::vector<std::string>{"returned"}));
    EXPECT_EQ(ZuvoMsgBoxUI::result, 0);
}

TEST_F(MsgBoxOnScreen, EnterActionWithInstanceAnswersThroughCancel)
{
    // With the highlight untouched, the box answers 1 from the primary and runs the completion
    // while the window is still open.
    Show(QStringLiteral("Ok"), QStringLiteral("Cancel"), [] { ZuvoMsgBoxUI::setEnterActionWithInstance(box); });
    EXPECT_EQ(events, (std::vector<std::string>{"completion, window open", "returned"}));
    EXPECT_EQ(ZuvoMsgBoxUI::result, 1);
}

TEST_F(MsgBoxOnScreen, ABoxAnsweredBeforeItsKeysStartNeverTakesThem)
{
    box = new ZuvoMsgBoxUI(QStringLiteral("Quick"), QStringLiteral("Answered at once"), 1, QStringLiteral("Ok"), QString());
    WindowRef window = View::ShowWindow(box, titled | closable | fullSizeContentView);
    // cancel runs before the event loop gets another pass. After 20 ms the key monitor is off, the
    // box takes no keys and its window is hidden.
    box->cancel(); // before the main loop ran again
    Pump(20ms);
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil());
    EXPECT_FALSE(box->takesKeys());
    EXPECT_FALSE(window->isVisible());
}

} // namespace
