/*
 * Computes the colours a palette offers: ten fixed standard colours and five shades for each theme
 * colour. getShade reads a colour as rounded bytes and picks one of five step rows: pure black,
 * pure white, or dark, light or middle by luminance. It then applies the step at the shade's
 * position, either a fixed grey or an HLSColor lightening or darkening. DarkColor chains the two
 * HLS operations, truncating the intermediate colour back to bytes in between.
 */
#include "colors/ColorPaletteModel.h"

#include "colors/HLSColor.h"
#include "helpers/ColorExtensions.h"

#include <QRgba64>

#include <array>
#include <cmath>

namespace zuvo {

namespace {

QColor ViewColor(const CustomColor& c)
{
    // fromRgbF takes CustomColor's fractions and leaves alpha opaque.
    return QColor::fromRgbF(c.r, c.g, c.b);
}

// A component times 255, truncated exactly (16-bit components).
int Truncated(quint16 component)
{
    // Half intensity, 32768, gives 32768 * 255 / 65535 = 127.5, truncated to 127.
    return static_cast<int>(uint32_t(component) * 255u / 65535u);
}

enum class Op { Grey, Lighten, Dark, Darken };
struct Step {
    Op op;
    double value; // the grey, or the percentage
};

using Row = std::array<Step, 5>;

// Each row lists shades 1 to 5 in order; a Grey step is a fixed grey of that byte value, and the
// other steps pass their factor to HLS Lighter or Darker.
constexpr Row BlackRow{{{Op::Grey, 127}, {Op::Grey, 89}, {Op::Grey, 63}, {Op::Grey, 38}, {Op::Grey, 12}}};
constexpr Row WhiteRow{{{Op::Grey, 244}, {Op::Grey, 216}, {Op::Grey, 191}, {Op::Grey, 165}, {Op::Grey, 127}}};
constexpr Row DarkRow{
    {{Op::Lighten, 1.8}, {Op::Lighten, 1.5}, {Op::Lighten, 1.0}, {Op::Lighten, 0.5}, {Op::Lighten, 0.2}}};
// Light colours use Dark steps: DarkColor first lightens by its default 0.8, then darkens by the
// listed amount.
constexpr Row LightRow{{{Op::Dark, 0.1}, {Op::Dark, 0.25}, {Op::Dark, 0.5}, {Op::Dark, 0.75}, {Op::Dark, 0.9}}};
constexpr Row MiddleRow{
    {{Op::Lighten, 1.6}, {Op::Lighten, 1.2}, {Op::Lighten, 0.8}, {Op::Dark, 0.1}, {Op::Darken, 0.25}}};

} // namespace

// theme is declared after standard, so it can be initialised from the list just built.
ColorPaletteModel::ColorPaletteModel() : standard(getStandardColors()), theme(standard) {}

ColorPaletteModel::ColorPaletteModel(QList<QColor> themeColors)
    : standard(getStandardColors()), theme(std::move(themeColors))
{
}

QList<QColor> ColorPaletteModel::getStandardColors()
{
    return {MakeColor(192, 0, 0),   MakeColor(255, 0, 0),   MakeColor(255, 192, 0), MakeColor(255, 255, 0),
            MakeColor(146, 208, 80), MakeColor(0, 176, 80), MakeColor(0, 176, 240), MakeColor(0, 112, 192),
            MakeColor(0, 32, 96),    MakeColor(112, 48, 160)};
}

QColor ColorPaletteModel::LightenColor(int r, int g, int b, double perc)
{
    return ViewColor(HLSColor(CustomColor::FromBytes(r, g, b)).Lighter(static_cast<float>(perc)));
}

QColor ColorPaletteModel::DarkenColor(int r, int g, int b, double perc)
{
    return ViewColor(HLSColor(CustomColor::FromBytes(r, g, b)).Darker(static_cast<float>(perc)));
}

QColor ColorPaletteModel::DarkColor(int r, int g, int b, double perc, double lightPerc)
{
    const QColor c = LightenColor(r, g, b, lightPerc);
    if (!c.isValid())
        return QColor(0, 0, 0);
    const QRgba64 rgb = c.toRgb().rgba64();
    // The lightened colour is turned back into truncated bytes before darkening, so DarkenColor
    // sees whole byte values.
    return DarkenColor(Truncated(rgb.red()), Truncated(rgb.green()), Truncated(rgb.blue()), perc);
}

QColor ColorPaletteModel::getShade(const QColor& color, int indx)
{
    if (indx < 1 || indx > themeColorsShadeCount)
        return QColor(0, 0, 0);
    const QColor rgb = color.toRgb();
    // Bytes are rounded here, unlike DarkColor's truncation: a component of 0.5 gives 128.
    const int R = static_cast<int>(std::round(rgb.redF() * 255.0));
    const int G = static_cast<int>(std::round(rgb.greenF() * 255.0));
    const int B = static_cast<int>(std::round(rgb.blueF() * 255.0));
    const Row* row;
    if (R == 0 && G == 0 && B == 0) {
        row = &BlackRow;
    } else if (R == 255 && G == 255 && B == 255) {
        row = &WhiteRow;
    } else {
        // Luminance with the BT.709 weights: (192, 0, 0) gives Y = 40.8, below 50, so DarkRow
        // applies and shade 1 lightens by 1.8; (0, 176, 240) gives about 143.2, so MiddleRow
        // applies.
        const double Y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
        row = Y < 50 ? &DarkRow : Y > 215 ? &LightRow : &MiddleRow;
    }
    // indx was checked to be 1 to 5, so the array index runs 0 to 4.
    const Step step = (*row)[static_cast<std::size_t>(indx - 1)];
    switch (step.op) {
    case Op::Grey:
        return MakeColor(int(step.value), int(step.value), int(step.value));
    case Op::Lighten:
        return LightenColor(R, G, B, step.value);
    case Op::Dark:
        return DarkColor(R, G, B, step.value);
    case Op::Darken:
        return DarkenColor(R, G, B, step.value);
    }
    return QColor(0, 0, 0);
}

QList<QColor> ColorPaletteModel::getThemeColorShades(const QColor& color)
{
    // An invalid colour skips getShade and comes back as five copies of itself.
    if (!color.isValid())
        return QList<QColor>(themeColorsShadeCount, color);
    QList<QColor> shades;
    for (int i = 1; i <= themeColorsShadeCount; ++i)
        shades.append(getShade(color, i));
    return shades;
}

QList<QColor> ColorPaletteModel::getNSThemeColorShades(const QColor& color)
{
    if (!color.isValid())
        return QList<QColor>(themeColorsShadeCount, QColor(Qt::transparent));
    return getThemeColorShades(color);
}

} // namespace zuvo
