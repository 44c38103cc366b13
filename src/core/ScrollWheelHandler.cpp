#include "core/ScrollWheelHandler.h"

#include "platform/EventMonitor.h"
#include "platform/HostWindows.h"
#include "core/MainThread.h"
#include "boundary/VbaBool.h"

#include <QWheelEvent>

#include <vector>

namespace zuvo {

namespace {

struct Listener {
    int64_t WindowNumber;
    ZuvoScrollWheelHandler handler;
};

std::vector<Listener>& ScrollWheelHandlers()
{
    static auto* handlers = new std::vector<Listener>;
    return *handlers;
}

EventMonitor::Handle& Monitor()
{
    static EventMonitor::Handle handle;
    return handle;
}

// A notch of a wheel that reports angles is 15 degrees, in eighths of a degree.
constexpr double AnglePerLine = 120.0;

MonitorResult ScrollWheelHandlerCallback(const ScrollWheelEvent& theEvent)
{
    if (ScrollWheelHandlers().empty() || theEvent.window == nullptr)
        return MonitorResult::Pass;
    const auto deltas = ScrollWheelHandler::DeltasOf(theEvent.event.pixelDelta(), theEvent.event.angleDelta());
    const int64_t windowNumber = HostWindows::WindowNumber(theEvent.window);
    const std::vector<Listener> listeners = ScrollWheelHandlers();
    for (const Listener& listener : listeners) {
        if (listener.WindowNumber != windowNumber)
            continue;
        // After the program has had the event, on a later pass of the loop.
        StaticHelper::ForceInvokeOnMainThread([handler = listener.handler, deltas] {
            handler(deltas.x, deltas.y, ToVbaBool(deltas.precise));
        });
    }
    return MonitorResult::Pass;
}

} // namespace

void ScrollWheelHandler::Initialize()
{
    HostWindows::StartTracking();
    EventMonitor::Install();
    if (!Monitor().isValid())
        Monitor() = EventMonitor::AddLocalScrollWheelMonitor(ScrollWheelHandlerCallback);
}

int64_t ScrollWheelHandler::AddScrollWheelEventListener(const QString& windowsName, ZuvoScrollWheelHandler handler)
{
    if (handler == nullptr)
        return -1;
    QWindow* window = HostWindows::FirstWindowTitled(windowsName);
    if (window == nullptr)
        return -1;
    const int64_t number = HostWindows::WindowNumber(window);
    ScrollWheelHandlers().push_back({number, handler});
    return number;
}

void ScrollWheelHandler::RemoveScrollWheelEventListener(int64_t windowNumber)
{
    std::erase_if(ScrollWheelHandlers(), [windowNumber](const Listener& l) { return l.WindowNumber == windowNumber; });
}

ScrollWheelHandler::Deltas ScrollWheelHandler::DeltasOf(QPoint pixelDelta, QPoint angleDelta)
{
    // A scroll phase alone does not make an event precise: some systems give
    // phases to events that report only an angle.
    if (!pixelDelta.isNull())
        return {double(pixelDelta.x()), double(pixelDelta.y()), true};
    return {angleDelta.x() / AnglePerLine, angleDelta.y() / AnglePerLine, false};
}

} // namespace zuvo
