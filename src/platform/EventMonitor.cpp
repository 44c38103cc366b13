#include "platform/EventMonitor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace zuvo {

namespace {

struct Monitor {
    quint64 id = 0;
    MonitorRank rank = MonitorRank::Normal;
    EventMonitor::KeyDownHandler keyDown;
    EventMonitor::ScrollWheelHandler scrollWheel;
    EventMonitor::MouseDownHandler mouseDown;
    bool removed = false;
};

// What tells two sightings of one input event apart from two events: the
// platform hands the same press or wheel turn to the window, then to a widget
// and on to its parents, sometimes as copies.
struct KeySignature {
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 nativeScanCode;
    quint32 nativeVirtualKey;
    QString text;
    bool autoRepeat;
    quint64 timestamp;

    explicit KeySignature(const QKeyEvent& e)
        : key(e.key()), modifiers(e.modifiers()), nativeScanCode(e.nativeScanCode()),
          nativeVirtualKey(e.nativeVirtualKey()), text(e.text()), autoRepeat(e.isAutoRepeat()),
          timestamp(e.timestamp())
    {
    }
    friend bool operator==(const KeySignature&, const KeySignature&) = default;
};

struct WheelSignature {
    QPointF globalPosition;
    QPoint angleDelta;
    QPoint pixelDelta;
    Qt::ScrollPhase phase;
    Qt::MouseEventSource source;
    Qt::KeyboardModifiers modifiers;
    bool inverted;
    quint64 timestamp;

    explicit WheelSignature(const QWheelEvent& e)
        : globalPosition(e.globalPosition()), angleDelta(e.angleDelta()), pixelDelta(e.pixelDelta()),
          phase(e.phase()), source(e.source()), modifiers(e.modifiers()), inverted(e.inverted()),
          timestamp(e.timestamp())
    {
    }
    friend bool operator==(const WheelSignature&, const WheelSignature&) = default;
};

// The last event the monitors were asked about, and where it went.
template <class Signature>
struct Sighting {
    QEvent::Type type = QEvent::None;
    std::optional<Signature> signature;
    QPointer<QObject> receiver;
    MonitorResult decision = MonitorResult::Pass;

    // A delivery starts at a window or at the widget an event is sent to. It
    // goes on from a window to one of its widgets, and from a widget to its
    // parents; anything else is a new event.
    bool continuedBy(const QObject* next, QEvent::Type nextType, const Signature& nextSignature) const
    {
        if (type != nextType || !signature || !(*signature == nextSignature) || !next->isWidgetType())
            return false;
        const QObject* previous = receiver.data();
        if (previous == nullptr)
            return false;
        if (previous->isWindowType())
            return true;
        if (!previous->isWidgetType() || previous == next)
            return false;
        return static_cast<const QWidget*>(next)->isAncestorOf(static_cast<const QWidget*>(previous));
    }
};

struct MouseSignature {
    QPointF globalPosition;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    quint64 timestamp;

    explicit MouseSignature(const QMouseEvent& e)
        : globalPosition(e.globalPosition()), button(e.button()), buttons(e.buttons()), modifiers(e.modifiers()),
          timestamp(e.timestamp())
    {
    }
    friend bool operator==(const MouseSignature&, const MouseSignature&) = default;
};

struct HubState {
    std::vector<std::shared_ptr<Monitor>> monitors;
    quint64 nextId = 1;
    QPointer<QObject> filter;
    Sighting<KeySignature> lastKey;
    Sighting<WheelSignature> lastWheel;
    Sighting<MouseSignature> lastMouseDown;
    // A swallowed press: its release is swallowed too.
    bool swallowRelease = false;
    // The decision taken on a shortcut check, waiting for its key press.
    std::optional<std::pair<KeySignature, MonitorResult>> pendingPress;
};

HubState& State()
{
    // Never destroyed: the filter may still see events while the process exits.
    static HubState* state = new HubState;
    return *state;
}

QWindow* TopLevelWindowOf(QObject* receiver)
{
    if (receiver->isWindowType()) {
        auto* window = static_cast<QWindow*>(receiver);
        while (window->parent() != nullptr)
            window = window->parent();
        return window;
    }
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver)->window()->windowHandle();
    return nullptr;
}

