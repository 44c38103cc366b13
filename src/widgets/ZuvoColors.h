#pragma once

#include <QColor>

namespace zuvo {

// The program's own colours.
inline QColor zuvoColorPrimary()
{
    return QColor(70, 180, 131);
}

} // namespace zuvo
