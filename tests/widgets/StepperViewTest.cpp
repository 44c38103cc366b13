// The stepper control in a window: typing, the arrows, and what Return,
// Escape and the arrow keys do in it and in the message box.
#include "platform/MsgBoxState.h"
#include "platform/KeyEventMonitor.h"
#include "widgets/StepperWithTextFieldView.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/ZuvoMsgBoxUI.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class Stepper : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MsgBoxState::shown, ZuvoMsgBoxUI::selection and ZuvoMsgBoxUI::result are statics shared
        // by every test, so they are reset here. Otherwise one test that sets shown or result
        // would change how Return behaves in the next test. A result of -1 stands for "no answer
        // yet": the message-box test waits for result to become anything other than -1.
        MsgBoxState::shown = false;
        ZuvoMsgBoxUI::selection = {};
        ZuvoMsgBoxUI::result = -1;
        calls.clear();
    }
    void TearDown() override
    {
        // The key monitor is shared. A test that started it would leave it watching keys for the
        // next test unless it is closed here.
        KeyEventMonitor::shared().close();
        WindowManager::shared().closeAllWindows();
        // Runs pending events so the window closes queued above take effect before the next test
        // starts.
        Pump();
        // Cleared again after the pump, so nothing that ran during it carries over into the next
        // test.
        MsgBoxState::shown = false;
        ZuvoMsgBoxUI::selection = {};
    }

    // A tool window with the stepper above another field.
    StepperWithTextFieldView* ShowStepper(double value, double minimum = 1, double maximum = 100,
                                          double step = 0.05)
    {
        // The window takes ownership of the content widget, its layout, the stepper and the second
        // field. Tests therefore never delete them.
        auto* content = new QWidget;
        content->setWindowTitle(QStringLiteral("Margins"));
        auto* layout = new QVBoxLayout(content);
        // The callbacks are passed in the order exit, enter, editing-changed. Each one appends a
        // word to calls, and the tests compare calls against expected sequences such as {"enter",
        // "editing done", "exit"}.
        auto* stepper = new StepperWithTextFieldView(
            value, minimum, maximum, step, [this] { calls.push_back("exit"); }, [this] { calls.push_back("enter"); },
            [this](bool editing) { calls.push_back(editing ? "editing" : "editing done"); });
        layout->addWidget(stepper);
        // A second focusable field in the same window, so tests can move the focus off the stepper
        // without leaving the window.
        other = new QLineEdit;
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(other);
        window = View::ShowWindow(content, titled | closable);
        // Key and focus events reach the stepper only once its window is active, so every test
        // waits for that first.
        EXPECT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
        // Drops whatever reports showing the window produced, so each test starts with an empty
        // log.
        calls.clear();
        return stepper;
    }

    void Focus(QWidget* widget)
    {
        // A failed ASSERT inside this void helper returns only from the helper. The calling test
        // keeps running and then fails on its own expectations.
        widget->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(PumpUntil([&] { return widget->hasFocus(); }));
    }

    // A tool window that handles Return and Escape through the window key
    // monitor.
    static void StartSharedMonitor()
    {
        // Starts the shared monitor with handlers that do nothing. Only the stepper's own reaction
        // to Return and Escape is then visible in calls.
        KeyEventMonitor::shared().startMonitoring([] {}, [] {});
    }

    // The log of callback reports, in the order they happened.
    std::vector<std::string> calls;
    WindowRef window;
    // The second field of the window built by ShowStepper. It is null until that helper runs.
    QLineEdit* other = nullptr;
};

TEST_F(Stepper, TheFieldShowsTheValueAndTypingChangesIt)
{
    StepperWithTextFieldView* stepper = ShowStepper(50);
    std::vector<double> values;
    QObject::connect(stepper, &StepperWithTextFieldView::valueChanged, [&](double v) { values.push_back(v); });
    EXPECT_EQ(stepper->textField()->text(), QStringLiteral("50"));
    // The field's width is expected to be exactly 60.
    EXPECT_EQ(stepper->textField()->width(), 60);

    Focus(stepper->textField());
    // Selecting all first makes the first typed character replace "50" instead of appending to it.
    stepper->textField()->selectAll();
    TypeText(stepper->textField(), QStringLiteral("150"));
    EXPECT_EQ(stepper->value(), 100);
    EXPECT_EQ(stepper->textField()->text(), QStringLiteral("100"));
    // Each keystroke reports a value. '1' gives 1, '15' gives 15, and '150' is clamped to the
    // maximum 100, which also rewrites the text to "100".
    EXPECT_EQ(values, (std::vector<double>{1, 15, 100}));

    stepper->textField()->selectAll();
    TypeText(stepper->textField(), QStringLiteral("7,5x"));
    // Over the selected "100", typing '7' gives 7. The comma is dropped, '5' gives 75, and the 'x'
    // is dropped, leaving "75".
    EXPECT_EQ(stepper->textField()->text(), QStringLiteral("75"));
    EXPECT_EQ(stepper->value(), 75);
}

