// The window key monitor: Escape, Return and the arrows of the window that
// started it last, on a real window of the offscreen platform.
#include "platform/EventMonitor.h"
#include "platform/MsgBoxState.h"
#include "platform/KeyEventMonitor.h"
#include "platform/View.h"
#include "TestSupport.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// A window that counts the keys (Shift aside) that reach it.
class KeyWindow : public QWidget {
public:
    // Shows, activates and focuses the window so PressKey events reach it. EXPECT is used because
    // gtest's ASSERT cannot be used in a constructor.
    KeyWindow()
    {
        setWindowTitle(QStringLiteral("Tool window"));
        setFocusPolicy(Qt::StrongFocus);
        resize(200, 120);
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        setFocus();
    }
    // Reading received[key] with operator[] inserts a zero entry, so tests that compare the whole
    // map must not read keys they never sent.
    std::map<int, int> received;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Shift)
            ++received[event->key()];
        event->accept();
    }
};

class WindowKeyMonitor : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The monitor is a shared singleton that outlives each test. Closing it here, then
        // checking that no event monitor remains, keeps one test's monitor from catching the next
        // test's keys.
        KeyEventMonitor::shared().close();
        EXPECT_EQ(EventMonitor::MonitorCount(), 0);
    }

    // Counts the runs of each named action.
    KeyEventMonitor::Action counter(const std::string& name)
    {
        // name is captured by copy because the action runs after counter() has returned.
        return [this, name] { ++runs[name]; };
    }

    // Each test gets a fresh window that is already active and focused when its body starts.
    KeyWindow window;
    std::map<std::string, int> runs;
};

TEST_F(WindowKeyMonitor, EscapeRunsTheCloseActionOnceAndStopsTheMonitor)
{
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    monitor.startMonitoring(counter("close"));
    // check_if_nil is true while a monitor is installed and false once it has stopped.
    EXPECT_TRUE(monitor.check_if_nil());
    EXPECT_EQ(EventMonitor::MonitorCount(), 1);

    PressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(runs["close"], 1);
    // Escape was handled by the monitor and never reached the window.
    EXPECT_EQ(window.received[Qt::Key_Escape], 0);
    EXPECT_FALSE(monitor.check_if_nil());
    EXPECT_EQ(EventMonitor::MonitorCount(), 0);

    // No longer monitored: the next Escape reaches the window.
    PressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(runs["close"], 1);
    EXPECT_EQ(window.received[Qt::Key_Escape], 1);
}

