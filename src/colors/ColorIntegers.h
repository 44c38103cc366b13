#pragma once

#include <QColor>

#include <cstdint>

namespace zuvo {

// The two byte orders in which colours cross the boundary as integers. Each
// component is its exact value times 255, truncated, as the macro code's
// side does it (0.5 gives 127, where a rounding 8-bit reading gives 128);
// alpha is ignored, an invalid colour gives 0.

// 0x00BBGGRR, the presentation program's order (red in the low byte).
int32_t ToOle(const QColor& color);
// 0x00RRGGBB.
int32_t ToRGBInt(const QColor& color);

} // namespace zuvo
