#pragma once

#include <Qt>

#include <cstdint>

namespace zuvo {

// The style bits of a program window, with the numeric values the callers
// and the macro code use. A mask is their bitwise or; 0 is a borderless window.
enum WindowStyle : uint32_t {
    titled = 1,
    closable = 2,
    miniaturizable = 4,
    resizable = 8,
    fullSizeContentView = 0x8000,
};
using StyleMask = uint32_t;

// The mask a window gets when its caller names none.
constexpr StyleMask DefaultStyleMask = titled | closable | miniaturizable | resizable | fullSizeContentView;

// The Qt window flags of a style mask. Without a title bar there is nowhere to
// put buttons, so an untitled window is frameless whatever else it asks for;
// a content that extends under the title bar has no counterpart in Qt.
constexpr Qt::WindowFlags WindowFlagsForStyle(StyleMask mask)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if ((mask & titled) == 0)
        return flags | Qt::FramelessWindowHint;
    flags |= Qt::WindowTitleHint;
    if (mask & closable)
        flags |= Qt::WindowCloseButtonHint;
    if (mask & miniaturizable)
        flags |= Qt::WindowMinimizeButtonHint;
    if (mask & resizable)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace zuvo
