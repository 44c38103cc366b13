// The agenda functions panel.
#include "agenda/AgendaModels.h"
#include "agenda/ui/AgendaFunctionsUI.h"
#include "bridge/ExportGuard.h"
#include "core/UnsafeHelper.h"
#include "fonts/InstalledFamilies.h"
#include "helpers/ColorExtensions.h"
#include "platform/View.h"
#include "platform/WindowApplication.h"

#include <zuvo/addin.h>

using namespace zuvo;

namespace {

constexpr int ThemeColorCount = 10;

} // namespace

extern "C" {

void AgendaFunctions(const EditColorsColorStruct* colorsArrPtr, int32_t colorsArrCount, const int32_t* themeColorsArr,
                     ZuvoAgendaCallback callback)
{
    GuardedExport("AgendaFunctions(colorsArrPtr:colorsArrCount:themeColorsArr:callback:)", [&] {
        if (themeColorsArr == nullptr || colorsArrCount < 0 || (colorsArrPtr == nullptr && colorsArrCount > 0)
            || !CanShowWindows())
            return;
        AgendaFontsModel fonts(InstalledFontFamilies());
        QList<QColor> themeColors;
        for (int i = 0; i < ThemeColorCount; ++i)
            themeColors.append(ColorFromRgb(themeColorsArr[i]));
        const std::vector<EditColorsColorStruct> records =
            colorsArrCount == 0 ? std::vector<EditColorsColorStruct>()
                                : UnsafeHelper::ReadArrayFromPtr(colorsArrPtr, colorsArrCount);
        AgendaColorModel colors(GroupByColor(records.data(), records.size()), std::move(themeColors));
        View::ShowWindowDialog(new AgendaFunctionsUI(std::move(fonts), std::move(colors), callback),
                               AgendaFunctionsUI::WindowStyle, false, true);
    });
}

} // extern "C"
