/*
 * Opens the two resizing dialogs for the macro code. ShowMagicResize gives its model a shared
 * MagicResizeResult, shows the dialog, and then copies that result into the host's four
 * out-pointers. It does so only when the result reports success, and returns -1 otherwise.
 * showResizeSlides hands the host callback to a ResizeSlidesModel inside the view. Once the window
 * call returns, it shows any refusal the view had pending.
 */
#include "bridge/ExportGuard.h"
#include "platform/View.h"
#include "platform/WindowApplication.h"
#include "resize/MagicResizeModel.h"
#include "resize/ResizeSlidesModel.h"
#include "resize/ui/MagicResizeView.h"
#include "resize/ui/ResizeSlidesUI.h"

#include <zuvo/addin.h>

#include <memory>

using namespace zuvo;

extern "C" {

int32_t ShowMagicResize(float* newValue, int32_t* valueType, int32_t* relativePosition, int32_t* resizeOptions,
                        float width, float height)
{
    return GuardedExport("ShowMagicResize(newValue:valueType:relPos:resizeOption:width:height:)", int32_t(-1), [&] {
        if (newValue == nullptr || valueType == nullptr || relativePosition == nullptr || resizeOptions == nullptr
            || !CanShowWindows())
            return int32_t(-1);
        // Shared between this call and the model, so values the dialog stores are visible here
        // after ShowWindowDialog returns.
        auto result = std::make_shared<MagicResizeResult>();
        View::ShowWindowDialog(new MagicResizeView(MagicResizeModel(width, height, result)),
                               MagicResizeView::WindowStyle);
        // On failure none of the four outputs is written, so the host's variables keep their
        // earlier values.
        if (!result->success)
            return int32_t(-1);
        *newValue = result->newValue;
        *valueType = static_cast<int32_t>(result->newValType);
        *relativePosition = result->relPos.rawValue;
        *resizeOptions = result->resizeOption.rawValue;
        return int32_t(0);
    });
}

void showResizeSlides(int32_t selectedItem, double width, double height, ZuvoResizeSlidesCallback model)
{
    GuardedExport("showResizeSlides(selectedItem:width:height:model:)", [&] {
        if (model == nullptr || !CanShowWindows())
            return;
        auto* view = new ResizeSlidesUI(std::make_shared<ResizeSlidesModel>(selectedItem, width, height, model));
        // The pending refusal is read from the view before the window is shown, and the copy is
        // what gets shown afterwards.
        const ResizeSlidesUI::PendingRefusal refusal = view->pendingRefusal();
        View::ShowWindowDialog(view, ResizeSlidesUI::WindowStyle);
        // A refusal is shown now, after the window and before returning, so
        // the macro code resumes only once the user has read it.
        ResizeSlidesUI::ShowPendingRefusal(refusal);
    });
}

} // extern "C"
