// The release notes of the running version.
#include "ExportGuard.h"
#include "ReleaseNotesView.h"
#include "StaticHelper.h"
#include "WindowApplication.h"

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
