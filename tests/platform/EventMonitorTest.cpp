// The application's event monitors: order, swallowing, one sighting per
// event, and removal.
#include "platform/EventMonitor.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// A widget that counts the keys (modifiers apart) and wheel turns it gets,
// and takes none.
class Counting : public QWidget {
public:
    using QWidget::QWidget;
    // Only Shift and Control are counted as modifier presses; every other key press goes to keys.
    int keys = 0;
    int modifierKeys = 0;
    int wheels = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++(event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control ? modifierKeys : keys);
        // Ignored key events travel on to the parent widget, which is why the frame's counts
        // follow the child's.
        event->ignore();
    }
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        event->ignore();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        // Ignored presses also travel on to the frame, so each press is counted by both widgets.
        event->ignore();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        ++releases;
        event->ignore();
    }

public:
    int presses = 0;
    int releases = 0;
};

// A program window: a counting frame around a counting child that has the
// focus, so that every key and wheel turn goes through both.
struct ProgramWindow {
    // The window owns the frame as its central widget, the frame owns the child and the window
    // owns the action, so the raw pointers are freed through their Qt parents.
    QMainWindow window;
    Counting* frame = new Counting;
    Counting* child = new Counting(frame);
    QAction* shortcut = new QAction(&window);
    int shortcutRuns = 0;

    ProgramWindow()
    {
        window.setWindowTitle(QStringLiteral("Program"));
        // The child must be able to take the focus, so that key presses go to it first and then to
        // the frame.
        child->setFocusPolicy(Qt::StrongFocus);
        child->setGeometry(0, 0, 200, 150);
        window.setCentralWidget(frame);
        window.resize(300, 200);
        // A Ctrl+K action on the window; shortcutRuns records whether a key press reached it.
        shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        window.addAction(shortcut);
        QObject::connect(shortcut, &QAction::triggered, [this] { ++shortcutRuns; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        child->setFocus();
        // Waits until the focus has actually arrived before any key is sent.
        EXPECT_TRUE(PumpUntil([this] { return child->hasFocus(); }));
    }
};

class Monitors : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Every kept handle is removed and the total is then checked against zero, so a monitor
        // left installed by a test fails that test. Handles already removed by the test itself are
        // removed again without effect.
        for (auto& handle : handles)
            EventMonitor::RemoveMonitor(handle);
        EXPECT_EQ(EventMonitor::MonitorCount(), 0);
    }

    // Returns a reference into the vector, which a later push_back may move; tests that keep such
    // a reference reserve space first.
    EventMonitor::Handle& keep(EventMonitor::Handle handle)
    {
        handles.push_back(handle);
        return handles.back();
    }

    std::vector<EventMonitor::Handle> handles;
};

TEST_F(Monitors, AKeyMonitorSeesEachPressOnceWithItsWindowAndFirstResponder)
{
    ProgramWindow program;
    std::vector<int> seen;
    QWindow* window = nullptr;
    QWidget* responder = nullptr;
    keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent& e) {
        seen.push_back(e.event.key());
        window = e.window;
        responder = e.firstResponder;
        return MonitorResult::Pass;
    }));
    PressKey(program.child, Qt::Key_A);
    PressKey(program.child, Qt::Key_A); // the same key again is a new press
    PressKey(program.child, Qt::Key_B, Qt::ShiftModifier);

    // Shift alone is no key press.
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_A, Qt::Key_A, Qt::Key_B}));
    // The monitor reports the main window's QWindow and the focused child as the first responder.
    EXPECT_EQ(window, program.window.windowHandle());
    EXPECT_EQ(responder, program.child);
    // Passed on: each press went through the child and on to its parent.
    EXPECT_EQ(program.child->keys, 3);
    EXPECT_EQ(program.frame->keys, 3);
    EXPECT_EQ(program.child->modifierKeys, 1);
}

TEST_F(Monitors, MonitorsRunInOrderAndASwallowedKeyGoesNowhere)
{
    ProgramWindow program;
    std::vector<std::string> calls;
    keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent& e) {
        calls.push_back("first");
        return e.event.key() == Qt::Key_S ? MonitorResult::Swallow : MonitorResult::Pass;
    }));
    keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent&) {
        calls.push_back("second");
        return MonitorResult::Pass;
    }));
    PressKey(program.child, Qt::Key_P);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(program.child->keys, 1);

    calls.clear();
    PressKey(program.child, Qt::Key_S);
    // The first monitor swallowed S, so the second never ran and neither widget's count rose past
    // the one from P.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(program.child->keys, 1);
    EXPECT_EQ(program.frame->keys, 1);
}

