// Program windows on the offscreen platform: display, the registry, Escape,
// and the modal loops of dialogs and of message boxes on top of them.
#include "platform/CustomZuvoWindow.h"
#include "platform/MsgBoxState.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "platform/WindowPlacement.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// A window content: a title, a fixed size, and a field that takes the focus.
QWidget* Content(const QString& title, QSize size = QSize(240, 120), bool withField = false)
{
    auto* content = new QWidget;
    content->setWindowTitle(title);
    content->setFixedSize(size);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(title));
    if (withField) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("field"));
        layout->addWidget(field);
    }
    return content;
}

// Runs the deletions that wait for the event loop: the test body runs outside
// any loop, where Qt leaves them pending.
bool DeletedLater(const QPointer<CustomZuvoWindow>& window)
{
    // A null receiver runs the pending deferred deletes of every object; the QPointer turns null
    // only if the window was really destroyed, so a true result proves deleteLater ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}

CustomZuvoWindow* Shown(const QString& title)
{
    // Yields null when no shown window has this title, or when it is not a CustomZuvoWindow, which
    // is how tests check that a window is gone.
    return qobject_cast<CustomZuvoWindow*>(FindWindow(title));
}

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts each test from an empty registry, and Pump lets the closings and deletions left
        // by the last test run before anything is counted.
        WindowManager::shared().closeAllWindows();
        Pump();
        keyMonitorClosed = 0;
        // Each stop of the key monitor goes through this hook, so the counter shows whether a
        // close path stopped it; tests compare it before and after a close.
        View::SetKeyMonitorClose([this] { ++keyMonitorClosed; });
        // Reset so a test can set the flag itself and then see whether a close cleared it.
        MsgBoxState::shown = false;
        // A modal loop that nothing ends would hang the suite; end it and
        // let the test fail instead.
        watchdog.setSingleShot(true);
        // The handler captures nothing, so it cannot reach fixture state; closing every window
        // also ends any modal loop waiting on one.
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "a window was still open after 10 s";
            WindowManager::shared().closeAllWindows();
        });
        watchdog.start(10000);
    }
    void TearDown() override
    {
        watchdog.stop();
        // Drops the hook, whose lambda captures this, before the fixture is destroyed, so a later
        // close cannot call into a dead object.
        View::SetKeyMonitorClose({});
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    int keyMonitorClosed = 0;
    QTimer watchdog;
};

TEST_F(Windows, ShowWindowHostsTheContentInATopLevelProgramWindow)
{
    QWidget* content = Content(QStringLiteral("Modeless"), QSize(300, 160));
    // The registry count is read before showing, so the +1 below proves that showing lists the
    // window.
    const int before = WindowManager::shared().windowCount();
    WindowRef window = View::ShowWindow(content);
    ASSERT_NE(window, nullptr);

    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Modeless"));
    EXPECT_EQ(window->styleMask(), DefaultStyleMask);
    EXPECT_EQ(window->size(), QSize(300, 160)); // the content's size
    // The content is reparented into the program window, and hostingWindow finds that same window
    // from the content.
    EXPECT_EQ(content->window(), window.data());
    EXPECT_EQ(View::hostingWindow(content), window.data());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_EQ(WindowManager::shared().windowCount(), before + 1);
    // Activation arrives through the event loop, so it is polled rather than checked at once.
    EXPECT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == window.data(); }));
}

TEST_F(Windows, AClosedWindowStaysValidUntilTheRegistryLetsGo)
{
    // A QPointer, unlike a raw pointer, turns null if the window is deleted, so the asserts below
    // can tell a hidden window from a destroyed one.
    QPointer<CustomZuvoWindow> window = View::ShowWindow(Content(QStringLiteral("Kept"))).data();
    ASSERT_NE(window, nullptr);
    window->close();
    // Gives the event loop time to run any deferred deletion a close might post; the window must
    // still exist afterwards.
    Pump(20ms);
    ASSERT_NE(window, nullptr) << "closing must not delete the window";
    EXPECT_FALSE(window->isVisible());

    // Only leaving the registry releases the window, and that deletion is deferred, hence
    // DeletedLater.
    WindowManager::shared().closeAllWindows();
    EXPECT_TRUE(DeletedLater(window));
}