TEST_F(Stepper, TheArrowButtonsStepAndReportEditing)
{
    StepperWithTextFieldView* stepper = ShowStepper(50);
    Click(stepper->upArrow());
    // With step 0.05, up goes 50 → 50.05 and the two downs go to 50.00 and then 49.95. The exact
    // double comparisons need the stepper's results to equal these literals.
    EXPECT_EQ(stepper->value(), 50.05);
    EXPECT_EQ(stepper->textField()->text(), QStringLiteral("50.05"));
    Click(stepper->downArrow());
    Click(stepper->downArrow());
    EXPECT_EQ(stepper->value(), 49.95);
    // Each click is one editing and editing-done pair, so three clicks give three pairs.
    EXPECT_EQ(calls, (std::vector<std::string>{"editing", "editing done", "editing", "editing done", "editing",
                                                "editing done"}));
}

TEST_F(Stepper, HoldingAnArrowReportsOnePressHoweverOftenItRepeats)
{
    StepperWithTextFieldView* stepper = ShowStepper(50, 1, 100, 1);
    QToolButton* arrow = stepper->upArrow();
    const QPointF inside(arrow->width() / 2.0, arrow->height() / 2.0);
    // The press and release are sent by hand rather than with Click, so the button stays down long
    // enough to auto-repeat.
    QMouseEvent press(QEvent::MouseButtonPress, inside, arrow->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(arrow, &press);
    // The press steps once, then each repeat steps again.
    ASSERT_TRUE(PumpUntil([&] { return stepper->value() >= 53; }, 10s)) << stepper->value();
    QMouseEvent release(QEvent::MouseButtonRelease, inside, arrow->mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(arrow, &release);
    // However many repeats ran, the whole hold reports a single pair.
    EXPECT_EQ(calls, (std::vector<std::string>{"editing", "editing done"}));
}

TEST_F(Stepper, LeavingTheWindowAndComingBackIsNoNewEditing)
{
    StepperWithTextFieldView* stepper = ShowStepper(50);
    // The field first loses focus to the other field, so the next Focus is a fresh start of
    // editing.
    Focus(other);
    calls.clear();
    Focus(stepper->textField());
    EXPECT_EQ(calls, (std::vector<std::string>{"editing"}));

    auto* elsewhere = new QLineEdit;
    elsewhere->setWindowTitle(QStringLiteral("Elsewhere"));
    WindowRef second = View::ShowWindow(elsewhere, titled | closable);
    ASSERT_TRUE(PumpUntil([&] { return second->isActiveWindow(); }));
    window->activateWindow();
    // Coming back to the window gives the field its focus again without a second "editing" report.
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow() && stepper->textField()->hasFocus(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"editing"}));

    Focus(other);
    // Only moving the focus to another field of the same window ends the editing.
    EXPECT_EQ(calls, (std::vector<std::string>{"editing", "editing done"}));
}

TEST_F(Stepper, TheCallersValueShowsAtOnce)
{
    StepperWithTextFieldView* stepper = ShowStepper(50);
    stepper->setValue(250);
    // 250 is clamped to the maximum of 100.
    EXPECT_EQ(stepper->value(), 100);
    EXPECT_EQ(stepper->textField()->text(), QStringLiteral("100"));
    stepper->setValue(0.5);
    // 0.5 lies under the minimum of 1, yet the test expects it kept as given.
    EXPECT_EQ(stepper->value(), 0.5);
    EXPECT_EQ(stepper->textField()->text(), QStringLiteral("0.5"));
}

TEST_F(Stepper, ANewRangeBoundsTheArrowsAndTyping)
{
    StepperWithTextFieldView* stepper = ShowStepper(90, 1, 100, 5);
    stepper->setRange(1, 20);
    // A new range does not rewrite the shown value. "90" stays until something steps.
    EXPECT_EQ(stepper->textField()->text(), QStringLiteral("90"));
    EXPECT_EQ(stepper->maximum(), 20);
    Click(stepper->downArrow());
    // Stepping down by 5 from 90 would give 85. That is above the new maximum of 20, so the result
    // is 20.
    EXPECT_EQ(stepper->value(), 20);
    EXPECT_EQ(stepper->textField()->text(), QStringLiteral("20"));
    stepper->setRange(1, 1000);
    Focus(stepper->textField());
    stepper->textField()->selectAll();
    TypeText(stepper->textField(), QStringLiteral("750"));
    // After the range widens to 1000, typed values up to it are kept, and Up adds the step of 5 to
    // give 755.
    EXPECT_EQ(stepper->value(), 750);
    PressKey(stepper->textField(), Qt::Key_Up);
    EXPECT_EQ(stepper->value(), 755);
}

