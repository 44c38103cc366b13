// The waiting windows: the loader and the installer's loader.
#include "bridge/ExportGuard.h"
#include "widgets/LoaderUI.h"
#include "core/MainThread.h"
#include "platform/WindowApplication.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

// Shows the loader image from the main thread, and only when windows can be shown; the installer
// variant differs only in its image.
void showLoader(void)
{
    GuardedExport("showLoader()", [] {
        if (CanShowWindows())
            StaticHelper::ForceInvokeOnMainThread(true, [] { LoaderUI::show(QStringLiteral("Loader_01.png")); });
    });
}

// Closing is not gated by CanShowWindows, so each close is forwarded; both close exports call the
// same LoaderUI::close.
void closeLoader(void)
{
    GuardedExport("closeLoader()", [] { StaticHelper::ForceInvokeOnMainThread(true, [] { LoaderUI::close(); }); });
}

void showInstallerLoader(void)
{
    GuardedExport("showInstallerLoader()", [] {
        if (CanShowWindows())
            StaticHelper::ForceInvokeOnMainThread(true, [] { LoaderUI::show(QStringLiteral("Installer.png")); });
    });
}

void closeInstallerLoader(void)
{
    GuardedExport("closeInstallerLoader()",
                  [] { StaticHelper::ForceInvokeOnMainThread(true, [] { LoaderUI::close(); }); });
}

} // extern "C"
