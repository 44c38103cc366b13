#pragma once

#include <QtGlobal>

#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;
class QWindow;

namespace zuvo {

// What a monitor decides about an event: let the program have it, or filter
// it out so that no window and no shortcut of the program sees it.
enum class MonitorResult { Pass, Swallow };

// A key press, shown to the key-down monitors once, the first time the
// application sees it. That can be the shortcut check that precedes the press
// (type ShortcutOverride), so that monitors act before the program's own
// shortcuts; the press that follows gets the same decision without asking the
// monitors again. Pressing a modifier key alone is no key press.
struct KeyDownEvent {
    const QKeyEvent& event;
    QWindow* window = nullptr;         // the top-level window the key was sent to
    QWidget* firstResponder = nullptr; // the widget with the keyboard focus in that window
};

// A scroll-wheel event, shown to the scroll-wheel monitors once, however many
// widgets it then travels through.
struct ScrollWheelEvent {
    const QWheelEvent& event;
    QWindow* window = nullptr; // the top-level window the event belongs to
};

// A press of the left mouse button, shown to the left-mouse-down monitors
// once, however many widgets it then travels through. Swallowing it also
// swallows the release that ends it.
struct MouseDownEvent {
    const QMouseEvent& event;
    QWindow* window = nullptr; // the top-level window the press was made in
};

// Where a monitor runs among the others. The window key monitor of the tool
// windows runs early, so that a window on screen has its Escape, Return and
// arrow keys before any other monitor (the shortcuts among them) sees them.
enum class MonitorRank { Early, Normal };

// The application's local event monitors: one event filter on the application
// object, installed once, in front of every window of the process. Monitors
// run by rank, those of one rank in the order they were added; once one
// swallows an event, the later ones do not see it. Everything here belongs to
// the main thread.
class EventMonitor {
public:
    using KeyDownHandler = std::function<MonitorResult(const KeyDownEvent&)>;
    using ScrollWheelHandler = std::function<MonitorResult(const ScrollWheelEvent&)>;
    using MouseDownHandler = std::function<MonitorResult(const MouseDownEvent&)>;

    // Identifies an added monitor; an empty handle identifies none.
    class Handle {
    public:
        Handle() = default;
        bool isValid() const { return id != 0; }
        friend bool operator==(Handle a, Handle b) { return a.id == b.id; }

    private:
        friend class EventMonitor;
        explicit Handle(quint64 id) : id(id) {}
        quint64 id = 0;
    };

    EventMonitor() = delete;

    static Handle AddLocalKeyDownMonitor(KeyDownHandler handler, MonitorRank rank = MonitorRank::Normal);
    static Handle AddLocalScrollWheelMonitor(ScrollWheelHandler handler);
    static Handle AddLocalLeftMouseDownMonitor(MouseDownHandler handler);
    // Removes the monitor and empties the handle. A monitor removed while an
    // event is being shown to the monitors does not see that event any more.
    // An empty or already removed handle changes nothing.
    static void RemoveMonitor(Handle& handle);

    // Puts the filter on the application object when it is not there yet.
    // Adding a monitor does this too; there is never more than one filter.
    static void Install();
    static bool IsInstalled();
    static int MonitorCount();
};

} // namespace zuvo
