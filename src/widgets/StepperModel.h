#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace zuvo {

// The number behind a stepper with a text field: the value, the text that
// shows it, and how each follows the other. The text is written with "." as
// the decimal separator whatever the user's locale, at most three digits
// after it (rounded half to even), no trailing zeros and no thousands
// separators, so that a text always reads back as the number it shows.
class StepperModel {
public:
    StepperModel(double value, double minimum = 1, double maximum = 100, double step = 0.05);

    double minimum() const { return min; }
    double maximum() const { return max; }
    double step() const { return increment; }
    double value() const { return current; }
    QString valueStr() const { return text; }

    // New bounds (minimum not above maximum) for what is typed and stepped
    // from now on. The value stays as it is, as the initial value does,
    // until it next changes.
    void setRange(double minimum, double maximum);
    // The caller (or an arrow) sets the value; the text follows. Only the
    // upper bound is enforced on such a value.
    void setValue(double value);
    // The user typed or pasted text: what no number can hold is dropped, and
    // the value follows the rest when it reads as a number.
    void setText(const QString& typed);
    // One arrow click or arrow key, kept inside the range.
    void stepUp() { setValue(clamped(current + increment)); }
    void stepDown() { setValue(clamped(current - increment)); }

    // Escape in the field: true when the field held other text than the
    // value's, which is put back; false when it already showed the value.
    bool restoreText();

    double clamped(double x) const;

    // Called after every change of the value.
    std::function<void(double)> onValueChanged;

    // The text for a number, or none for one that has no text (not finite).
    static std::optional<QString> Format(double number);
    // The number a text reads as: an optional leading "-", digits with at
    // most one "." among them, at least one digit.
    static std::optional<double> Parse(const QString& text);
    // Keeps the digits and "." of a typed text, and a leading "-" when
    // negative numbers are in range.
    QString Filter(const QString& typed) const;

private:
    enum class Pending { TextToValue, ValueToText };

    void changeText(const QString& newText);
    void changeValue(double newValue);
    void settle();
    void textToValue();
    void valueToText();

    double min;
    double max;
    double increment;
    double current;
    QString text;
    std::deque<Pending> pending;
};

} // namespace zuvo
