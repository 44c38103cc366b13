/*
 * Exports for the shape tools: the multi-selection pane, the transparency and copy-paste windows,
 * and the Harvey-ball insert and edit forms. Each entry checks its pointers first, and host arrays
 * and strings are copied into owned values before anything is kept. Harvey-ball forms build their
 * colour choice through HarveyColorModel, which reads the deck's colour records and ten theme
 * colours. The edit form also converts the ball's colour with ColorFromOle. When windows cannot be
 * shown, the transparency and copy-paste calls still return 0.
 */
#include "bridge/ExportGuard.h"
#include "core/MainThread.h"
#include "core/UnsafeHelper.h"
#include "platform/WindowApplication.h"
#include "shapetools/MultiSelectManager.h"
#include "colors/EditColorModel.h"
#include "helpers/ColorExtensions.h"
#include "shapetools/HarveyBallModel.h"
#include "shapetools/ui/CopyPasteView.h"
#include "shapetools/ui/HarveyBallViews.h"
#include "shapetools/ui/TransparencyView.h"
#include "shapetools/ui/MultiSelectView.h"
#include "platform/View.h"

#include <zuvo/addin.h>

#include <memory>
#include <optional>
#include <vector>

using namespace zuvo;

namespace {

// themeColorsArr must hold at least this many entries; all of them are read.
constexpr int ThemeColorCount = 10;

// The colour choice of a Harvey-ball window, read from the host's records:
// nothing for records the macro code cannot have meant.
std::optional<EditColorModel> HarveyColorModel(int32_t curSlide, int32_t MaxSlideNB, const QColor& selectedColor,
                                               const EditColorsColorStruct* colorsArrPtr, int32_t arrCount,
                                               const int32_t* themeColorsArr)
{
    // A null colour-record pointer is accepted only when arrCount is 0.
    if (themeColorsArr == nullptr || arrCount < 0 || (arrCount > 0 && colorsArrPtr == nullptr))
        return std::nullopt;
    QList<QColor> themeColors;
    for (int i = 0; i < ThemeColorCount; ++i)
        themeColors.append(ColorFromRgb(themeColorsArr[i]));
    // With no records, nothing is read from colorsArrPtr.
    const std::vector<EditColorsColorStruct> records =
        arrCount == 0 ? std::vector<EditColorsColorStruct>() : UnsafeHelper::ReadArrayFromPtr(colorsArrPtr, arrCount);
    // Each model gets a fresh EditColorResult, so separate windows never share a result.
    return EditColorModel(curSlide, MaxSlideNB, selectedColor, GroupByColor(records.data(), records.size()),
                          std::make_shared<EditColorResult>(), themeColors);
}

// 0x00BBGGRR, the program's order.
QColor ColorFromOle(int32_t ole)
{
    // The red byte is the lowest. For example, 0x0000FF gives (255, 0, 0), pure red, and 0xFF0000
    // gives pure blue.
    return QColor(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
}

} // namespace

extern "C" {

// The presentation name and remove-selected callback are required. clearAllPtr is passed on
// without a check.
void showMultiSelection(const vbaMultiSelectionModel* model)
{
    GuardedExport("showMultiSelection(model:)", [&] {
        if (model == nullptr || model->presentationName == nullptr || model->removeSelectedPtr == nullptr
            || !CanShowWindows())
            return;
        MultiSelectPane::ActivateMultiSelectionMode(UnsafeHelper::GetNullTerminatedUTF16String(model->presentationName),
                                                    model->clearAllPtr, model->removeSelectedPtr);
    });
}

void closeMultiSelection(void)
{
    GuardedExport("closeMultiSelection()", [] {
        // Without windows only the manager is deactivated; with them the pane does it.
        if (CanShowWindows())
            MultiSelectPane::DeactivateMultiSelectionView();
        else
            MultiSelectManager::Deactivate();
    });
}

// Copies the host's shape list and hands it to MultiSelectManager on the main thread. Each
// ShapeInfo keeps its position in the host array as its first field.
void assignMultiSelectList(const ShapeInfoVBA* arrOfShapes, int32_t count, const ZuvoChar* presName)
{
    GuardedExport("assignMultiSelectList(arrOfShapes:count:presName:)", [&] {
        if (presName == nullptr || count < 0 || (count > 0 && arrOfShapes == nullptr))
            return;
        // Everything is copied now: the host may free it once this returns.
        const QString name = UnsafeHelper::GetNullTerminatedUTF16String(presName);
        std::vector<ShapeInfo> list;
        list.reserve(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            const ShapeInfoVBA& entry = arrOfShapes[i];
            // One shape without a name drops the whole list, and nothing is assigned.
            if (entry.name == nullptr)
                return;
            list.push_back(ShapeInfo{static_cast<int>(i), static_cast<int>(entry.shapeId),
                                     UnsafeHelper::GetNullTerminatedUTF16String(entry.name),
                                     static_cast<int>(entry.slideNumber)});
        }
        // The block captures name and list by reference, so it must run before this lambda
        // returns.
        StaticHelper::ForceInvokeOnMainThread(
            true, [&] { MultiSelectManager::AssignList(name, std::move(list)); });
    });
}

// Opens the transparency window. A null callback gives -1. Otherwise the call returns 0, even when
// no window could be shown.
int32_t showTransparency(double currentTransparency, ZuvoTransparencyCallback callback)
{
    return GuardedExport("showTransparency(currentTransparency:callBackFunction:)", int32_t(-1), [&] {
        if (callback == nullptr)
            return int32_t(-1);
        if (CanShowWindows())
            View::ShowWindow(new TransparencyView(currentTransparency, callback), TransparencyView::WindowStyle);
        return int32_t(0);
    });
}

int32_t CopyPaste(int32_t startSlide, int32_t endSlide, int32_t curSlide, ZuvoCopyPasteHandler handler)
{
    return GuardedExport("CopyPaste(startSlide:endSlide:curSlide:copyPasteHandler:)", int32_t(-1), [&] {
        if (handler == nullptr)
            return int32_t(-1);
        if (CanShowWindows())
            View::ShowWindow(new CopyPasteView(startSlide, endSlide, curSlide, handler), CopyPasteView::WindowStyle);
        return int32_t(0);
    });
}

void showHarveyBallForm(int32_t curSlide, int32_t MaxSlideNB, int32_t selectedColor,
                        const EditColorsColorStruct* colorsArrPtr, int32_t arrCount, const int32_t* themeColorsArr,
                        ZuvoHarveyBallInsertHandler handler)
{
    GuardedExport("showHarveyBallForm(curSlide:MaxSlideNB:selectedColor:colorsArrPtr:arrCount:themeColorsArr:"
                  "callbackFunc:)",
                  [&] {
                      if (handler == nullptr)
                          return;
                      std::optional<EditColorModel> model = HarveyColorModel(
                          curSlide, MaxSlideNB, ColorFromRgb(selectedColor), colorsArrPtr, arrCount, themeColorsArr);
                      if (!model || !CanShowWindows())
                          return;
                      // The insert form's starting colour is selectedColor read by ColorFromRgb.
                      View::ShowWindow(new DiagramsForm(std::move(*model), handler), DiagramsForm::WindowStyle);
                  });
}

// Opens the Harvey-ball edit form as a dialog. The model starts on the default colour, then
// switches to the ball's colour in the host's byte order.
void showEditHarveyBallForm(int32_t curSlide, int32_t MaxSlideNB, int32_t selectedColor,
                            const EditColorsColorStruct* colorsArrPtr, int32_t arrCount, const int32_t* themeColorsArr,
                            double percentage, ZuvoHarveyBallEditHandler handler)
{
    GuardedExport("showEditHarveyBallForm(curSlide:MaxSlideNB:selectedColor:colorsArrPtr:arrCount:themeColorsArr:"
                  "percentage:callbackFunc:)",
                  [&] {
                      if (handler == nullptr)
                          return;
                      // The model starts on the default colour; the ball's own
                      // colour comes in the program's order.
                      std::optional<EditColorModel> model = HarveyColorModel(
                          curSlide, MaxSlideNB, ColorFromRgb(0xA3C962), colorsArrPtr, arrCount, themeColorsArr);
                      if (!model || !CanShowWindows())
                          return;
                      model->setSelectedColor(ColorFromOle(selectedColor));
                      // Shared by the form and this call, so queued reports can be delivered after
                      // the dialog returns.
                      auto reports = std::make_shared<EditHarveyBallModel>(percentage, model->getSelectedColor(), handler);
                      // The flags leave the window uncentred and mark it as a Harvey-ball window.
                      View::ShowWindowDialog(new EditHarveyBallForm(reports, std::move(*model)),
                                             EditHarveyBallForm::WindowStyle, false, true);
                      // A change made as the window closed is still queued:
                      // the host hears of it before the call returns.
                      reports->deliverPendingReports();
                  });
}

} // extern "C"
