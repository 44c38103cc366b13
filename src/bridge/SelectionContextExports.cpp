// The selection context the macro code reports for the search bar.
#include "commands/EnabledShortcutsModel.h"
#include "bridge/ExportGuard.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

void setEnabled(int32_t kind, int32_t value)
{
    GuardedExport("setEnabled(kind:value:)", [&] { EnabledShortcutsModel::setEnabled(kind, value); });
}

} // extern "C"
