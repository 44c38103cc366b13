#pragma once

#include "helpers/Geometry.h"
#include "resize/ResizeTypes.h"

#include <memory>

namespace zuvo {

// The user's choice in the Resize Selection window, shared between the
// window and the export that reads it once the window has closed.
class MagicResizeResult {
public:
    MagicResizeResult() = default;
    // The four values; success stays false.
    MagicResizeResult(float newValue, SizeChoices newValType, RelativePosEnum relPos, ResizeOptionsEnum resizeOption)
        : newValue(newValue), newValType(newValType), relPos(relPos), resizeOption(resizeOption)
    {
    }

    bool success = false;
    // The percentage, or the target width or height in points.
    float newValue = 0;
    SizeChoices newValType = SizeChoices::Percentage;
    RelativePosEnum relPos = RelativePosEnum::None;
    ResizeOptionsEnum resizeOption = ResizeOptionsEnum::None;
};

// The Resize Selection window's state, a plain value. Lengths are kept in
// the unit the user picked and converted through single precision, as the
// host's geometry is, so a converted length carries float rounding. The
// model enforces no limit; the window's fields do. Copies share one result.
class MagicResizeModel {
public:
    static constexpr double MIN_SIZE = 0.05;
    static constexpr double MAX_SIZE_CM = 150;
    static constexpr double MIN_PERCENT = 1;
    static constexpr double MAX_PERCENT = 1000;
    // 150 cm converted through single precision: 59.055118560791016 and
    // 4251.96875.
    static double MAX_SIZE_INCH();
    static double MAX_SIZE_PT();

    // Every field at its initial value.
    explicit MagicResizeModel(std::shared_ptr<MagicResizeResult> sharedResult = nullptr);
    // The selection's width and height in points, shown in the initial unit.
    MagicResizeModel(float width, float height, std::shared_ptr<MagicResizeResult> sharedResult);

    const std::shared_ptr<MagicResizeResult>& Result() const { return result; }

    bool doFontSize = true;
    bool doLineWeight = true;
    bool doTextMargin = true;
    bool doTextIndent = true;
    SizeChoices targetSizeChoice = SizeChoices::Percentage;
    double percentValue = 100;
    double widthValue = 5;
    double heightValue = 5;
    RelativePosEnum selectedRelativePos = RelativePosEnum::Left | RelativePosEnum::Top;

    UnitsEnum widthUnit() const { return _widthUnit; }
    UnitsEnum heightUnit() const { return _heightUnit; }
    // A new unit first converts the row's value to it, so the row shows the
    // same length.
    void setWidthUnit(UnitsEnum unit);
    void setHeightUnit(UnitsEnum unit);

    double widthMaxValue() const { return MaxSize(_widthUnit); }
    double heightMaxValue() const { return MaxSize(_heightUnit); }
    static double MaxSize(UnitsEnum unit);

    // The value reported for the chosen row: the percentage, or the target
    // length in points.
    float newValue() const;
    // The union of the ticked options.
    ResizeOptionsEnum resizeOptions() const;
    // The user confirmed: fills the result, when there is one.
    void confirm() const;

    // Val narrowed to single precision, converted in single precision,
    // widened again.
    static double ConvertUnit(UnitsEnum fromUnit, UnitsEnum toUnit, double Val);

private:
    std::shared_ptr<MagicResizeResult> result;
    UnitsEnum _widthUnit = UnitsEnum::CM;
    UnitsEnum _heightUnit = UnitsEnum::CM;
};

} // namespace zuvo