TEST_F(Windows, HostingWindowIsEmptyBeforeShowingAndOnceTheWindowIsGone)
{
    QWidget* content = Content(QStringLiteral("Hosted"));
    EXPECT_EQ(View::hostingWindow(content), nullptr);
    // A null content is accepted and simply has no window.
    EXPECT_EQ(View::hostingWindow(nullptr), nullptr);
    View::ShowWindow(content);
    // A model that outlives the view holds the handle, not the content.
    const QPointer<CustomZuvoWindow> handle = View::hostingWindow(content);
    ASSERT_NE(handle, nullptr);
    WindowManager::shared().closeAllWindows();
    EXPECT_TRUE(DeletedLater(handle));
}

TEST_F(Windows, ANullContentShowsNothing)
{
    const int before = WindowManager::shared().windowCount();
    EXPECT_EQ(View::ShowWindow(nullptr), nullptr);
    // The modal call on null must return without starting a loop, or the test would hang until the
    // watchdog fires.
    View::ShowWindowDialog(nullptr, DefaultStyleMask); // returns at once
    EXPECT_EQ(WindowManager::shared().windowCount(), before);
}

TEST_F(Windows, EscapeClosesAnyProgramWindowWhereverTheFocusIs)
{
    QWidget* content = Content(QStringLiteral("Escapable"), QSize(240, 120), true);
    WindowRef window = View::ShowWindow(content, titled | closable);
    auto* field = content->findChild<QLineEdit*>(QStringLiteral("field"));
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == window.data(); }));
    // With the focus in a child field, the Escape below goes to the field, not the window; the
    // window still closes, so the key is caught wherever the focus is.
    field->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return field->hasFocus(); }));
    PressKey(field, Qt::Key_A);
    EXPECT_EQ(field->text(), QStringLiteral("a")); // other keys reach the content
    EXPECT_TRUE(window->isVisible());
    PressKey(field, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Windows, ABorderlessWindowTakesKeysAndClosesOnEscape)
{
    // A style mask of 0 means no title bar: the window is frameless but must still take focus and
    // keys.
    WindowRef window = View::ShowWindow(Content(QStringLiteral("Borderless")), 0);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == window.data(); }));
    PressKey(window.data(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// How a modal window can be made to close.
struct CloseWay {
    std::string name;
    std::function<void(CustomZuvoWindow*)> close;
};

class DialogCloses : public Windows, public ::testing::WithParamInterface<CloseWay> {};

// The handler runs while ShowWindowDialog below is still blocked in the dialog's modal loop; it
// checks that the dialog is application-modal and active, then closes it by the way under test,
// and only then may the call return.
TEST_P(DialogCloses, EndsTheModalLoopAndLetsTheOpenerReturn)
{
    bool closedByTest = false;
    int keyMonitorClosedAtClose = -1;
    WhenWindowShown(QStringLiteral("Dialog"), [&](QWidget* shown) {
        auto* window = qobject_cast<CustomZuvoWindow*>(shown);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(QGuiApplication::modalWindow(), window->windowHandle());
        // Set just before closing, so the check after the loop proves the dialog's close path
        // cleared it.
        MsgBoxState::shown = true;
        ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == window; }));
        // Snapshot taken inside the loop, just before closing, so the later greater-than shows the
        // close itself stopped the key monitor.
        keyMonitorClosedAtClose = keyMonitorClosed;
        closedByTest = true;
        GetParam().close(window);
    });
    const int before = WindowManager::shared().windowCount();
    View::ShowWindowDialog(Content(QStringLiteral("Dialog")), titled | closable | fullSizeContentView);

    ASSERT_TRUE(closedByTest) << "the dialog returned before it was closed";
    EXPECT_EQ(Shown(QStringLiteral("Dialog")), nullptr);
    // Its will-close handler stopped the key monitor and cleared the flag.
    EXPECT_GT(keyMonitorClosed, keyMonitorClosedAtClose);
    EXPECT_FALSE(MsgBoxState::shown);
    // closeAllWindows also empties the registry, so the count of two listings holds only for the
    // other ways.
    if (GetParam().name != "closeAllWindows") {
        EXPECT_EQ(WindowManager::shared().windowCount(), before + 2); // listed on showing and on closing
    }
}

