#include "helpers/TextExtensions.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace zuvo {

namespace {

// Far beyond what a number on a slide needs, and small enough that no text
// form of a value runs to megabytes.
constexpr int MaxExponent = 1000;
// Counted before normalizing, so the leading and trailing zeros of the text count as well.
constexpr std::size_t MaxDigits = 1000;

bool IsWordCharacter(char32_t codePoint)
{
    if (QChar::isSurrogate(codePoint))
        return false; // an unpaired half
    return QChar::isLetterOrNumber(codePoint) || QChar::isMark(codePoint);
}

} // namespace

QString camelCased(const QString& text)
{
    QStringList parts;
    QString part;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        // One code point: a surrogate pair, or a single unit (an unpaired
        // surrogate stays a single, non-word unit).
        qsizetype length = 1;
        char32_t codePoint = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        // Every non-word code point ends a part, so two separators in a row leave an empty part.
        // The join skips empty parts except the first, so "-foo bar" gives "FooBar".
        if (IsWordCharacter(codePoint)) {
            part += QStringView(text).mid(i, length);
        } else {
            parts << part;
            part.clear();
        }
        i += length;
    }
    // The last part is closed after the loop; an empty text gives one empty part and so an empty
    // result.
    parts << part;

    QString result;
    bool first = true;
    for (const QString& each : parts) {
        if (first) {
            result += each.toLower();
            first = false;
        } else if (!each.isEmpty()) {
            // A part can only start with a high surrogate that is paired, so both units are
            // upper-cased together as one code point.
            const qsizetype head = each[0].isHighSurrogate() && each.size() > 1 ? 2 : 1;
            result += each.left(head).toUpper() + each.mid(head).toLower();
        }
    }
    return result;
}

std::optional<Decimal> Decimal::FromString(const QString& text)
{
    // toStdString gives UTF-8; any byte outside the grammar, non-ASCII included, stops the scan
    // and then fails the end check.
    const std::string s = text.toStdString();
    std::size_t i = 0;
    Decimal value;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        value.negative = s[i++] == '-';
    bool anyDigit = false;
    bool afterPoint = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            value.digits += c;
            anyDigit = true;
            // Each digit after the point lowers the exponent: "12.50" gives digits "1250" with
            // exponent -2, which normalize turns into "125" with exponent -1.
            if (afterPoint)
                --value.exponent;
        } else if (c == '.' && !afterPoint) {
            // A second point is not taken and ends the number, so "1.2.3" fails at the end check.
            afterPoint = true;
        } else {
            break;
        }
    }
    // An empty text, a sign alone or a point alone is refused.
    if (!anyDigit)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        int power = 0;
        const char* begin = s.data() + i;
        // from_chars accepts a leading '-' but not a '+', so the plus is skipped by hand; "1e+"
        // still fails, since nothing follows it.
        if (i < s.size() && s[i] == '+')
            ++begin;
        auto [end, ec] = std::from_chars(begin, s.data() + s.size(), power);
        // Also catches a power too large for int, which from_chars reports as out of range.
        if (ec != std::errc() || end == begin)
            return std::nullopt;
        // A written power beyond ±1000 is refused before it is added.
        if (power > MaxExponent || power < -MaxExponent)
            return std::nullopt;
        value.exponent += power;
        i = static_cast<std::size_t>(end - s.data());
    }
    // Anything after the number or its exponent fails the whole parse.
    if (i != s.size() || value.digits.size() > MaxDigits)
        return std::nullopt;
    value.normalize();
    // Checked after normalizing, because moving trailing zeros raises the exponent: "1000e998"
    // becomes digits "1" with exponent 1001 and is refused.
    if (value.exponent > MaxExponent || value.exponent < -MaxExponent)
        return std::nullopt;
    return value;
}

std::optional<Decimal> Decimal::FromDouble(double value)
{
    char buffer[64];
    // to_chars without a format writes the shortest text that reads back as the same double;
    // infinity and NaN come out as "inf" and "nan", which FromString refuses.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return std::nullopt;
    return FromString(QString::fromLatin1(buffer, end - buffer));
}

