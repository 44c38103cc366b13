/*
 * Places top-level widgets by doing all arithmetic in upward coordinates, with the origin at the
 * primary screen's lower-left corner, and converting Qt geometry in and out through PointFromQt,
 * RectFromQt and RectToQt, each given the primary screen's Qt geometry. The live helpers read the
 * cursor, a screen's available area or another window's frame, compute an origin, and
 * SetFrameOrigin moves the widget while keeping its size. The "once framed" variants centre at
 * once and then attach a FrameWatcher. The widget owns that watcher, which runs the same centring
 * again if the window system changes the frame's decoration before the first paint, and then
 * deletes itself.
 */
#include "platform/WindowPlacement.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <functional>

namespace zuvo::WindowPlacement {

QPointF MouseOrigin(QPointF mouse)
{
    // Mouse at (800, 100): x is above 600, so x becomes 700; y is below 250, so y becomes 200. The
    // tests differ at the boundary: x = 600 moves right, while y = 250 moves down.
    const double x = mouse.x() > 600 ? mouse.x() - 100 : mouse.x() + 100;
    const double y = mouse.y() >= 250 ? mouse.y() - 100 : mouse.y() + 100;
    return {x, y};
}

QPointF CenteredOrigin(const QRectF& area, QSizeF windowSize)
{
    // The origin is the frame's lower-left corner. An area of (0, 0, 1000, 800) and a 200x100
    // window give (400, 350).
    return {area.center().x() - windowSize.width() / 2, area.center().y() - windowSize.height() / 2};
}

QPointF PointFromQt(QPointF qtPoint, const QRectF& primaryScreen)
{
    // y is measured up from the primary screen's bottom edge. With a primary of (0, 0, 1920,
    // 1080), the Qt point (10, 80) becomes (10, 1000).
    return {qtPoint.x() - primaryScreen.left(), primaryScreen.top() + primaryScreen.height() - qtPoint.y()};
}

QRectF RectFromQt(const QRectF& qtRect, const QRectF& primaryScreen)
{
    const double bottomEdge = primaryScreen.top() + primaryScreen.height();
    // The upward y is the rectangle's bottom edge. With a primary height of 1080, a Qt rect with
    // top 100 and height 200 gets y = 1080 - 300 = 780.
    return {qtRect.left() - primaryScreen.left(), bottomEdge - (qtRect.top() + qtRect.height()), qtRect.width(),
            qtRect.height()};
}

QRectF RectToQt(const QRectF& upRect, const QRectF& primaryScreen)
{
    // Inverse of RectFromQt. An upward y of 780 with height 200 gives a Qt top of 1080 - 980 =
    // 100.
    const double bottomEdge = primaryScreen.top() + primaryScreen.height();
    return {upRect.x() + primaryScreen.left(), bottomEdge - (upRect.y() + upRect.height()), upRect.width(),
            upRect.height()};
}

QRectF PrimaryScreenGeometry()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen this is an empty rect, so the conversions then flip around y = 0.
    return primary != nullptr ? QRectF(primary->geometry()) : QRectF();
}

QPointF MouseLocation()
{
    return PointFromQt(QCursor::pos(), PrimaryScreenGeometry());
}

QRectF FrameOf(const QWidget* window)
{
    return RectFromQt(window->frameGeometry(), PrimaryScreenGeometry());
}

QRectF FrameOf(const QWindow* window)
{
    return RectFromQt(window->frameGeometry(), PrimaryScreenGeometry());
}

void SetFrameOrigin(QWidget* window, QPointF origin)
{
    if (window == nullptr)
        return;
    // Only the origin is converted; the size comes from the current frame. For a top-level widget,
    // move() places the frame's top-left corner, rounded to whole pixels.
    const QRectF qt = RectToQt(QRectF(origin, window->frameGeometry().size()), PrimaryScreenGeometry());
    window->move(static_cast<int>(std::lround(qt.left())), static_cast<int>(std::lround(qt.top())));
}

QRectF DockedAtRightEdge(const QRectF& windowFrame, const QRectF& visibleArea)
{
    return QRectF(visibleArea.x() + visibleArea.width() - windowFrame.width(), visibleArea.y(), windowFrame.width(),
                  visibleArea.height());
}

