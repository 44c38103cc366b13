#pragma once

#include "platform/EventMonitor.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace zuvo {

// A window content's own key-down monitor: present while the content is
// shown, shown only the keys sent to the content's window, and ranked early,
// with the window key monitors. Early, because the shortcuts' monitor keeps
// every plain key that no text field has the focus for: a monitor after it
// would never see Return from a radio, a check box or the bare window.
// Owned by the content (a child object), so it goes with it.
class OwnWindowKeyMonitor : public QObject {
public:
    using Handler = std::function<MonitorResult(const KeyDownEvent&)>;

    OwnWindowKeyMonitor(QWidget* content, Handler handler);
    ~OwnWindowKeyMonitor() override;

    bool isInstalled() const { return handle.isValid(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void install();

    QPointer<QWidget> content;
    Handler handler;
    EventMonitor::Handle handle;
};

} // namespace zuvo