// Each CloseWay is one way to end the same dialog; the lambda at the end turns its name into the
// test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    Ways, DialogCloses,
    ::testing::Values(CloseWay{"Escape", [](CustomZuvoWindow* w) { PressKey(w, Qt::Key_Escape); }},
                      // What the title bar's close button does.
                      CloseWay{"closeButton", [](CustomZuvoWindow* w) { w->windowHandle()->close(); }},
                      CloseWay{"closeAllWindows", [](CustomZuvoWindow*) { WindowManager::shared().closeAllWindows(); }},
                      CloseWay{"CloseModalWindow", [](CustomZuvoWindow*) { View::CloseModalWindow(); }},
                      CloseWay{"CloseKeyWindow", [](CustomZuvoWindow*) { View::CloseKeyWindow(); }},
                      // The content closing its own window.
                      CloseWay{"content", [](CustomZuvoWindow* w) {
                                   // The label's parent is the content widget, and hostingWindow
                                   // maps it back to its window, as content code that knows only
                                   // itself would do.
                                   View::hostingWindow(w->findChild<QLabel*>()->parentWidget())->close();
                               }}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(Windows, AMessageBoxNestsOverADialogAndTheyUnwindInnermostFirst)
{
    // Each step appends to this list, so the expected list at the end pins the order in which the
    // nested loops unwind.
    std::vector<std::string> events;
    WhenWindowShown(QStringLiteral("Dialog"), [&](QWidget*) {
        WhenWindowShown(QStringLiteral("Message"), [&](QWidget* box) {
            // The dialog stays open under the box.
            EXPECT_NE(Shown(QStringLiteral("Dialog")), nullptr);
            EXPECT_EQ(QGuiApplication::modalWindow(), box->windowHandle());
            PressKey(box, Qt::Key_Escape);
        });
        // The message box opens its own modal loop inside the dialog's handler; this call returns
        // only after the box's Escape handler closes it.
        View::ShowWindowDialog(Content(QStringLiteral("Message")), titled, true, false, true, /*msgBox*/ true);
        events.push_back("message box returned");
        // Control is back in the dialog's loop, and the dialog still runs.
        EXPECT_NE(Shown(QStringLiteral("Dialog")), nullptr);
        EXPECT_EQ(QGuiApplication::modalWindow(), Shown(QStringLiteral("Dialog"))->windowHandle());
        // A second handler for the same title closes the dialog, so it is closed only after the
        // message box has returned.
        WhenWindowShown(QStringLiteral("Dialog"), [&](QWidget* dialog) {
            events.push_back("dialog closing");
            PressKey(dialog, Qt::Key_Escape);
        });
    });
    View::ShowWindowDialog(Content(QStringLiteral("Dialog")), titled | closable);
    events.push_back("dialog returned");
    EXPECT_EQ(events, (std::vector<std::string>{"message box returned", "dialog closing", "dialog returned"}));
}

TEST_F(Windows, CloseAllWindowsEndsNestedLoopsInnermostFirst)
{
    std::vector<std::string> events;
    WhenWindowShown(QStringLiteral("Dialog"), [&](QWidget*) {
        // One closeAllWindows from inside the innermost loop must end both loops; the order of
        // events shows the box's call returns before the dialog's.
        WhenWindowShown(QStringLiteral("Message"), [&](QWidget*) { WindowManager::shared().closeAllWindows(); });
        View::ShowWindowDialog(Content(QStringLiteral("Message")), titled, true, false, true, true);
        events.push_back("message box returned");
    });
    View::ShowWindowDialog(Content(QStringLiteral("Dialog")), titled | closable);
    events.push_back("dialog returned");
    EXPECT_EQ(events, (std::vector<std::string>{"message box returned", "dialog returned"}));
    EXPECT_EQ(Shown(QStringLiteral("Dialog")), nullptr);
    EXPECT_EQ(Shown(QStringLiteral("Message")), nullptr);
}

TEST_F(Windows, ADialogOpenedFromADialogClosesTheFirstOne)
{
    std::vector<std::string> events;
    WhenWindowShown(QStringLiteral("First"), [&](QWidget*) {
        WhenWindowShown(QStringLiteral("Second"), [&](QWidget* second) {
            // Showing a second dialog closes the one already running, yet the first call still
            // returns last, because the calls are nested on the stack.
            EXPECT_EQ(Shown(QStringLiteral("First")), nullptr) << "the running dialog must close first";
            PressKey(second, Qt::Key_Escape);
        });
        View::ShowWindowDialog(Content(QStringLiteral("Second")), titled);
        events.push_back("second returned");
    });
    View::ShowWindowDialog(Content(QStringLiteral("First")), titled);
    events.push_back("first returned");
    EXPECT_EQ(events, (std::vector<std::string>{"second returned", "first returned"}));
}

TEST_F(Windows, TheCloseOperationsStopTheKeyMonitorEvenWithNothingToClose)
{
    // Each close operation is called with no window open; it must still bump the monitor counter
    // by exactly one and clear the message-box flag.
    for (auto close : {&View::CloseModalWindow, &View::CloseWindow, &View::CloseKeyWindow}) {
        MsgBoxState::shown = true;
        const int before = keyMonitorClosed;
        close();
        EXPECT_EQ(keyMonitorClosed, before + 1);
        EXPECT_FALSE(MsgBoxState::shown);
    }
}

TEST_F(Windows, CloseAllWindowsWithAnEmptyRegistryDoesNothing)
{
    WindowManager::shared().closeAllWindows();
    // A second call on the empty registry must change nothing and must not fail.
    EXPECT_EQ(WindowManager::shared().windowCount(), 0);
    WindowManager::shared().closeAllWindows();
    EXPECT_EQ(WindowManager::shared().windowCount(), 0);
}

TEST_F(Windows, CloseAllWindowsClosesEveryListedWindowOnce)
{
    int closings = 0;
    WindowRef a = View::ShowWindow(Content(QStringLiteral("A")));
    WindowRef b = View::ShowWindow(Content(QStringLiteral("B")));
    // Listing the same window twice must still give only one willClose for it; two windows give a
    // total of 2.
    WindowManager::shared().addWindow(a); // listed twice
    for (const WindowRef& w : {a, b})
        QObject::connect(w.data(), &CustomZuvoWindow::willClose, [&] { ++closings; });
    WindowManager::shared().closeAllWindows();
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(closings, 2);
    EXPECT_EQ(WindowManager::shared().windowCount(), 0);
    // The registry is empty after the first call, so a second call closes nothing more.
    WindowManager::shared().closeAllWindows();
    EXPECT_EQ(closings, 2);
}

// Run once borderless (0), once titled only, and once with the default mask.
class Centred : public Windows, public ::testing::WithParamInterface<StyleMask> {};

TEST_P(Centred, TheWholeFrameSitsInTheMiddleOfTheScreen)
{
    WindowRef window = View::ShowWindow(Content(QStringLiteral("Centred"), QSize(300, 200)), GetParam());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    // The frame of a titled window is known only after the window system has placed it, so events
    // are pumped before the frame is measured.
    Pump();
    // A titled window's frame is larger than its content, and only known
    // once the window is shown.
    if (GetParam() & titled) {
        ASSERT_NE(window->frameGeometry().size(), window->size());
    }
    const QRectF area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRectF centres are exact: a 300-wide QRect at x 0 has the integer centre 149, its QRectF
    // centre is 150, so integer centres could be off by one.
    EXPECT_EQ(QRectF(window->frameGeometry()).center(), area.center());

    // Centring is over once the window is up: resizing or moving it moves
    // nothing else.
    window->move(30, 40);
    window->resize(window->size() + QSize(40, 20));
    Pump();
    // The move is kept after the resize, so centring ran once at showing and does not run again on
    // later geometry changes.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(30, 40));
}

INSTANTIATE_TEST_SUITE_P(Styles, Centred, ::testing::Values(StyleMask(0), StyleMask(titled), DefaultStyleMask));

TEST_F(Windows, CenterInWindowCentresOnTheOtherWindowOrElseOnTheScreen)
{
    QWidget host;
    host.setWindowFlag(Qt::FramelessWindowHint);
    host.setGeometry(40, 60, 500, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // A borderless window, so its frame equals its content size and the expected rectangle is easy
    // to compute.
    WindowRef window = View::ShowWindow(Content(QStringLiteral("Search"), QSize(200, 100)), 0, false);

    WindowPlacement::CenterInWindow(window.data(), host.windowHandle());
    // The host's centre is (40 + 250, 60 + 150) = (290, 210); a 200 by 100 window centred there
    // starts at (290 - 100, 210 - 50) = (190, 160).
    EXPECT_EQ(window->frameGeometry(), QRect(190, 160, 200, 100));

    WindowPlacement::CenterInWindow(window.data(), nullptr);
    // With no host window, the primary screen's available area is used instead.
    EXPECT_EQ(window->frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
}

struct MousePlacement {
    // Y counts up from the bottom of the primary screen, so each y is turned into Qt's downward
    // coordinates as bottom - y.
    QPoint mouseUp; // upward coordinates
    QPoint originUp;
};

class PlacedAtMouse : public Windows, public ::testing::WithParamInterface<MousePlacement> {};

TEST_P(PlacedAtMouse, TheHarveyOptionPutsTheWindowBesideTheMouse)
{
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const int bottom = primary.top() + primary.height();
    // bottom is one past the last row of the screen, so an upward y of 250 becomes bottom - 250 in
    // Qt coordinates.
    QCursor::setPos(GetParam().mouseUp.x(), bottom - GetParam().mouseUp.y());
    ASSERT_EQ(QCursor::pos(), QPoint(GetParam().mouseUp.x(), bottom - GetParam().mouseUp.y()));

    // Shown borderless, so the frame is exactly the 200 by 100 content.
    WindowRef window = View::ShowWindow(Content(QStringLiteral("Harvey"), QSize(200, 100)), 0, false, true, true);
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(frame.left(), GetParam().originUp.x());
    // top + height is the row just below the frame, so bottom minus it gives the lower-left
    // corner's upward y.
    EXPECT_EQ(bottom - (frame.top() + frame.height()), GetParam().originUp.y()); // lower-left corner, upwards
    EXPECT_EQ(frame.size(), QSize(200, 100));
}

// Each row gives a mouse position and the lower-left corner the window must get, both upward; the
// pairs show the window sits 100 points off the mouse on each axis, towards different sides.
INSTANTIATE_TEST_SUITE_P(Table, PlacedAtMouse,
                         ::testing::Values(MousePlacement{{600, 250}, {700, 150}},
                                           MousePlacement{{601, 249}, {501, 349}},
                                           MousePlacement{{50, 700}, {150, 600}}));

TEST_F(Windows, AModalDialogCanBePlacedAtTheMouse)
{
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const int bottom = primary.top() + primary.height();
    // Same mouse position as the second table row, so the modal dialog must land at the same
    // origin, (501, 349) upward.
    QCursor::setPos(601, bottom - 249);
    QRect frame;
    WhenWindowShown(QStringLiteral("Panel"), [&](QWidget* w) {
        // The frame is read inside the modal loop, while the window exists; closing it lets
        // ShowWindowDialog return.
        frame = w->frameGeometry();
        w->close();
    });
    View::ShowWindowDialog(Content(QStringLiteral("Panel"), QSize(200, 100)), fullSizeContentView | closable, false,
                           /*harvey*/ true);
    EXPECT_EQ(frame.left(), 501);
    // QRect::bottom() is top + height - 1, so bottom - bottom() - 1 equals bottom - (top +
    // height), the upward y of the lower edge.
    EXPECT_EQ(bottom - frame.bottom() - 1, 349);
}

class Dragging : public Windows, public ::testing::WithParamInterface<bool> {};

TEST_P(Dragging, TheBackgroundMovesTheWindowOnlyWhenMovable)
{
    const bool movable = GetParam();
    WindowRef window = View::ShowWindow(Content(QStringLiteral("Drag")), 0, true, movable);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    const QPoint before = window->pos();
    QLabel* background = window->findChild<QLabel*>(); // a label leaves the mouse to the window
    const QPoint grab = background->rect().center();
    QTest::mousePress(background, Qt::LeftButton, Qt::NoModifier, grab);
    // The move is built by hand so it carries the held left button in its buttons, the way a drag
    // looks to the window.
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(30, 20)), background->mapToGlobal(QPointF(grab + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(background, &move);
    QTest::mouseRelease(background, Qt::LeftButton, Qt::NoModifier, grab + QPoint(30, 20));
    // A drag of (30, 20) on the background moves the window by the same amount only when it was
    // shown movable; otherwise the position is unchanged.
    EXPECT_EQ(window->pos(), movable ? before + QPoint(30, 20) : before);
}

INSTANTIATE_TEST_SUITE_P(Movable, Dragging, ::testing::Bool());

TEST_F(Windows, ProgramWindowsNeverQuitTheProgram)
{
    WindowRef window = View::ShowWindow(Content(QStringLiteral("Tool")));
    // Closing the last program window must not end the application, and closing must not delete
    // the window, which stays until the registry lets it go.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(window->testAttribute(Qt::WA_DeleteOnClose));
}

} // namespace