void Decimal::normalize()
{
    // Leading zeros go, and a string of zeros only is erased entirely.
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    digits.erase(0, firstNonZero == std::string::npos ? digits.size() : firstNonZero);
    // Trailing zeros move into the exponent.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    // Zero becomes one value whatever its sign or exponent, so "-0" and "0e5" compare equal.
    if (digits.empty()) {
        negative = false;
        exponent = 0;
    }
}

void Decimal::round(int scale, RoundingMode mode)
{
    // Beyond the range of exponents, rounding changes nothing or everything.
    scale = std::clamp(scale, -2 * MaxExponent, 2 * MaxExponent);
    // Nothing to do when the last digit already sits at 10^-scale or further left; zero never
    // changes.
    if (digits.empty() || exponent >= -scale)
        return;
    // Example: digits "2675" with exponent -3 at scale 2 drops one digit, leaving kept "267" and
    // dropped "5".
    const long drop = static_cast<long>(-scale) - exponent; // digits to remove
    std::string kept;
    std::string dropped;
    // When every digit goes, zeros are put in front so the first dropped character is the digit
    // just right of the rounding place: 0.0004 (digits "4", exponent -4) at scale 2 gives dropped
    // "04" and an empty kept part.
    if (drop >= static_cast<long>(digits.size())) {
        dropped = std::string(static_cast<std::size_t>(drop) - digits.size(), '0') + digits;
    } else {
        kept = digits.substr(0, digits.size() - static_cast<std::size_t>(drop));
        dropped = digits.substr(digits.size() - static_cast<std::size_t>(drop));
    }
    // How the dropped part compares with one half of the last kept place.
    const bool anyDropped = dropped.find_first_not_of('0') != std::string::npos;
    // -1 below half, 0 exactly half, 1 above: "4" is -1, "5" and "50" are 0, "51" and "6" are 1.
    int versusHalf;
    if (dropped.empty() || dropped[0] < '5')
        versusHalf = -1;
    else if (dropped[0] > '5' || dropped.find_first_not_of('0', 1) != std::string::npos)
        versusHalf = 1;
    else
        versusHalf = 0;
    // An empty kept part stands for a zero digit and so counts as even.
    const bool lastKeptOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);

    bool awayFromZero = false;
    switch (mode) {
    case RoundingMode::plain: awayFromZero = versusHalf >= 0; break;
    case RoundingMode::bankers: awayFromZero = versusHalf > 0 || (versusHalf == 0 && lastKeptOdd); break;
    // Down and up move away from zero only when the sign points that way and something non-zero is
    // dropped: -1.21 down to 1 place gives -1.3.
    case RoundingMode::down: awayFromZero = anyDropped && negative; break;
    case RoundingMode::up: awayFromZero = anyDropped && !negative; break;
    }
    if (awayFromZero) {
        // Carries through trailing nines, and a run of nines gets a new leading 1: kept "99"
        // becomes "100". With an empty kept part only the "1" is inserted, so 0.006 at scale 2
        // gives 0.01.
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i)
            kept[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    digits = kept;
    // The last kept digit sits at 10^-scale; normalize then strips zeros a carry left, e.g. "100"
    // at exponent -2 becomes "1" at 0.
    exponent = -scale;
    normalize();
}

Decimal Decimal::rounded(int scale, RoundingMode mode) const
{
    Decimal copy = *this;
    copy.round(scale, mode);
    return copy;
}

QString Decimal::toString() const
{
    if (digits.empty())
        return QStringLiteral("0");
    std::string text;
    if (exponent >= 0) {
        // A positive exponent writes its zeros out: digits "125" with exponent 2 gives "12500".
        text = digits + std::string(static_cast<std::size_t>(exponent), '0');
    } else {
        const std::size_t fraction = static_cast<std::size_t>(-exponent);
        std::string padded = digits;
        // Pads so at least one digit stands before the point: digits "5" with exponent -3 becomes
        // "0005" and then "0.005".
        if (padded.size() <= fraction)
            padded.insert(0, fraction - padded.size() + 1, '0');
        text = padded.substr(0, padded.size() - fraction) + "." + padded.substr(padded.size() - fraction);
    }
    return QString::fromStdString((negative ? "-" : "") + text);
}

double Decimal::toDouble() const
{
    // Built as scientific text so that from_chars does the correctly rounded conversion from the
    // exact digits.
    const std::string text = (negative ? "-" : "") + (digits.empty() ? std::string("0") : digits) + "e"
        + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace zuvo
