// The stamp exports: the picker, the form and the pop-up over a selected
// stamp.
#include "bridge/ExportGuard.h"
#include "colors/EditColorModel.h"
#include "core/Paths.h"
#include "core/UnsafeHelper.h"
#include "helpers/ColorExtensions.h"
#include "platform/View.h"
#include "platform/WindowApplication.h"
#include "stamps/StampDesigns.h"
#include "stamps/StampsHelper.h"
#include "stamps/ui/InsertStampUI.h"
#include "stamps/ui/StampForm.h"
#include "stamps/ui/StampsEditionUIView.h"

#include <zuvo/addin.h>

#include <array>
#include <memory>

using namespace zuvo;

namespace {

// themeColorsArr must hold at least this many entries.
constexpr int ThemeColorCount = 10;

// The picker shown last; main thread only.
WindowRef& insertStampUIVariable()
{
    // Holds the open picker so the next showInsertStamp_func can close it.
    static WindowRef window;
    return window;
}

// Both stamp windows need at least one colour record, theme colours, a model and an apply
// callback, and windows must be showable.
bool Usable(const EditColorsColorStruct* colorsArrPtr, int32_t arrCount, const int32_t* themeColorsArr,
            const vbaStampModel* models)
{
    return colorsArrPtr != nullptr && arrCount >= 1 && themeColorsArr != nullptr && models != nullptr
        && models->applyStampPtr != nullptr && CanShowWindows();
}

// The fill, outline and text models over the deck's colours, sharing one
// result.
std::array<EditColorModel, 3> ColourModels(int32_t curSlide, int32_t MaxSlideNB, const EditColorsColorStruct* records,
                                           int32_t count, const int32_t* themeColorsArr, const QColor& fill)
{
    // Reads exactly ten theme colours from the host.
    QList<QColor> themes;
    for (int i = 0; i < ThemeColorCount; ++i)
        themes.append(ColorFromRgb(themeColorsArr[i]));
    const std::vector<EditColorsColorStruct> copied = UnsafeHelper::ReadArrayFromPtr(records, count);
    const ColorGroups groups = GroupByColor(copied.data(), copied.size());
    auto result = std::make_shared<EditColorResult>();
    // The fill, outline and text models share one colour grouping and one result. Only fill takes
    // the given colour; outline and text start white.
    return {EditColorModel(curSlide, MaxSlideNB, fill, groups, result, themes),
            EditColorModel(curSlide, MaxSlideNB, Qt::white, groups, result, themes),
            EditColorModel(curSlide, MaxSlideNB, Qt::white, groups, result, themes)};
}

} // namespace

// Closes any earlier picker, then opens a new one and returns the number of colour items in the
// fill model. Refused input gives -1, and the earlier picker is still closed.
int32_t showInsertStamp_func(int32_t curSlide, int32_t MaxSlideNB, int32_t /*selectedColor*/,
                             const EditColorsColorStruct* colorsArrPtr, int32_t arrCount,
                             const int32_t* themeColorsArr, const vbaStampModel* models)
{
    return GuardedExport(
        "showInsertStamp_func(curSlide:MaxSlideNB:selectedColor:colorsArrPtr:arrCount:themeColorsArr:models:)",
        int32_t(-1), [&] {
            // One picker at a time, whatever this call then does.
            if (const WindowRef previous = std::exchange(insertStampUIVariable(), WindowRef()))
                previous->close();
            if (!Usable(colorsArrPtr, arrCount, themeColorsArr, models))
                return int32_t(-1);
            auto colours = ColourModels(curSlide, MaxSlideNB, colorsArrPtr, arrCount, themeColorsArr, QColor(Qt::red));
            // Read before the models are moved into the picker.
            const auto count = static_cast<int32_t>(colours[0].items().size());
            auto* picker = new InsertStampUI(std::move(colours), models->applyStampPtr);
            insertStampUIVariable() = View::ShowWindow(picker, InsertStampUI::WindowStyle, true, false, false);
            return count;
        });
}