TEST_F(Stepper, UpAndDownKeysStepOnlyWhileTheFieldHasTheFocus)
{
    StepperWithTextFieldView* stepper = ShowStepper(99.95);
    Focus(stepper->textField());
    PressKey(stepper->textField(), Qt::Key_Up);
    PressKey(stepper->textField(), Qt::Key_Up);
    // 99.95 + 0.05 reaches the maximum of 100, and the second Up stays at 100.
    EXPECT_EQ(stepper->value(), 100);
    PressKey(stepper->textField(), Qt::Key_Down);
    EXPECT_EQ(stepper->value(), 99.95);

    Focus(other);
    PressKey(other, Qt::Key_Up);
    // Up pressed in the other field must not reach the stepper.
    EXPECT_EQ(stepper->value(), 99.95);
}

TEST_F(Stepper, ReturnDoesNothingWhileNoWindowMonitorsItsKeys)
{
    StepperWithTextFieldView* stepper = ShowStepper(5);
    Focus(stepper->textField());
    calls.clear();
    PressKey(stepper->textField(), Qt::Key_Return);
    // With no window monitor started and no own window keys, Return produces no report and leaves
    // the focus in the field.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(stepper->textField()->hasFocus());
}

TEST_F(Stepper, WithOwnWindowKeysReturnAndEscapeActWithoutAWindowMonitor)
{
    StepperWithTextFieldView* stepper = ShowStepper(5);
    stepper->setOwnWindowKeys(true);
    Focus(stepper->textField());
    calls.clear();
    PressKey(stepper->textField(), Qt::Key_Return);
    // With its own window keys, Return in the field reports enter, then the end of editing, then
    // exit, in that order.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "editing done", "exit"}));
    calls.clear();
    PressKey(window.data(), Qt::Key_Escape);
    // Escape sent to the window is reported later, not during PressKey, so the test pumps until a
    // report arrives.
    EXPECT_TRUE(PumpUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"exit"}));

    // Still only the keys of its own window.
    auto* elsewhere = new QLineEdit;
    elsewhere->setWindowTitle(QStringLiteral("Elsewhere"));
    WindowRef second = View::ShowWindow(elsewhere, titled | closable);
    ASSERT_TRUE(PumpUntil([&] { return second->isActiveWindow(); }));
    calls.clear();
    PressKey(elsewhere, Qt::Key_Return);
    PressKey(elsewhere, Qt::Key_Escape);
    // The 20 ms pump gives any report that would come late a chance to arrive before the log is
    // checked.
    Pump(20ms);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Stepper, ReturnReportsEnterThenLeavesTheFieldAndReportsExit)
{
    StepperWithTextFieldView* stepper = ShowStepper(5);
    Focus(stepper->textField());
    StartSharedMonitor();
    calls.clear();
    PressKey(stepper->textField(), Qt::Key_Return);
    // Same order as with own window keys, but here it is driven through the shared monitor.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "editing done", "exit"}));
    EXPECT_FALSE(stepper->textField()->hasFocus());
    // Both the widget's own focus and the stepper's record of it must have been cleared.
    EXPECT_FALSE(stepper->isTextFieldFocused());
}

TEST_F(Stepper, ReturnWhileAMessageBoxIsShownAnswersItAndReportsNoExit)
{
    StepperWithTextFieldView* stepper = ShowStepper(5);
    Focus(stepper->textField());
    StartSharedMonitor();
    MsgBoxState::shown = true;
    calls.clear();
    PressKey(stepper->textField(), Qt::Key_Return);
    // While a message box is marked as shown, Return reports only enter: there is no end of
    // editing and no exit.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter"}));
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil()) << "the message box's Return stops the key monitor";
    ASSERT_TRUE(PumpUntil([] { return ZuvoMsgBoxUI::result != -1; }));
    // The message box ends with result 1 and is no longer marked as shown.
    EXPECT_EQ(ZuvoMsgBoxUI::result, 1);
    EXPECT_FALSE(MsgBoxState::shown);
}

