// The release notes of the running version.
#include "bridge/ExportGuard.h"
#include "widgets/ReleaseNotesView.h"
#include "core/Paths.h"
#include "platform/WindowApplication.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

void showReleaseNotes(void)
{
    GuardedExport("showReleaseNotes()", [] {
        if (CanShowWindows())
            showReleaseNotess::Show(StaticHelper::CurrentVersion());
    });
}

} // extern "C"