// Opens the stamp form and returns the fill model's item count. An empty stamp name means adding;
// any other name means editing.
int32_t showStampForm_func(int32_t curSlide, int32_t MaxSlideNB, int32_t /*selectedColor*/,
                           const EditColorsColorStruct* colorsArrPtr, int32_t arrCount, const int32_t* themeColorsArr,
                           const vbaStampModel* models)
{
    return GuardedExport(
        "showStampForm_func(curSlide:MaxSlideNB:selectedColor:colorsArrPtr:arrCount:themeColorsArr:models:)",
        int32_t(-1), [&] {
            if (!Usable(colorsArrPtr, arrCount, themeColorsArr, models) || models->stampName == nullptr)
                return int32_t(-1);
            const ZuvoApplyStampCallback callback = models->applyStampPtr;
            const QString name = UnsafeHelper::GetNullTerminatedUTF16String(models->stampName);
            // 0xA3C962 read as 0x00RRGGBB.
            auto colours =
                ColourModels(curSlide, MaxSlideNB, colorsArrPtr, arrCount, themeColorsArr, QColor(163, 201, 98));
            const auto count = static_cast<int32_t>(colours[0].items().size());
            const StampLookup lookup = StampsHelper::GetStampModelFromSettings(name);
            // Editing follows from a non-empty name alone, not from whether the stamp was found.
            const bool editing = !name.isEmpty();
            if (editing) {
                colours[0].setSelectedColor(StampsHelper::fromRGBInt32(lookup.stamp->fillColor));
                colours[1].setSelectedColor(StampsHelper::fromRGBInt32(lookup.stamp->outlineColor));
                colours[2].setSelectedColor(StampsHelper::fromRGBInt32(lookup.stamp->textColor));
            }
            const QString folder = StaticHelper::UIResources();
            auto* form = new StampForm(StampFormModel(name, lookup.stamp, colours[0], colours[1], colours[2], editing,
                                                      callback, StampDesigns::Scan(folder)),
                                       folder);
            // found and the old name are copied out, so the completion keeps them after lookup is
            // gone.
            const bool found = lookup.found;
            const QString oldName = lookup.stamp->name;
            // The form's own result decides what its Save stored.
            form->completion = [callback, found, oldName](const StampFormModel& result) {
                // In edit mode the stamp is stored only when the form reports winRes. Otherwise
                // the addition completion runs, if one is set.
                if (result.editMode) {
                    if (result.winRes)
                        StampsHelper::StoreEdit(callback, found, oldName, result.newStampModel);
                } else if (StampsHelper::StampAdditionCompletion) {
                    // A copy is run, so the handler stays intact even if it reassigns
                    // StampAdditionCompletion.
                    const auto run = StampsHelper::StampAdditionCompletion;
                    run();
                }
            };
            // A centred, movable, non-message-box dialog.
            View::ShowWindowDialog(form, StampForm::ModalStyle, true, false, true, false);
            return count;
        });
}

// Opens the stamp pop-up. A null stamp name or remove callback returns without a window.
void showStampsEditionUIView(int32_t edit, const ZuvoChar* stampName, ZuvoApplyStampCallback model,
                             ZuvoStampRemoveCallback remove_callback)
{
    GuardedExport("showStampsEditionUIView(edit:stampName:model:remove_callback:)", [&] {
        if (stampName == nullptr || remove_callback == nullptr || !CanShowWindows())
            return;
        auto* view = new StampsEditionUIView(edit, UnsafeHelper::GetNullTerminatedUTF16String(stampName), model,
                                             remove_callback);
        // With edit 1 the pop-up is centred. Any other value leaves it uncentred and sets the
        // Harvey-ball flag instead.
        const bool centred = edit == 1;
        View::ShowWindowDialog(view, StampsEditionUIView::WindowStyle, centred, !centred, true, false);
    });
}
