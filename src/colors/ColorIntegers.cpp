#include "colors/ColorIntegers.h"

#include <QRgba64>

namespace zuvo {

namespace {

struct Bytes {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};

// The colour's components are 16-bit fractions of 65535: times 255 and
// truncated exactly in integers, so every 8-bit value comes back as itself.
Bytes Truncated(const QColor& color)
{
    if (!color.isValid())
        return {};
    const QRgba64 rgb = color.toRgb().rgba64();
    auto byte = [](quint16 c) { return static_cast<int32_t>(uint32_t(c) * 255u / 65535u); };
    return {byte(rgb.red()), byte(rgb.green()), byte(rgb.blue())};
}

} // namespace

int32_t ToOle(const QColor& color)
{
    const Bytes b = Truncated(color);
    return b.red + (b.green << 8) + (b.blue << 16);
}

int32_t ToRGBInt(const QColor& color)
{
    const Bytes b = Truncated(color);
    return (b.red << 16) + (b.green << 8) + b.blue;
}

} // namespace zuvo
