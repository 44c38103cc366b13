// Colour exports: lighten and darken, the colour picker, Edit Colors and the
// colour-fixing analysis.
#include "bridge/EditColorParking.h"
#include "bridge/ExportGuard.h"
#include "colors/ColorIntegers.h"
#include "colors/EditColorModel.h"
#include "colors/FixColorsHelper.h"
#include "colors/HLSColor.h"
#include "colors/ui/CustomColorPicker.h"
#include "colors/ui/EditColorView.h"
#include "helpers/ColorExtensions.h"
#include "helpers/ImageHelper.h"
#include "core/UnsafeHelper.h"
#include "platform/View.h"
#include "platform/WindowApplication.h"

#include <zuvo/addin.h>

#include <memory>

using namespace zuvo;

namespace {

EditColorParking& EditColorTimedCache()
{
    static auto* parking = new EditColorParking;
    return *parking;
}

constexpr int ThemeColorCount = 10;

} // namespace

extern "C" {

int32_t LightenBGRColor(int32_t red, int32_t green, int32_t blue, float amount)
{
    return GuardedExport("LightenBGRColor(red:green:blue:amount:)", int32_t(-1), [&] {
        return HLSColor(CustomColor::FromBytes(red, green, blue)).Lighter(amount).ToOle();
    });
}

int32_t DarkenBGRColor(int32_t red, int32_t green, int32_t blue, float amount)
{
    return GuardedExport("DarkenBGRColor(red:green:blue:amount:)", int32_t(-1), [&] {
        return HLSColor(CustomColor::FromBytes(red, green, blue)).Darker(amount).ToOle();
    });
}

int32_t ShowColorPicker(void)
{
    return GuardedExport("ShowColorPicker()", int32_t(-1), [] {
        if (!CanShowWindows())
            return int32_t(-1);
        const CustomColorPicker::Choice choice = CustomColorPicker::ShowColorPalet();
        return choice.Success ? ToOle(choice.Color) : int32_t(-1);
    });
}

int32_t ShowEditColor(int32_t curSlide, int32_t MaxSlideNB, int32_t selectedColor,
                      const EditColorsColorStruct* colorsArrPtr, int32_t arrCount, const int32_t* themeColorsArr)
{
    return GuardedExport(
        "ShowEditColor(curSlide:MaxSlideNB:selectedColor:colorsArrPtr:arrCount:themeColorsArr:)", int32_t(-1), [&] {
            // Whatever happens now, no earlier window's result is fetched.
            EditColorTimedCache().Drop();
            if (colorsArrPtr == nullptr || arrCount < 1)
                return int32_t(-1);
            if (!CanShowWindows())
                return int32_t(0);
            QList<QColor> themeColors;
            if (themeColorsArr != nullptr) {
                for (int i = 0; i < ThemeColorCount; ++i)
                    themeColors.append(ColorFromRgb(themeColorsArr[i]));
            }
            const std::vector<EditColorsColorStruct> records = UnsafeHelper::ReadArrayFromPtr(colorsArrPtr, arrCount);
            auto result = std::make_shared<EditColorResult>();
            EditColorModel model(curSlide, MaxSlideNB, ColorFromRgb(selectedColor),
                                 GroupByColor(records.data(), records.size()), result, themeColors);
            View::ShowWindowDialog(new EditColorView(std::move(model)), EditColorView::WindowStyle);
            return EditColorTimedCache().Park(*result);
        });
}

int32_t EditColorGetResult(int32_t* fromSlide, int32_t* toSlide, int32_t* preferences, int32_t* newColor,
                           int32_t* colorsChanged)
{
    return GuardedExport("EditColorGetResult(fromSlide:toSlide:preferences:newColor:colorsChanged:)", int32_t(-1),
                         [&] {
                             if (fromSlide == nullptr || toSlide == nullptr || preferences == nullptr
                                 || newColor == nullptr || colorsChanged == nullptr)
                                 return int32_t(-1);
                             const std::optional<EditColorResult> result = EditColorTimedCache().Fetch();
                             if (!result)
                                 return int32_t(-1);
                             *fromSlide = result->fromSlide;
                             *toSlide = result->toSlide;
                             *preferences = result->userPref.rawValue;
                             *newColor = result->newColor;
                             UnsafeHelper::WriteArrayToPtr(result->colorsChanged, colorsChanged);
                             return int32_t(0);
                         });
}

int32_t FixColorsOfShape(FixColorsModelStruct* colorsPtr, int32_t colorsCount, const ZuvoChar* imgPathPtr,
                         float leftPerc, float topPerc, float widthPerc, float heightPerc,
                         const ThemeColorPair* themeColorsPtr, int32_t themeColorsCount)
{
    return GuardedExport(
        "FixColorsOfShape(colorsPtr:colorsCount:imgPathPtr:leftPerc:topPerc:widthPerc:heightPerc:themeColorsPtr:"
        "themeColorsCount:)",
        int32_t(-1), [&] {
            if (imgPathPtr == nullptr)
                return int32_t(-1);
            const std::optional<QImage> image = ImageHelper::Load(UnsafeHelper::GetNullTerminatedUTF16String(imgPathPtr));
            if (!image)
                return int32_t(-1);
            if (colorsPtr == nullptr || colorsCount < 1 || themeColorsPtr == nullptr || themeColorsCount < 1)
                return int32_t(-2);
            const std::vector<FixColorsModelStruct> records = UnsafeHelper::ReadArrayFromPtr(colorsPtr, colorsCount);
            std::vector<QColor> colors;
            colors.reserve(records.size());
            for (const FixColorsModelStruct& record : records)
                colors.push_back(ColorFromRgb(record.oldColor));
            std::vector<std::pair<QColor, int>> themes;
            for (const ThemeColorPair& pair : UnsafeHelper::ReadArrayFromPtr(themeColorsPtr, themeColorsCount))
                themes.emplace_back(ColorFromRgb(pair.Color), pair.Index);
            const std::vector<FixColorsHelper::Result> results = FixColorsHelper::FixColorsOfShape(
                colors, *image, double(leftPerc), double(topPerc), double(widthPerc), double(heightPerc), themes);
            if (results.size() != records.size())
                return int32_t(-3);
            std::vector<FixColorsModelStruct> out = records;
            for (std::size_t i = 0; i < results.size(); ++i) {
                out[i].oldColor = ToRGBInt(results[i].oldColor);
                out[i].newColorIndex = results[i].newIndex;
                out[i].outerCondition = static_cast<::VbaBool>(results[i].outerCondition ? -1 : 0);
            }
            UnsafeHelper::WriteArrayToPtr(out, colorsPtr);
            return int32_t(0);
        });
}

} // extern "C"
