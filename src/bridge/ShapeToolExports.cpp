#include "bridge/ExportGuard.h"
#include "core/MainThread.h"
#include "core/UnsafeHelper.h"
#include "platform/WindowApplication.h"
#include "shapetools/MultiSelectManager.h"
#include "shapetools/ui/MultiSelectView.h"

#include <zuvo/addin.h>

#include <vector>

using namespace zuvo;

extern "C" {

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
        if (CanShowWindows())
            MultiSelectPane::DeactivateMultiSelectionView();
        else
            MultiSelectManager::Deactivate();
    });
}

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
            if (entry.name == nullptr)
                return;
            list.push_back(ShapeInfo{static_cast<int>(i), static_cast<int>(entry.shapeId),
                                     UnsafeHelper::GetNullTerminatedUTF16String(entry.name),
                                     static_cast<int>(entry.slideNumber)});
        }
        StaticHelper::ForceInvokeOnMainThread(
            true, [&] { MultiSelectManager::AssignList(name, std::move(list)); });
    });
}

} // extern "C"
