#pragma once

#include "platform/CustomZuvoWindow.h"
#include "platform/WindowManager.h"
#include "platform/WindowStyle.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace zuvo {

// Showing a window content (any widget without a parent) in a program window
// of its own. The window takes its size and title from the content, which can
// always reach it through hostingWindow(). Main thread only.
class View {
public:
    View() = delete;

    // Shows the content in a new window, makes it the key window and returns
    // at once. harvey places the window beside the mouse instead (see
    // WindowPlacement::MouseOrigin); no caller combines it with centring.
    static WindowRef ShowWindow(QWidget* content, StyleMask styleMask = DefaultStyleMask, bool centerWindow = true,
                                bool movable = true, bool harvey = false);

    // Shows the content as a modal window and returns when the window has
    // closed, however it closed. A dialog first closes the modal window that
    // runs already; a message box (msgBox) opens on top of it instead, and
    // the two return innermost first.
    static void ShowWindowDialog(QWidget* content, StyleMask styleMask, bool centerWindow = true, bool harvey = false,
                                 bool movable = true, bool msgBox = false);

    // Each stops the window key monitor and clears the message-box flag, then
    // closes the application's modal, main or key window, if there is one.
    static void CloseModalWindow();
    static void CloseWindow();
    static void CloseKeyWindow();

    // The window the content is shown in: empty before it is shown, and again
    // once that window has been deleted.
    static QPointer<CustomZuvoWindow> hostingWindow(const QWidget* content);

    // KeyEventMonitor.shared.close(), which the close operations and the
    // closing of a modal window run first. The window key monitor sets it
    // when it is created; until then no monitor can be running.
    static void SetKeyMonitorClose(std::function<void()> close);
};

} // namespace zuvo
