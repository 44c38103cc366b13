#include "AddinApplication.h"
#include "AzureHelper.h"
#include "Logger.h"
#include "ScrollWheelHandler.h"
#include "SettingsHelper.h"
#include "StaticHelper.h"
#include "UpdateHelper.h"

namespace zuvo {

// Every step runs whether or not an earlier one succeeded; each handles its
// own failures, and none is reported to the caller. A second call runs every
// step again.
void StaticHelper::InitializeAddin()
{
    // The application object the windows and the main loop belong to.
    AddinApplication::Ensure();

    // The log folder (and with it the user data folder), old logs pruned.
    Logger::Init();

    // A sign-in is under way until the silent sign-in completes.
    AzureHelper::isSigningIn = true;

    // The sign-in client is built in the background.
    AzureHelper::Initialize();

    SettingsHelper::Initialize();

    // Seam, agenda preferences: AgendaSettingsHelper::Initialize() loads them
    // and writes them back at once.

    UpdateHelper::Initialize();

    ScrollWheelHandler::Initialize();

    // Seam, template folder: InsertTemplateHelper::Initialize().

    // Seam, release notes: when the setting "newVersion" is true, show the
    // current version's notes (the showReleaseNotes export) and store false
    // under "newVersion"; in developer mode also show the notes since
    // "1.1.0.0" on the main thread, waiting until the window is shown.
}

} // namespace zuvo