QWidget* FirstResponderOf(QObject* receiver, QWindow* window)
{
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver)->window()->focusWidget();
    if (window == nullptr)
        return nullptr;
    if (window == QGuiApplication::focusWindow())
        return QApplication::focusWidget();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget->focusWidget();
    }
    return nullptr;
}

template <class Call>
MonitorResult RunMonitors(bool (*wanted)(const Monitor&), Call call)
{
    // A monitor may add or remove monitors while it runs.
    const std::vector<std::shared_ptr<Monitor>> snapshot = State().monitors;
    for (const auto& monitor : snapshot) {
        if (monitor->removed || !wanted(*monitor))
            continue;
        try {
            if (call(*monitor) == MonitorResult::Swallow)
                return MonitorResult::Swallow;
        } catch (...) {
            // An exception must never unwind into the program's event loop;
            // the event goes on as if this monitor had passed it.
        }
    }
    return MonitorResult::Pass;
}

bool IsKeyDownMonitor(const Monitor& m) { return static_cast<bool>(m.keyDown); }
bool IsScrollWheelMonitor(const Monitor& m) { return static_cast<bool>(m.scrollWheel); }
bool IsMouseDownMonitor(const Monitor& m) { return static_cast<bool>(m.mouseDown); }

bool Apply(MonitorResult decision, QEvent* event)
{
    if (decision != MonitorResult::Swallow)
        return false;
    // Accepted, so that neither the program's shortcuts nor the widgets'
    // parents take it up.
    event->accept();
    return true;
}

// Pressing a modifier only changes the modifiers; it is no key press.
bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

bool OnKey(QObject* receiver, QKeyEvent* event)
{
    if (IsModifierKey(event->key()))
        return false;
    HubState& state = State();
    const KeySignature signature(*event);
    if (state.lastKey.continuedBy(receiver, event->type(), signature))
        return Apply(state.lastKey.decision, event);

    MonitorResult decision = MonitorResult::Pass;
    if (event->type() == QEvent::KeyPress && state.pendingPress && state.pendingPress->first == signature) {
        decision = state.pendingPress->second;
        state.pendingPress.reset();
    } else {
        state.pendingPress.reset();
        QWindow* window = TopLevelWindowOf(receiver);
        const KeyDownEvent keyDown{*event, window, FirstResponderOf(receiver, window)};
        decision = RunMonitors(IsKeyDownMonitor, [&](const Monitor& m) { return m.keyDown(keyDown); });
        if (event->type() == QEvent::ShortcutOverride)
            state.pendingPress.emplace(signature, decision);
    }
    state.lastKey.type = event->type();
    state.lastKey.signature = signature;
    state.lastKey.receiver = receiver;
    state.lastKey.decision = decision;
    return Apply(decision, event);
}

bool OnWheel(QObject* receiver, QWheelEvent* event)
{
    HubState& state = State();
    const WheelSignature signature(*event);
    if (state.lastWheel.continuedBy(receiver, event->type(), signature))
        return Apply(state.lastWheel.decision, event);

    const ScrollWheelEvent wheel{*event, TopLevelWindowOf(receiver)};
    const MonitorResult decision =
        RunMonitors(IsScrollWheelMonitor, [&](const Monitor& m) { return m.scrollWheel(wheel); });
    state.lastWheel.type = event->type();
    state.lastWheel.signature = signature;
    state.lastWheel.receiver = receiver;
    state.lastWheel.decision = decision;
    return Apply(decision, event);
}

