#pragma once

#include "platform/WindowStyle.h"

#include <QPoint>
#include <QWidget>

namespace zuvo {

// The top-level window every tool window of the program is shown in. Escape
// closes it, whichever of its widgets has the focus, unless a widget takes
// the key for itself. Closing only hides it: the window stays valid for
// whoever still holds it.
class CustomZuvoWindow : public QWidget {
    Q_OBJECT
public:
    explicit CustomZuvoWindow(StyleMask styleMask = DefaultStyleMask);

    StyleMask styleMask() const { return mask; }

    // Lets the user move the window by dragging any part of it that no
    // widget takes the mouse for (needed by frameless windows).
    bool isMovableByWindowBackground() const { return movableByBackground; }
    void setMovableByWindowBackground(bool movable) { movableByBackground = movable; }

signals:
    // The window is about to close: through its close button, Escape, its
    // content, the registry or any close(). Emitted once per closing of a
    // shown window; closing a closed window again emits nothing.
    void willClose();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    StyleMask mask;
    bool movableByBackground = true;
    bool dragging = false;
    QPoint dragOffset;
};

} // namespace zuvo
