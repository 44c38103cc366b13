#include "platform/OwnWindowKeyMonitor.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace zuvo {

OwnWindowKeyMonitor::OwnWindowKeyMonitor(QWidget* content, Handler handler)
    : QObject(content), content(content), handler(std::move(handler))
{
    content->installEventFilter(this);
    if (content->isVisible())
        install();
}

OwnWindowKeyMonitor::~OwnWindowKeyMonitor()
{
    EventMonitor::RemoveMonitor(handle);
}

void OwnWindowKeyMonitor::install()
{
    if (handle.isValid())
        return;
    handle = EventMonitor::AddLocalKeyDownMonitor(
        [this](const KeyDownEvent& key) {
            QWidget* shown = content.data();
            if (shown == nullptr || key.window == nullptr || key.window != shown->window()->windowHandle())
                return MonitorResult::Pass;
            return handler(key);
        },
        MonitorRank::Early);
}

bool OwnWindowKeyMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content) {
        if (event->type() == QEvent::Show)
            install();
        else if (event->type() == QEvent::Hide)
            EventMonitor::RemoveMonitor(handle);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zuvo