void DockAtRightEdge(QWidget* window)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (window == nullptr || screen == nullptr)
        return;
    const QRectF primary = PrimaryScreenGeometry();
    // The available area excludes panels and docks. It is converted so that DockedAtRightEdge
    // works in upward coordinates like everything else.
    const QRectF visible = RectFromQt(QRectF(screen->availableGeometry()), primary);
    const QRectF docked = DockedAtRightEdge(FrameOf(window), visible);
    const QRect qt = RectToQt(docked, primary).toRect();
    // The frame's size includes what the window system adds around the
    // content; the content gets the rest.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const int extraWidth = frame.width() - inner.width();
    const int extraHeight = frame.height() - inner.height();
    // setGeometry takes the content's geometry. Take a frame of 400x600 at (100, 50) with content
    // of 398x569 at (101, 80), docked to Qt (1520, 25, 400, 1030): the content gets (1521, 55,
    // 398, 999).
    window->setGeometry(qt.x() + (inner.x() - frame.x()), qt.y() + (inner.y() - frame.y()), qt.width() - extraWidth,
                        qt.height() - extraHeight);
}

void PlaceAtMouse(QWidget* window)
{
    SetFrameOrigin(window, MouseOrigin(MouseLocation()));
}

void CenterOnScreen(QWidget* window)
{
    if (window == nullptr)
        return;
    const QWindow* key = QGuiApplication::focusWindow();
    // The focus window stands in for the key window; its screen is used when it has one.
    const QScreen* screen = key != nullptr && key->screen() != nullptr ? key->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The area is converted relative to the primary screen even when it belongs to another screen,
    // because all upward coordinates share that origin.
    const QRectF area = RectFromQt(screen->availableGeometry(), PrimaryScreenGeometry());
    SetFrameOrigin(window, CenteredOrigin(area, window->frameGeometry().size()));
}

namespace {

// Watches a freshly centred window until it is first painted and centres it
// again, once, if the window system has given it a frame of another size by
// then. Only the frame counts: the user resizing the content moves nothing.
class FrameWatcher : public QObject {
public:
    // Parented to the window, so it dies with the window if neither Paint nor Hide ever arrives.
    // centredFrame records the decoration size at the moment of centring.
    FrameWatcher(QWidget* window, std::function<void()> centre)
        : QObject(window)
        , window(window)
        , centre(std::move(centre))
        , centredFrame(FrameExtra(window))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
            // Only the decoration size is compared, so a move or content resize alone never
            // triggers re-centring.
            if (FrameExtra(window) != centredFrame) {
                // The filter is removed before centring, so the events the move produces are not
                // seen and the window is re-centred at most once.
                finish();
                centre();
            } else if (event->type() == QEvent::Paint) {
                finish();
            }
            break;
        // Hidden before its first paint: give up.
        case QEvent::Hide:
            finish();
            break;
        default:
            break;
        }
        // Only observes; every event still reaches the window.
        return false;
    }

private:
    // What the frame adds to the content's size.
    static QSize FrameExtra(const QWidget* window) { return window->frameGeometry().size() - window->size(); }

    void finish()
    {
        window->removeEventFilter(this);
        // Deferred because this runs inside this object's own eventFilter.
        deleteLater();
    }

    QWidget* window;
    std::function<void()> centre;
    QSize centredFrame;
};

} // namespace

void CenterOnScreenOnceFramed(QWidget* window)
{
    if (window == nullptr)
        return;
    CenterOnScreen(window);
    // No pointer is kept: the window owns the watcher as its QObject parent.
    new FrameWatcher(window, [window] { CenterOnScreen(window); });
}

void CenterInWindow(QWidget* window, const QWindow* toCenterIn)
{
    if (window == nullptr)
        return;
    if (toCenterIn == nullptr) {
        CenterOnScreen(window);
        return;
    }
    SetFrameOrigin(window, CenteredOrigin(FrameOf(toCenterIn), window->frameGeometry().size()));
}

void CenterInWindowOnceFramed(QWidget* window, const QWindow* toCenterIn)
{
    if (window == nullptr)
        return;
    CenterInWindow(window, toCenterIn);
    // The other window may be gone by the first paint: then the screen.
    const QPointer<QWindow> other(const_cast<QWindow*>(toCenterIn));
    new FrameWatcher(window, [window, other] { CenterInWindow(window, other.data()); });
}

} // namespace zuvo::WindowPlacement
