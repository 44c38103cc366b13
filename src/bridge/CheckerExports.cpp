// The presentation checker's window.
#include "bridge/ExportGuard.h"
#include "checker/ui/CheckerView.h"
#include "platform/View.h"
#include "platform/WindowApplication.h"

#include <zuvo/addin.h>

using namespace zuvo;

namespace {

int32_t OpenChecker(const char* signature, const CheckerVBAModel* record)
{
    return GuardedExport(signature, -1, [record]() -> int32_t {
        if (record == nullptr || !CanShowWindows())
            return -1;
        // The macro code's record is read here and never again.
        const CheckerModel model(CheckerModel::CopyRecord(record));
        // Docked by the window itself, not centred; modeless.
        const StyleMask mask = titled | fullSizeContentView | closable | resizable;
        View::ShowWindow(new CheckerView(model), mask, false, true);
        return 0;
    });
}

} // namespace

extern "C" {

int32_t ShowChecker(const CheckerVBAModel* model)
{
    return OpenChecker("ShowChecker(model:)", model);
}

int32_t ShowMultiSelect(const CheckerVBAModel* model)
{
    return OpenChecker("ShowMultiSelect(model:)", model);
}

} // extern "C"
