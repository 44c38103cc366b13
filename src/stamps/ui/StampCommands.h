#pragma once

#include <QString>

namespace zuvo {

// Runs the registered command id on a later pass of the main loop, after the
// click that asked for it has been handled; an id not registered does
// nothing.
void QueueStampCommand(const QString& id);

} // namespace zuvo

#include "platform/CustomZuvoWindow.h"
#include "platform/KeyEventMonitor.h"
#include "platform/View.h"

#include <QPointer>
#include <functional>

namespace zuvo::stampwindow {

// Once per content: the untitled window is named after its content, and
// onClosing runs as it is about to close.
template <typename Content>
void WatchWindow(Content* content, bool& watching, void (Content::*onClosing)())
{
    if (watching)
        return;
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(content)) {
        watching = true;
        if (window->accessibleName().isEmpty())
            window->setAccessibleName(content->accessibleName());
        QObject::connect(window, &CustomZuvoWindow::willClose, content, onClosing);
    }
}

// Escape and Return typed in the content's own window; returns the
// registration to end later.
template <typename Content>
quint64 StartKeys(Content* content, void (Content::*onEscape)(), void (Content::*onReturn)())
{
    QPointer<Content> self(content);
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    monitor.startMonitoringFor(
        content,
        [self, onEscape] {
            if (self)
                (self.data()->*onEscape)();
        },
        [self, onReturn] {
            if (self && onReturn != nullptr)
                (self.data()->*onReturn)();
        });
    return monitor.registration();
}

} // namespace zuvo::stampwindow
