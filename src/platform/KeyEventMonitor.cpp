#include "platform/KeyEventMonitor.h"

#include "platform/KeyCodes.h"
#include "platform/View.h"

namespace zuvo {

KeyEventMonitor& KeyEventMonitor::shared()
{
    // Never destroyed: a window may close while the process exits.
    static KeyEventMonitor* monitor = [] {
        auto* created = new KeyEventMonitor;
        View::SetKeyMonitorClose([created] { created->close(); });
        return created;
    }();
    return *monitor;
}

void KeyEventMonitor::startMonitoring(Action closeAction, Action enterAction, Action leftArrowAction,
                                      Action rightArrowAction, Action upArrowAction, Action downArrowAction)
{
    owned = false;
    owner = nullptr;
    inited = true;
    ++starts;
    this->closeAction = std::move(closeAction);
    this->enterAction = std::move(enterAction);
    this->leftArrowAction = std::move(leftArrowAction);
    this->rightArrowAction = std::move(rightArrowAction);
    this->upArrowAction = std::move(upArrowAction);
    this->downArrowAction = std::move(downArrowAction);
    EventMonitor::RemoveMonitor(keyMonitor);
    keyMonitor = EventMonitor::AddLocalKeyDownMonitor([this](const KeyDownEvent& event) { return handle(event); },
                                                      MonitorRank::Early);
}

void KeyEventMonitor::startMonitoringFor(QWidget* window, Action closeAction, Action enterAction,
                                         Action leftArrowAction, Action rightArrowAction, Action upArrowAction,
                                         Action downArrowAction)
{
    startMonitoring(std::move(closeAction), std::move(enterAction), std::move(leftArrowAction),
                    std::move(rightArrowAction), std::move(upArrowAction), std::move(downArrowAction));
    owned = true;
    owner = window ? window->window() : nullptr;
}

void KeyEventMonitor::close()
{
    if (!keyMonitor.isValid())
        return;
    EventMonitor::RemoveMonitor(keyMonitor);
    inited = false;
}

MonitorResult KeyEventMonitor::handle(const KeyDownEvent& event)
{
    const auto code = KeyCodes::VirtualKeyCode(event.event);
    if (!code)
        return MonitorResult::Pass;
    if (owned && (!owner || owner->windowHandle() == nullptr || owner->windowHandle() != event.window))
        return MonitorResult::Pass;

    // An action may start or close the monitor; each runs from a copy, read
    // at the moment of the key.
    auto run = [](const Action& stored) {
        if (!stored)
            return MonitorResult::Pass;
        const Action action = stored;
        action();
        return MonitorResult::Swallow;
    };
    switch (*code) {
    case MacKey::Escape: {
        const quint64 startsBefore = starts;
        run(closeAction);
        // A window that the action started keeps its monitor.
        if (starts == startsBefore)
            close();
        return MonitorResult::Swallow;
    }
    case MacKey::Return:
        return run(enterAction);
    case MacKey::LeftArrow:
        return run(leftArrowAction);
    case MacKey::RightArrow:
        return run(rightArrowAction);
    case MacKey::UpArrow:
        return run(upArrowAction);
    case MacKey::DownArrow:
        return run(downArrowAction);
    default:
        return MonitorResult::Pass;
    }
}

} // namespace zuvo