TEST_F(Monitors, EarlyMonitorsRunFirstWhenEverTheyWereAdded)
{
    ProgramWindow program;
    std::vector<std::string> calls;
    // name is captured by value because each monitor outlives the call to add; calls is captured
    // by reference and lives through the test.
    auto add = [&](const char* name, MonitorRank rank) {
        keep(EventMonitor::AddLocalKeyDownMonitor(
            [&calls, name](const KeyDownEvent&) {
                calls.push_back(name);
                return MonitorResult::Pass;
            },
            rank));
    };
    add("normal 1", MonitorRank::Normal);
    add("early 1", MonitorRank::Early);
    add("normal 2", MonitorRank::Normal);
    add("early 2", MonitorRank::Early);
    PressKey(program.child, Qt::Key_P);
    // Early monitors run before normal ones whatever order they were added in; within each rank
    // they run in the order added.
    EXPECT_EQ(calls, (std::vector<std::string>{"early 1", "early 2", "normal 1", "normal 2"}));
}

TEST_F(Monitors, ASwallowedKeyNeverRunsTheProgramsShortcut)
{
    ProgramWindow program;
    int seen = 0;
    MonitorResult answer = MonitorResult::Pass;
    keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent& e) {
        if (e.event.key() == Qt::Key_K)
            ++seen;
        return answer;
    }));
    PressKey(program.child, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(seen, 1);
    // The child's key count is 0 after both presses: the passed Ctrl+K went to the shortcut, and
    // the swallowed one reached nobody.
    EXPECT_EQ(program.shortcutRuns, 1); // passed on: the program's shortcut ran

    answer = MonitorResult::Swallow;
    PressKey(program.child, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(program.shortcutRuns, 1);
    EXPECT_EQ(program.child->keys, 0);
}

TEST_F(Monitors, AKeyAWidgetClaimsBeforeTheShortcutsIsSeenOnce)
{
    // A text field claims Control+A for itself at the shortcut check, then
    // gets the press.
    QWidget window;
    auto* field = new QLineEdit(QStringLiteral("some text"), &window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    int seen = 0;
    keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent& e) {
        seen += e.event.key() == Qt::Key_A ? 1 : 0;
        return MonitorResult::Pass;
    }));
    field->deselect();
    PressKey(field, Qt::Key_A, Qt::ControlModifier);
    // The press passes through the field's claim and its delivery, yet the monitor counts it once;
    // the field's select-all shows it was passed on.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(field->selectedText(), QStringLiteral("some text"));
}

TEST_F(Monitors, AMonitorThatRemovesItselfStillSwallowsTheKeyItTook)
{
    ProgramWindow program;
    EventMonitor::Handle* self = nullptr;
    handles.reserve(4);
    // self is set before any key is pressed, so the monitor can remove its own handle through it
    // when it runs.
    self = &keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent&) {
        EventMonitor::RemoveMonitor(*self);
        return MonitorResult::Swallow;
    }));
    PressKey(program.child, Qt::Key_Escape);
    EXPECT_EQ(EventMonitor::MonitorCount(), 0);
    // Removing itself does not undo the swallow: neither widget got the first Escape, and the
    // second Escape reaches the child because no monitor is left.
    EXPECT_EQ(program.child->keys, 0);
    EXPECT_EQ(program.frame->keys, 0);
    PressKey(program.child, Qt::Key_Escape);
    EXPECT_EQ(program.child->keys, 1);
}

TEST_F(Monitors, KeysPostedToAWidgetAreSeenOnce)
{
    ProgramWindow program;
    int seen = 0;
    keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent&) {
        ++seen;
        return MonitorResult::Pass;
    }));
    // As the program sends itself keys: straight to a widget, no shortcut check.
    QCoreApplication::postEvent(program.child, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    QCoreApplication::postEvent(program.child, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    // Posted events arrive only when the queue is pumped; waiting for the frame's count means both
    // presses were fully delivered.
    ASSERT_TRUE(PumpUntil([&] { return program.frame->keys == 2; }));
    EXPECT_EQ(seen, 2);
}

TEST_F(Monitors, ARemovedMonitorSeesNothingMore)
{
    ProgramWindow program;
    int seen = 0;
    EventMonitor::Handle& handle = keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent&) {
        ++seen;
        return MonitorResult::Pass;
    }));
    PressKey(program.child, Qt::Key_A);
    EventMonitor::RemoveMonitor(handle);
    // Removal leaves the handle invalid.
    EXPECT_FALSE(handle.isValid());
    EventMonitor::RemoveMonitor(handle); // harmless
    PressKey(program.child, Qt::Key_A);
    EXPECT_EQ(seen, 1);
}

