/*
 * Turns Escape into close(), emits willClose from closeEvent only while the window is still shown,
 * and lets a left-button drag move the whole window when background moving is on. A press sets
 * dragging and records dragOffset, a move reads both, and a release or a close clears dragging;
 * events not handled go on to QWidget.
 */
#include "platform/CustomZuvoWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace zuvo {

CustomZuvoWindow::CustomZuvoWindow(StyleMask styleMask)
    : QWidget(nullptr, WindowFlagsForStyle(styleMask)), mask(styleMask)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A tool window closing must never end the program it runs in.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void CustomZuvoWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CustomZuvoWindow::closeEvent(QCloseEvent* event)
{
    dragging = false;
    if (isVisible())
        emit willClose();
    event->accept();
}

void CustomZuvoWindow::mousePressEvent(QMouseEvent* event)
{
    if (movableByBackground && event->button() == Qt::LeftButton) {
        dragging = true;
        // Cursor minus frame corner: a press at (500,300) on a frame at (400,250) gives (100,50),
        // which the move handler subtracts again to place the frame.
        dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CustomZuvoWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void CustomZuvoWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging && event->button() == Qt::LeftButton) {
        dragging = false;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace zuvo