TEST_F(WindowKeyMonitor, EscapeIgnoresTheModifiersHeld)
{
    KeyEventMonitor::shared().startMonitoring(counter("close"));
    PressKey(&window, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(runs["close"], 1);
    EXPECT_EQ(window.received[Qt::Key_Escape], 0);
}

TEST_F(WindowKeyMonitor, ReturnAndTheArrowsAreSwallowedOnlyWithAnAction)
{
    // Actions are given in the order close, Return, left arrow, right arrow. Up and Down have no
    // slot and so pass through.
    KeyEventMonitor::shared().startMonitoring(counter("close"), counter("enter"), counter("left"), counter("right"));
    PressKey(&window, Qt::Key_Return);
    PressKey(&window, Qt::Key_Left);
    PressKey(&window, Qt::Key_Right, Qt::ShiftModifier);
    PressKey(&window, Qt::Key_Up);
    PressKey(&window, Qt::Key_Down);
    PressKey(&window, Qt::Key_Enter, Qt::KeypadModifier); // keypad Enter is not Return
    PressKey(&window, Qt::Key_A);
    EXPECT_EQ(runs, (std::map<std::string, int>{{"enter", 1}, {"left", 1}, {"right", 1}}));
    // Keypad Enter arrives as Qt::Key_Enter, not Key_Return, so the Return action ignores it and
    // the window receives it.
    EXPECT_EQ(window.received, (std::map<int, int>{{Qt::Key_Up, 1}, {Qt::Key_Down, 1}, {Qt::Key_Enter, 1}, {Qt::Key_A, 1}}));
    EXPECT_TRUE(KeyEventMonitor::shared().check_if_nil());
}

TEST_F(WindowKeyMonitor, ReturnWithoutAnActionReachesTheWindowAndWithAnEmptyOneDoesNot)
{
    KeyEventMonitor::shared().startMonitoring(counter("close"));
    PressKey(&window, Qt::Key_Return);
    EXPECT_EQ(window.received[Qt::Key_Return], 1);

    // A second start replaces the first. Even an empty action counts as present, so Return is
    // swallowed and the count stays at 1.
    KeyEventMonitor::shared().startMonitoring(counter("close"), [] {});
    PressKey(&window, Qt::Key_Return);
    EXPECT_EQ(window.received[Qt::Key_Return], 1);
    EXPECT_TRUE(runs.empty());
}

TEST_F(WindowKeyMonitor, TheLastWindowToStartItOwnsTheKeys)
{
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    monitor.startMonitoring(counter("A close"), counter("A enter"));
    monitor.startMonitoring(counter("B close"));
    // Restarting replaces the installed monitor rather than adding a second one.
    EXPECT_EQ(EventMonitor::MonitorCount(), 1);

    PressKey(&window, Qt::Key_Return); // B has no Return action
    EXPECT_EQ(window.received[Qt::Key_Return], 1);
    PressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(runs, (std::map<std::string, int>{{"B close", 1}}));
    EXPECT_EQ(EventMonitor::MonitorCount(), 0);

    // With B's monitor gone, A gets no keys from it either.
    PressKey(&window, Qt::Key_Return);
    PressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(runs, (std::map<std::string, int>{{"B close", 1}}));
    EXPECT_EQ(window.received[Qt::Key_Escape], 1);
}

TEST_F(WindowKeyMonitor, CloseWithoutAMonitorIsHarmless)
{
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    monitor.close();
    EXPECT_FALSE(monitor.check_if_nil());
    monitor.startMonitoring(counter("close"));
    monitor.close();
    monitor.close();
    EXPECT_FALSE(monitor.check_if_nil());
    // The stored actions do not run while no monitor is installed.
    PressKey(&window, Qt::Key_Escape);
    EXPECT_TRUE(runs.empty());
}

TEST_F(WindowKeyMonitor, AMonitorStartedByTheEscapeActionStaysInstalled)
{
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    // Escape in window A opens window B, which starts the monitor for itself.
    monitor.startMonitoring([&] { monitor.startMonitoring(counter("B close")); });
    PressKey(&window, Qt::Key_Escape);
    EXPECT_TRUE(monitor.check_if_nil());
    EXPECT_EQ(EventMonitor::MonitorCount(), 1);
    PressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(runs["B close"], 1);
    EXPECT_FALSE(monitor.check_if_nil());
}

TEST_F(WindowKeyMonitor, AnActionMayCloseTheMonitorItself)
{
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    monitor.startMonitoring(counter("close"), [&] {
        ++runs["enter"];
        // Closing from inside the Return action still swallows the Return key that triggered it.
        monitor.close();
    });
    PressKey(&window, Qt::Key_Return);
    EXPECT_EQ(runs["enter"], 1);
    EXPECT_EQ(window.received[Qt::Key_Return], 0);
    EXPECT_FALSE(monitor.check_if_nil());
}

TEST_F(WindowKeyMonitor, ItRunsBeforeTheOtherKeyMonitors)
{
    std::vector<int> seenByOther;
    EventMonitor::Handle other = EventMonitor::AddLocalKeyDownMonitor([&](const KeyDownEvent& e) {
        seenByOther.push_back(e.event.key());
        return MonitorResult::Pass;
    });
    KeyEventMonitor::shared().startMonitoring(counter("close"), counter("enter"));
    PressKey(&window, Qt::Key_Return);
    PressKey(&window, Qt::Key_B);
    PressKey(&window, Qt::Key_Escape);
    // The other monitor sees only B, because Return and Escape are swallowed before it runs.
    EXPECT_EQ(seenByOther, std::vector<int>{Qt::Key_B});
    EventMonitor::RemoveMonitor(other);
}

TEST_F(WindowKeyMonitor, ClosingAWindowThroughTheViewStopsIt)
{
    KeyEventMonitor::shared().startMonitoring(counter("close"));
    // Setting the flag first makes CloseModalWindow's reset of it observable.
    MsgBoxState::shown = true;
    View::CloseModalWindow();
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil());
    EXPECT_FALSE(MsgBoxState::shown);
    EXPECT_EQ(EventMonitor::MonitorCount(), 0);
}

} // namespace
