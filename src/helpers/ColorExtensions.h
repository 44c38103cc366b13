#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace zuvo {

// Colours as hexadecimal text and as packed integers.

// Reads "RRGGBB" or "RRGGBBAA" with optional white space and one "#" in
// front. Text that is not one unsigned 64-bit hexadecimal number reads as 0;
// text of exactly 8 characters carries alpha in its low byte, any other
// length gives an opaque colour from the low 24 bits. Never fails.
QColor ColorFromHex(const QString& hex);

// Six upper-case hexadecimal digits RRGGBB of the colour in sRGB, each
// component times 255 rounded half away from zero; alpha is ignored.
// "FFFFFF" for an invalid colour.
QString HexString(const QColor& color);

// The opaque sRGB colour of 0xRRGGBB; bits above bit 23 are ignored.
QColor ColorFromRgb(int64_t rgb);

// A colour from 0-255 components, each divided by 255. Components outside
// 0-255 stay as they are (an extended-range colour); opacity is held to 0-255.
QColor MakeColor(int red, int green, int blue, int opacity = 255);

// The program's named colours, each made once.
struct Color {
    Color() = delete;
    static const QColor& zuvoColorPrimary(); // 70, 180, 131
    static const QColor& zuvoColorMid();     // 84, 218, 158
    static const QColor& zuvoColorLight();   // 173, 219, 199
    static const QColor& darkGreen();        // green exactly 0.5
    static const QColor& transparent();
};

} // namespace zuvo
