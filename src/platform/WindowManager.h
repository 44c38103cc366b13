#pragma once

#include "platform/CustomZuvoWindow.h"

#include <QList>
#include <QSharedPointer>

namespace zuvo {

// A window shown by the program, shared by whoever holds it. The last holder
// letting go deletes the window (later, from the event loop), unless it was
// deleted already.
using WindowRef = QSharedPointer<CustomZuvoWindow>;
WindowRef MakeWindowRef(CustomZuvoWindow* window);

// The registry of the program's windows: every window shown through View, in
// the order shown (a modal window twice), closed or not, until
// closeAllWindows(). Main thread only.
class WindowManager {
public:
    static WindowManager& shared();

    void addWindow(const WindowRef& window);
    // Closes every listed window in list order and empties the list. Windows
    // shown while that runs stay listed.
    void closeAllWindows();

    int windowCount() const { return static_cast<int>(windows.size()); }

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    WindowManager() = default;
    QList<WindowRef> windows;
};

} // namespace zuvo
