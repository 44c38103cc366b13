#include "sharing/ui/UIHelper.h"

#include "sharing/ui/ReferAFriend.h"

#include "platform/HostWindows.h"
#include "platform/WindowManager.h"
#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QVBoxLayout>
#include <QWindow>

namespace zuvo {

namespace {

// The panel opened last and not closed through CloseView. Main thread only.
WindowRef& AnyViewWindow()
{
    static WindowRef window;
    return window;
}

} // namespace

void UIHelper::showReferAFriend()
{
    // The window system may tell the old panel late that it lost the keys:
    // it goes first, so at most one panel is ever open.
    CloseView();

    WindowRef window = MakeWindowRef(new CustomZuvoWindow(fullSizeContentView));
    window->setObjectName(QStringLiteral("ReferAFriendWindow"));
    window->setWindowTitle(QString());
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setMovableByWindowBackground(true);
    auto* layout = new QVBoxLayout(window.data());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* content = new ReferAFriend;
    layout->addWidget(content);
    QObject::connect(window.data(), &CustomZuvoWindow::willClose, content, &ReferAFriend::stopKeyMonitor);
    window->adjustSize();

    WindowPlacement::CenterInWindow(window.data(), HostWindows::MainWindow());
    window->show();
    window->raise();
    window->activateWindow();
    AnyViewWindow() = window;
    WindowManager::shared().addWindow(window);

    // Closes when the keyboard goes elsewhere, once it has had it.
    auto hadKeys = std::make_shared<bool>(QGuiApplication::focusWindow() == window->windowHandle());
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, window.data(),
                     [panel = QPointer<CustomZuvoWindow>(window.data()), hadKeys](QWindow* focus) {
                         if (!panel || !panel->isVisible())
                             return;
                         if (focus != nullptr && focus == panel->windowHandle()) {
                             *hadKeys = true;
                             return;
                         }
                         if (!*hadKeys)
                             return;
                         if (AnyViewWindow().data() == panel.data())
                             AnyViewWindow() = {};
                         panel->close();
                     });
}

void UIHelper::CloseView()
{
    const WindowRef window = std::exchange(AnyViewWindow(), {});
    if (window)
        window->close();
}

QPointer<CustomZuvoWindow> UIHelper::OpenPanel()
{
    const WindowRef& window = AnyViewWindow();
    return window && window->isVisible() ? QPointer<CustomZuvoWindow>(window.data()) : QPointer<CustomZuvoWindow>();
}

} // namespace zuvo
