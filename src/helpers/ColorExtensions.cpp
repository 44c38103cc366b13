/*
 * Converts colours between hexadecimal text, packed 0xRRGGBB integers and QColor, using a parser
 * that takes an optional sign and rejects any value needing more than 64 bits. Each named colour
 * is built on its first call into a function-local static and returned by reference after that.
 */
#include "helpers/ColorExtensions.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zuvo {

namespace {

// An optional sign and one or more hexadecimal digits, nothing else; "-"
// only before zero. nullopt for anything else, overflow included.
std::optional<uint64_t> ParseHex64(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (QChar c : text) {
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        else
            return std::nullopt;
        // The check comes before the shift, because a value above this bound would lose its top
        // bits. A seventeenth significant digit therefore gives nullopt rather than wrapping.
        if (value > (UINT64_MAX >> 4))
            return std::nullopt;
        value = (value << 4) | static_cast<uint64_t>(digit);
    }
    // So "-0" reads as 0 while "-1" fails.
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

// Characters as the user sees them (grapheme clusters), not UTF-16 units.
qsizetype CharacterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // toNextBoundary returns -1 after the last boundary, so each cluster is counted once at its
    // end, and empty text gives 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

int Component(double fraction)
{
    // For example, 0.5 gives 127.5, rounded to 128; out-of-range fractions are held to 0-255.
    return std::clamp(static_cast<int>(std::round(fraction * 255.0)), 0, 255);
}

} // namespace

QColor ColorFromHex(const QString& hex)
{
    QString text = hex.trimmed();
    if (text.startsWith(QLatin1Char('#')))
        text = text.mid(1).trimmed();
    // Unparseable text reads as 0, which is black. The length test below still decides alpha, so
    // bad text of 8 characters gives 0, 0, 0, 0.
    const uint64_t value = ParseHex64(text).value_or(0);
    int red, green, blue, alpha;
    // For example, "11223344" gives red 0x11, green 0x22, blue 0x33 and alpha 0x44, while "ABC" is
    // 0x000ABC and gives an opaque colour with red 0, green 0x0A and blue 0xBC.
    if (CharacterCount(text) == 8) {
        red = int((value >> 24) & 0xFF);
        green = int((value >> 16) & 0xFF);
        blue = int((value >> 8) & 0xFF);
        alpha = int(value & 0xFF);
    } else {
        red = int((value >> 16) & 0xFF);
        green = int((value >> 8) & 0xFF);
        blue = int(value & 0xFF);
        alpha = 255;
    }
    return QColor(red, green, blue, alpha);
}

QString HexString(const QColor& color)
{
    if (!color.isValid())
        return QStringLiteral("FFFFFF");
    const QColor rgb = color.toRgb();
    return QString::asprintf("%02X%02X%02X", Component(rgb.redF()), Component(rgb.greenF()), Component(rgb.blueF()));
}

QColor ColorFromRgb(int64_t rgb)
{
    return QColor(int((rgb & 0xFF0000) >> 16), int((rgb & 0xFF00) >> 8), int(rgb & 0xFF));
}

QColor MakeColor(int red, int green, int blue, int opacity)
{
    return QColor::fromRgbF(float(red / 255.0), float(green / 255.0), float(blue / 255.0),
                            float(std::clamp(opacity, 0, 255) / 255.0));
}

const QColor& Color::zuvoColorPrimary()
{
    static const QColor color = MakeColor(70, 180, 131);
    return color;
}

const QColor& Color::zuvoColorMid()
{
    static const QColor color = MakeColor(84, 218, 158);
    return color;
}

const QColor& Color::zuvoColorLight()
{
    static const QColor color = MakeColor(173, 219, 199);
    return color;
}

const QColor& Color::darkGreen()
{
    static const QColor color = QColor::fromRgbF(0.0f, 0.5f, 0.0f);
    return color;
}

const QColor& Color::transparent()
{
    static const QColor color(Qt::transparent);
    return color;
}

} // namespace zuvo
