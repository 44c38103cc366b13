#include "widgets/StepperModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>

namespace zuvo {

StepperModel::StepperModel(double value, double minimum, double maximum, double step)
    : min(minimum), max(maximum), increment(step), current(value), text(Format(value).value_or(QString()))
{
}

double StepperModel::clamped(double x) const
{
    return std::max(min, std::min(max, x));
}

void StepperModel::setRange(double minimum, double maximum)
{
    min = minimum;
    max = std::max(minimum, maximum);
}

void StepperModel::setValue(double value)
{
    changeValue(value);
    settle();
}

void StepperModel::setText(const QString& typed)
{
    changeText(Filter(typed));
    settle();
}

bool StepperModel::restoreText()
{
    const QString shown = Format(current).value_or(QString());
    if (text == shown)
        return false;
    changeText(shown);
    settle();
    return true;
}

std::optional<QString> StepperModel::Format(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    // Rounded as printf rounds the exact binary value (an exact tie to
    // even), but never in the C library's locale, which a program may have
    // set to one with a decimal comma. The largest double has 309 digits
    // before the point.
    std::array<char, 400> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number, std::chars_format::fixed, 3);
    QString result = QString::fromLatin1(digits.data(), static_cast<qsizetype>(written.ptr - digits.data()));
    while (result.endsWith(QLatin1Char('0')))
        result.chop(1);
    if (result.endsWith(QLatin1Char('.')))
        result.chop(1);
    if (result == QLatin1String("-0"))
        result = QStringLiteral("0");
    return result;
}

std::optional<double> StepperModel::Parse(const QString& text)
{
    int start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    int points = 0;
    for (int i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.'))
            ++points;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    bool ok = false;
    QString number = text;
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    const double value = number.toDouble(&ok); // the C locale's "." always
    if (!ok)
        return std::nullopt;
    return value;
}

QString StepperModel::Filter(const QString& typed) const
{
    QString kept;
    kept.reserve(typed.size());
    for (int i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            kept.append(c);
        else if (c == QLatin1Char('-') && i == 0 && min < 0)
            kept.append(c);
    }
    return kept;
}

void StepperModel::changeText(const QString& newText)
{
    if (newText == text)
        return;
    text = newText;
    pending.push_back(Pending::TextToValue);
}

void StepperModel::changeValue(double newValue)
{
    if (newValue == current || (std::isnan(newValue) && std::isnan(current)))
        return;
    current = newValue;
    pending.push_back(Pending::ValueToText);
    if (onValueChanged)
        onValueChanged(current);
}

// Each handler runs once per change of its variable, in the order of the
// changes, until neither changes any more. A text and a value settle after a
// pass or two; the bound only guards against a formatter that disagreed with
// its own reader.
void StepperModel::settle()
{
    for (int passes = 0; !pending.empty() && passes < 32; ++passes) {
        const Pending next = pending.front();
        pending.pop_front();
        if (next == Pending::TextToValue)
            textToValue();
        else
            valueToText();
    }
    pending.clear();
}

void StepperModel::textToValue()
{
    const std::optional<double> number = Parse(text);
    if (!number || *number == current)
        return;
    const double value = clamped(*number);
    changeValue(value);
    if (const std::optional<QString> shown = Format(value))
        changeText(*shown);
}

void StepperModel::valueToText()
{
    if (current > max)
        changeValue(max);
    const std::optional<QString> shown = Format(current);
    if (shown && text != *shown)
        changeText(*shown);
}

} // namespace zuvo
