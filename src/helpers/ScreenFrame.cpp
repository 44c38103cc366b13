/*
 * Gives the frame of the focused window's screen, or else of the primary screen, flipped to a
 * bottom-left origin measured against the primary screen's geometry.
 */
#include "helpers/Geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace zuvo {

std::optional<QRect> MainScreenFrame()
{
    // Without a GUI application there are no screens to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return std::nullopt;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return std::nullopt;
    const QScreen* screen = primary;
    if (const QWindow* focused = QGuiApplication::focusWindow(); focused != nullptr && focused->screen() != nullptr)
        screen = focused->screen();
    return Geometry::ToBottomLeftOrigin(screen->geometry(), primary->geometry());
}

} // namespace zuvo
