// The settings window.
#include "bridge/ExportGuard.h"
#include "platform/View.h"
#include "platform/WindowApplication.h"
#include "settings/ui/SettingsUI.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

// Opens the settings window at the given page. The uninstall action is wrapped only when the host
// supplied one.
void ShowSettings(int32_t selectedIndex, ZuvoUninstallHandler uninstallHandler)
{
    GuardedExport("ShowSettings(selectedIndex:uninstallHandler:)", [&] {
        if (!CanShowWindows())
            return;
        std::function<void()> uninstall;
        // A null handler leaves uninstall empty, so SettingsUI receives an empty std::function
        // rather than a call through null.
        if (uninstallHandler != nullptr)
            uninstall = [uninstallHandler] { uninstallHandler(); };
        // The four flags give a centred, movable, non-message-box window.
        View::ShowWindowDialog(new SettingsUI(selectedIndex, std::move(uninstall)), SettingsUI::WindowStyle,
                               /*centerWindow=*/true, /*harvey=*/false, /*movable=*/true, /*msgBox=*/false);
    });
}

} // extern "C"