bool OnMouseDown(QObject* receiver, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    HubState& state = State();
    const MouseSignature signature(*event);
    if (state.lastMouseDown.continuedBy(receiver, event->type(), signature))
        return Apply(state.lastMouseDown.decision, event);

    const MouseDownEvent press{*event, TopLevelWindowOf(receiver)};
    const MonitorResult decision =
        RunMonitors(IsMouseDownMonitor, [&](const Monitor& m) { return m.mouseDown(press); });
    state.lastMouseDown.type = event->type();
    state.lastMouseDown.signature = signature;
    state.lastMouseDown.receiver = receiver;
    state.lastMouseDown.decision = decision;
    state.swallowRelease = decision == MonitorResult::Swallow;
    return Apply(decision, event);
}

bool OnMouseUp(QMouseEvent* event)
{
    HubState& state = State();
    if (!state.swallowRelease || event->button() != Qt::LeftButton)
        return false;
    // Every delivery of the release (and of a double click), until the next
    // press.
    event->accept();
    return true;
}

class HubFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // A press whose shortcut check was swallowed by a monitor that is
        // gone since is swallowed all the same.
        if (State().monitors.empty() && !State().pendingPress && !State().swallowRelease)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            return OnKey(receiver, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            // The press is over; a shortcut check still waiting for it was
            // taken up by a shortcut of the program.
            State().pendingPress.reset();
            return false;
        case QEvent::Wheel:
            return OnWheel(receiver, static_cast<QWheelEvent*>(event));
        case QEvent::MouseButtonPress:
            return OnMouseDown(receiver, static_cast<QMouseEvent*>(event));
        // The double click follows the second press and shares its fate.
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return OnMouseUp(static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }
};

quint64 Add(std::shared_ptr<Monitor> monitor)
{
    EventMonitor::Install();
    HubState& state = State();
    monitor->id = state.nextId++;
    const quint64 id = monitor->id;
    // After every monitor of the same or an earlier rank.
    const auto before = std::find_if(state.monitors.begin(), state.monitors.end(),
                                     [&](const std::shared_ptr<Monitor>& m) { return m->rank > monitor->rank; });
    state.monitors.insert(before, std::move(monitor));
    return id;
}

} // namespace

EventMonitor::Handle EventMonitor::AddLocalKeyDownMonitor(KeyDownHandler handler, MonitorRank rank)
{
    if (!handler)
        return {};
    auto monitor = std::make_shared<Monitor>();
    monitor->keyDown = std::move(handler);
    monitor->rank = rank;
    return Handle(Add(std::move(monitor)));
}

EventMonitor::Handle EventMonitor::AddLocalScrollWheelMonitor(ScrollWheelHandler handler)
{
    if (!handler)
        return {};
    auto monitor = std::make_shared<Monitor>();
    monitor->scrollWheel = std::move(handler);
    return Handle(Add(std::move(monitor)));
}

EventMonitor::Handle EventMonitor::AddLocalLeftMouseDownMonitor(MouseDownHandler handler)
{
    if (!handler)
        return {};
    auto monitor = std::make_shared<Monitor>();
    monitor->mouseDown = std::move(handler);
    return Handle(Add(std::move(monitor)));
}

void EventMonitor::RemoveMonitor(Handle& handle)
{
    if (!handle.isValid())
        return;
    auto& monitors = State().monitors;
    for (auto it = monitors.begin(); it != monitors.end(); ++it) {
        if ((*it)->id == handle.id) {
            (*it)->removed = true;
            monitors.erase(it);
            break;
        }
    }
    handle = Handle();
}

void EventMonitor::Install()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    HubState& state = State();
    if (state.filter != nullptr && state.filter->parent() == app)
        return;
    // Owned by the application object, so that a new application object of
    // the process gets a filter of its own.
    state.filter = new HubFilter(app);
    app->installEventFilter(state.filter);
}

bool EventMonitor::IsInstalled()
{
    const HubState& state = State();
    return state.filter != nullptr && state.filter->parent() == QCoreApplication::instance();
}

int EventMonitor::MonitorCount()
{
    return static_cast<int>(State().monitors.size());
}

} // namespace zuvo
