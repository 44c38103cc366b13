#pragma once

#include "platform/EventMonitor.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zuvo {

// The window key monitor: how the add-in's tool windows react to Escape,
// Return and the arrow keys. One shared instance holds the key actions of one
// window at a time, the window that started it last; while started it has
// one key-down monitor on the application's hub, ranked early, whatever
// window has the focus. Keys are recognised by their virtual key code
// (KeyCodes), modifiers aside: Shift+Escape is Escape. Main thread only.
class KeyEventMonitor {
public:
    using Action = std::function<void()>;

    static KeyEventMonitor& shared();

    KeyEventMonitor(const KeyEventMonitor&) = delete;
    KeyEventMonitor& operator=(const KeyEventMonitor&) = delete;

    // Replaces the monitor and all six actions of the window before. Escape
    // runs closeAction, then closes the monitor (unless closeAction started
    // it anew), and never reaches a window. Return and the arrows run their
    // action and are swallowed when one is set; otherwise they, like every
    // other key (keypad Enter included), pass on.
    void startMonitoring(Action closeAction, Action enterAction = {}, Action leftArrowAction = {},
                         Action rightArrowAction = {}, Action upArrowAction = {}, Action downArrowAction = {});

    // As startMonitoring, for keys typed in owner's window only: keys sent
    // to any other window pass on untouched, and once owner is gone every
    // key does.
    void startMonitoringFor(QWidget* owner, Action closeAction, Action enterAction = {}, Action leftArrowAction = {},
                            Action rightArrowAction = {}, Action upArrowAction = {}, Action downArrowAction = {});

    // Removes the monitor, if one runs; the actions stay stored, but do not
    // run until the next start. Harmless when none runs.
    void close();

    // True from a start until the close that removes its monitor.
    bool check_if_nil() const { return inited; }

    // Which start holds the monitor now, 0 while none does: a window that
    // remembers its own can end it later without ending another window's.
    quint64 registration() const { return inited ? starts : 0; }

private:
    KeyEventMonitor() = default;
    MonitorResult handle(const KeyDownEvent& event);

    bool inited = false;
    // The window whose keys alone count, when a start named one.
    bool owned = false;
    QPointer<QWidget> owner;
    EventMonitor::Handle keyMonitor;
    Action closeAction;
    Action enterAction;
    Action leftArrowAction;
    Action rightArrowAction;
    Action upArrowAction;
    Action downArrowAction;
    // Counts the starts, so that Escape can tell whether its action started
    // the monitor anew.
    quint64 starts = 0;
};

} // namespace zuvo