TEST_F(Stepper, EscapeInTheFieldFirstRestoresTheTextThenLeaves)
{
    StepperWithTextFieldView* stepper = ShowStepper(42);
    Focus(stepper->textField());
    stepper->textField()->selectAll();
    PressKey(stepper->textField(), Qt::Key_Backspace);
    EXPECT_EQ(stepper->textField()->text(), QString());
    // An empty field keeps the last value, 42.
    EXPECT_EQ(stepper->value(), 42);
    calls.clear();

    PressKey(stepper->textField(), Qt::Key_Escape);
    // The first Escape only puts back the text of the current value. Focus, the window and the log
    // are all untouched.
    EXPECT_EQ(stepper->textField()->text(), QStringLiteral("42"));
    EXPECT_TRUE(stepper->textField()->hasFocus());
    EXPECT_TRUE(window->isVisible()) << "Escape in the field does not close the window";
    EXPECT_TRUE(calls.empty());

    PressKey(stepper->textField(), Qt::Key_Escape);
    EXPECT_FALSE(stepper->textField()->hasFocus());
    // The second Escape leaves the field and reports the end of editing and exit.
    EXPECT_EQ(calls, (std::vector<std::string>{"editing done", "exit"}));

    // The next Return reports only enter; the one after that exits again.
    StartSharedMonitor();
    calls.clear();
    PressKey(window.data(), Qt::Key_Return);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter"}));
    PressKey(window.data(), Qt::Key_Return);
    // The log is not cleared between the two presses. The second press therefore appends enter and
    // exit after the first press's enter.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "enter", "exit"}));
}

TEST_F(Stepper, EscapeWithTheWindowMonitorReportsExitAndCancelsAfterTheKey)
{
    StepperWithTextFieldView* stepper = ShowStepper(5);
    Focus(stepper->textField());
    // Preset to 1 so that the later wait for 0 can tell when the Escape handling has finished.
    ZuvoMsgBoxUI::result = 1;
    bool windowClosed = false;
    // A single handler is given. The test expects it to run during the Escape key press itself.
    KeyEventMonitor::shared().startMonitoring([&] { windowClosed = true; });
    calls.clear();
    PressKey(stepper->textField(), Qt::Key_Escape);
    EXPECT_TRUE(windowClosed) << "the window's own Escape ran";
    EXPECT_TRUE(calls.empty()) << "exit waits until the key has been handled";
    ASSERT_TRUE(PumpUntil([&] { return ZuvoMsgBoxUI::result == 0; }));
    // Exit is reported only after result has become 0, which is later than the key press.
    EXPECT_EQ(calls, (std::vector<std::string>{"exit"}));
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil());
    // With no window monitoring keys, Return and Escape do nothing here.
    calls.clear();
    PressKey(window.data(), Qt::Key_Return);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Stepper, LeftAndRightSwapTheMessageBoxSelectionAndStillMoveTheCaret)
{
    StepperWithTextFieldView* stepper = ShowStepper(123);
    Focus(stepper->textField());
    // The caret starts after the last digit of "123", at position 3.
    stepper->textField()->setCursorPosition(3);
    PressKey(stepper->textField(), Qt::Key_Left);
    EXPECT_EQ(stepper->textField()->cursorPosition(), 2);
    // Left moves the caret to 2 and, once events are pumped, selects the message box's secondary
    // choice.
    ASSERT_TRUE(PumpUntil([] { return ZuvoMsgBoxUI::selection.secondarySelected; }));
    PressKey(stepper->textField(), Qt::Key_Right);
    EXPECT_EQ(stepper->textField()->cursorPosition(), 3);
    // Right moves the caret back to 3 and selects the primary choice.
    ASSERT_TRUE(PumpUntil([] { return ZuvoMsgBoxUI::selection.primarySelected; }));
}

TEST_F(Stepper, KeysTypedInAnotherWindowAreNotItsOwn)
{
    StepperWithTextFieldView* stepper = ShowStepper(50);
    Focus(stepper->textField());
    StartSharedMonitor();

    auto* elsewhere = new QLineEdit;
    elsewhere->setWindowTitle(QStringLiteral("Elsewhere"));
    WindowRef second = View::ShowWindow(elsewhere, titled | closable);
    ASSERT_TRUE(PumpUntil([&] { return second->isActiveWindow(); }));
    calls.clear();
    // None of these keys, pressed while the second window is active, may reach the stepper.
    for (int key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Left, Qt::Key_Escape})
        PressKey(elsewhere, key);
    Pump(20ms);
    EXPECT_TRUE(calls.empty());
    // Up in the other window left the value at 50.
    EXPECT_EQ(stepper->value(), 50);
    EXPECT_TRUE(ZuvoMsgBoxUI::selection.primarySelected) << "the message box selection moved";
}

TEST_F(Stepper, ItWatchesKeysOnlyWhileOnScreen)
{
    StepperWithTextFieldView* stepper = ShowStepper(5);
    EXPECT_TRUE(stepper->isMonitoringKeys());
    window->close();
    // Closing the window turns key watching off by the time close returns.
    EXPECT_FALSE(stepper->isMonitoringKeys());
}

} // namespace
