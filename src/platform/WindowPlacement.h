#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QWidget;
class QWindow;

namespace zuvo {

// Window placement. The arithmetic works in screen coordinates with the origin
// at the lower-left corner of the primary screen and y growing upwards, and a
// window's origin is the lower-left corner of its frame. Qt's coordinates
// (origin top-left, y downwards) are converted only at the edge.
namespace WindowPlacement {

// Where a window shown at the mouse puts its origin: 100 points away from the
// mouse, towards the middle of a typical screen.
QPointF MouseOrigin(QPointF mouse);
// The origin that centres a window of that size in the area.
QPointF CenteredOrigin(const QRectF& area, QSizeF windowSize);

// Conversions between Qt's global coordinates and the upward ones, given the
// primary screen's geometry in Qt's coordinates.
QPointF PointFromQt(QPointF qtPoint, const QRectF& primaryScreen);
QRectF RectFromQt(const QRectF& qtRect, const QRectF& primaryScreen);
QRectF RectToQt(const QRectF& upRect, const QRectF& primaryScreen);

// The same on live windows and screens.
QRectF PrimaryScreenGeometry();
QPointF MouseLocation();        // the mouse, upward coordinates
QRectF FrameOf(const QWidget* window);  // the window's frame, upward coordinates
QRectF FrameOf(const QWindow* window);
void SetFrameOrigin(QWidget* window, QPointF origin); // keeps the size

// NSWindow-style placement of a top-level widget.
void PlaceAtMouse(QWidget* window);
// Centres the window in the visible area (less panels and docks) of the screen
// that holds the key window, the primary screen when no window is key. With
// no screen at all it stays where it is.
void CenterOnScreen(QWidget* window);
// Centres a window that is about to be shown, and once more should the window
// system give it a frame of another size by its first paint: before showing,
// only the content's size is known, and window managers add title bars later.
void CenterOnScreenOnceFramed(QWidget* window);
// The frame that docks a window at the right edge of the visible area: its
// width kept, its height and bottom the area's, so that its top stays on
// screen too.
QRectF DockedAtRightEdge(const QRectF& windowFrame, const QRectF& visibleArea);
// Docks a live window so in the primary screen's visible area (less panels
// and docks). With no screen it stays where it is.
void DockAtRightEdge(QWidget* window);
// Centres the window on another window; with none, on the screen.
void CenterInWindow(QWidget* window, const QWindow* toCenterIn);
// The same for a window about to be shown, once more at its first paint
// should the window system have framed it by then.
void CenterInWindowOnceFramed(QWidget* window, const QWindow* toCenterIn);

} // namespace WindowPlacement

} // namespace zuvo
