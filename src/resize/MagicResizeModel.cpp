/*
 * Holds the Resize Selection window's values and converts lengths between cm, inches and points
 * through StaticHelper's single-precision helpers. On confirm() it copies the chosen target into
 * the shared MagicResizeResult. Each row's value is stored in that row's own unit, so a unit
 * change converts the value before the new unit is recorded, and newValue() converts back to
 * points only when reporting.
 */
#include "resize/MagicResizeModel.h"

#include "helpers/Units.h"

namespace zuvo {

double MagicResizeModel::MAX_SIZE_INCH()
{
    // A function-local static, converted once on the first call.
    static const double value = StaticHelper::centimetersToInches(static_cast<float>(MAX_SIZE_CM));
    return value;
}

double MagicResizeModel::MAX_SIZE_PT()
{
    static const double value = StaticHelper::centimetersToPoints(static_cast<float>(MAX_SIZE_CM));
    return value;
}

MagicResizeModel::MagicResizeModel(std::shared_ptr<MagicResizeResult> sharedResult) : result(std::move(sharedResult)) {}

MagicResizeModel::MagicResizeModel(float width, float height, std::shared_ptr<MagicResizeResult> sharedResult)
    : result(std::move(sharedResult))
{
    // The inputs are in points. _widthUnit and _heightUnit already hold their defaults (CM) here,
    // so a 72 pt width is stored as its centimetre length.
    widthValue = ConvertUnit(UnitsEnum::PT, _widthUnit, width);
    heightValue = ConvertUnit(UnitsEnum::PT, _heightUnit, height);
}

void MagicResizeModel::setWidthUnit(UnitsEnum unit)
{
    // The conversion must use the old unit before it is overwritten; in the other order both units
    // would match and the value would stay unconverted. Setting the same unit again still narrows
    // the value to float.
    widthValue = ConvertUnit(_widthUnit, unit, widthValue);
    _widthUnit = unit;
}

void MagicResizeModel::setHeightUnit(UnitsEnum unit)
{
    heightValue = ConvertUnit(_heightUnit, unit, heightValue);
    _heightUnit = unit;
}

double MagicResizeModel::MaxSize(UnitsEnum unit)
{
    switch (unit) {
    case UnitsEnum::Inch:
        return MAX_SIZE_INCH();
    case UnitsEnum::PT:
        return MAX_SIZE_PT();
    case UnitsEnum::CM:
        break;
    }
    // CM, and any value outside the listed cases, gets the 150 cm limit.
    return MAX_SIZE_CM;
}

float MagicResizeModel::newValue() const
{
    switch (targetSizeChoice) {
    case SizeChoices::Width:
        // Lengths are always reported in points, whatever unit the row shows; 5 cm becomes
        // centimetersToPoints(5).
        return static_cast<float>(ConvertUnit(_widthUnit, UnitsEnum::PT, widthValue));
    case SizeChoices::Height:
        return static_cast<float>(ConvertUnit(_heightUnit, UnitsEnum::PT, heightValue));
    case SizeChoices::Percentage:
        break;
    }
    // The percentage is reported unconverted, for example 100 for unchanged size.
    return static_cast<float>(percentValue);
}

ResizeOptionsEnum MagicResizeModel::resizeOptions() const
{
    ResizeOptionsEnum options = ResizeOptionsEnum::None;
    if (doFontSize)
        options.insert(ResizeOptionsEnum::FontSize);
    if (doLineWeight)
        options.insert(ResizeOptionsEnum::LineWeight);
    if (doTextIndent)
        options.insert(ResizeOptionsEnum::TextIndent);
    if (doTextMargin)
        options.insert(ResizeOptionsEnum::TextMargin);
    return options;
}

void MagicResizeModel::confirm() const
{
    // With no shared result, confirming records nothing.
    if (result == nullptr)
        return;
    result->success = true;
    result->newValue = newValue();
    result->newValType = targetSizeChoice;
    result->relPos = selectedRelativePos;
    result->resizeOption = resizeOptions();
}

double MagicResizeModel::ConvertUnit(UnitsEnum fromUnit, UnitsEnum toUnit, double Val)
{
    const float x = static_cast<float>(Val);
    switch (fromUnit) {
    case UnitsEnum::CM:
        if (toUnit == UnitsEnum::Inch)
            return StaticHelper::centimetersToInches(x);
        if (toUnit == UnitsEnum::PT)
            return StaticHelper::centimetersToPoints(x);
        break;
    case UnitsEnum::Inch:
        if (toUnit == UnitsEnum::CM)
            return StaticHelper::inchesToCentimeters(x);
        if (toUnit == UnitsEnum::PT)
            return StaticHelper::inchesToPoints(x);
        break;
    case UnitsEnum::PT:
        if (toUnit == UnitsEnum::CM)
            return StaticHelper::pointsToCentimeters(x);
        if (toUnit == UnitsEnum::Inch)
            return StaticHelper::pointsToInches(x);
        break;
    }
    // Equal units, or a pair not listed above, return the value only narrowed to float, so even a
    // no-op conversion rounds.
    return x;
}

} // namespace zuvo
