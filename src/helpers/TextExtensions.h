#pragma once

#include <QString>

#include <optional>
#include <string>

namespace zuvo {

// The text split at every character that is not a letter, mark or digit;
// the first part lower-cased, every other part capitalised, all joined:
// "hello big world" gives "helloBigWorld", "Foo-BAR" gives "fooBar".
QString camelCased(const QString& text);

// A decimal number held as decimal digits, so that rounding to a number of
// places gives what the digits say (2.675 to 2 places is 2.68).
class Decimal {
public:
    enum class RoundingMode {
        plain,   // to nearest, halves away from zero
        down,    // towards minus infinity
        up,      // towards plus infinity
        bankers, // to nearest, halves to the even digit
    };

    Decimal() = default;
    // "[+-]digits[.digits][e[+-]digits]"; nullopt for anything else.
    static std::optional<Decimal> FromString(const QString& text);
    // The shortest decimal text that reads back as the same double.
    static std::optional<Decimal> FromDouble(double value);

    // Rounds in place to scale digits after the decimal point (a negative
    // scale rounds to tens, hundreds, ...).
    void round(int scale, RoundingMode mode);
    Decimal rounded(int scale, RoundingMode mode) const;

    // Plain notation, e.g. "-12.50" keeps no trailing zeros: "-12.5".
    QString toString() const;
    double toDouble() const;

    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    void normalize();

    bool negative = false;
    std::string digits; // no leading zeros; "" is zero
    int exponent = 0;   // value = digits * 10^exponent
};

} // namespace zuvo
