#include "platform/WindowManager.h"

#include <QPointer>

#include <utility>

namespace zuvo {

WindowRef MakeWindowRef(CustomZuvoWindow* window)
{
    QPointer<CustomZuvoWindow> guard(window);
    return WindowRef(window, [guard](CustomZuvoWindow*) {
        if (guard != nullptr)
            guard->deleteLater();
    });
}

WindowManager& WindowManager::shared()
{
    // Never destroyed: its windows belong to an application object that
    // outlives every static of the library.
    static WindowManager* instance = new WindowManager;
    return *instance;
}

void WindowManager::addWindow(const WindowRef& window)
{
    if (window != nullptr)
        windows.append(window);
}

void WindowManager::closeAllWindows()
{
    const QList<WindowRef> closing = std::exchange(windows, {});
    for (const WindowRef& window : closing) {
        // Closing a closed window, or one listed twice, has no further effect.
        if (window != nullptr)
            window->close();
    }
}

} // namespace zuvo