TEST_F(Monitors, AMonitorCanRemoveAnotherWhileAnEventIsShown)
{
    ProgramWindow program;
    std::vector<std::string> calls;
    EventMonitor::Handle* second = nullptr;
    keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent&) {
        calls.push_back("first");
        // Removes the second monitor before it has run for this event; the monitor added just
        // below is kept, so TearDown removes it too.
        EventMonitor::RemoveMonitor(*second);
        // Added now, it sees the next event, not this one.
        keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent&) {
            calls.push_back("added");
            return MonitorResult::Pass;
        }));
        return MonitorResult::Pass;
    }));
    // Reserving before taking second's address keeps it valid when the first monitor pushes
    // another handle during the press.
    handles.reserve(8); // keep references stable
    second = &keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent&) {
        calls.push_back("second");
        return MonitorResult::Pass;
    }));
    PressKey(program.child, Qt::Key_A);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(Monitors, AThrowingMonitorPassesTheEvent)
{
    ProgramWindow program;
    keep(EventMonitor::AddLocalKeyDownMonitor([](const KeyDownEvent&) -> MonitorResult { throw std::runtime_error("x"); }));
    PressKey(program.child, Qt::Key_A);
    // The exception does not leave the monitor call, and the key is passed on to the child.
    EXPECT_EQ(program.child->keys, 1);
}

TEST_F(Monitors, AWheelMonitorSeesEachTurnOnceWhereverItTravels)
{
    ProgramWindow program;
    std::vector<QPoint> seen;
    QWindow* window = nullptr;
    keep(EventMonitor::AddLocalScrollWheelMonitor([&](const ScrollWheelEvent& e) {
        seen.push_back(e.event.angleDelta());
        window = e.window;
        return MonitorResult::Pass;
    }));
    ScrollWheel(program.child, QPoint(0, 120));
    ScrollWheel(program.child, QPoint(0, 120));
    // Sent straight to a widget by the program itself.
    QWheelEvent direct(QPointF(5, 5), QPointF(program.child->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -240),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(program.child, &direct);

    EXPECT_EQ(seen, (std::vector<QPoint>{{0, 120}, {0, 120}, {0, -240}}));
    EXPECT_EQ(window, program.window.windowHandle());
    EXPECT_EQ(program.child->wheels, 3);
    // The child got all three turns; the two sent by ScrollWheel also reached the frame, yet the
    // monitor saw each turn only once.
    EXPECT_EQ(program.frame->wheels, 2); // the direct one does not travel
}

TEST_F(Monitors, ASwallowedWheelTurnReachesNoWidget)
{
    ProgramWindow program;
    keep(EventMonitor::AddLocalScrollWheelMonitor([](const ScrollWheelEvent&) { return MonitorResult::Swallow; }));
    ScrollWheel(program.child, QPoint(0, 120));
    EXPECT_EQ(program.child->wheels, 0);
    EXPECT_EQ(program.frame->wheels, 0);
}

TEST_F(Monitors, ALeftMouseDownMonitorSeesEachPressOnce)
{
    ProgramWindow program;
    int seen = 0;
    QWindow* window = nullptr;
    keep(EventMonitor::AddLocalLeftMouseDownMonitor([&](const MouseDownEvent& e) {
        ++seen;
        window = e.window;
        return MonitorResult::Pass;
    }));
    Click(program.child);
    Click(program.child);
    // A right-button press is not reported to a left mouse-down monitor.
    QTest::mouseClick(program.child, Qt::RightButton);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(window, program.window.windowHandle());
    // Both travelled on to the frame: the monitor saw them once all the same.
    EXPECT_EQ(program.child->presses, 3);
    EXPECT_EQ(program.frame->presses, 3);
}

TEST_F(Monitors, ASwallowedPressAndItsReleaseReachNoWidget)
{
    ProgramWindow program;
    keep(EventMonitor::AddLocalLeftMouseDownMonitor([](const MouseDownEvent&) { return MonitorResult::Swallow; }));
    Click(program.child);
    EXPECT_EQ(program.child->presses, 0);
    EXPECT_EQ(program.child->releases, 0);
    // Once the monitor is removed, both press and release reach the child again.
    EventMonitor::RemoveMonitor(handles.back());
    Click(program.child);
    EXPECT_EQ(program.child->presses, 1);
    EXPECT_EQ(program.child->releases, 1);
}

TEST_F(Monitors, TheFilterIsInstalledOnce)
{
    ProgramWindow program;
    int seen = 0;
    keep(EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent&) {
        ++seen;
        return MonitorResult::Pass;
    }));
    EventMonitor::Install();
    EventMonitor::Install();
    EXPECT_TRUE(EventMonitor::IsInstalled());
    PressKey(program.child, Qt::Key_A);
    // Installing twice does not make the monitor run twice for one key.
    EXPECT_EQ(seen, 1);
}

TEST_F(Monitors, AnEmptyHandlerAddsNoMonitor)
{
    // An empty handler gives an invalid handle and does not change the count.
    EventMonitor::Handle handle = EventMonitor::AddLocalKeyDownMonitor({});
    EXPECT_FALSE(handle.isValid());
    EXPECT_EQ(EventMonitor::MonitorCount(), 0);
}

} // namespace
