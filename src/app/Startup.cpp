#include "app/Startup.h"

#include "agenda/AgendaSettingsHelper.h"
#include "core/AddinApplication.h"
#include "auth/AzureHelper.h"
#include "core/AuthenticationManager.h"
#include "core/Logger.h"
#include "widgets/ReleaseNotesView.h"
#include "core/ScrollWheelHandler.h"
#include "core/SettingsHelper.h"
#include "core/Paths.h"
#include "auth/AccessToken.h"
#include "auth/UpdateHelper.h"
#include "templates/InsertTemplateHelper.h"
#include "platform/WindowApplication.h"
#include "stamps/ui/StampsSettingsTabView.h"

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
    UserLicense::isSigningIn = true;

    // The sign-in client is built in the background.
    AzureHelper::Initialize();

    SettingsHelper::Initialize();

    // The settings window's "Stamps Settings" tab.
    StampsSettingsTabView::Register();

    // The agenda preferences, loaded and written back at once, so that the
    // host finds a whole file.
    AgendaSettingsHelper::Initialize();

    UpdateHelper::Initialize();

    ScrollWheelHandler::Initialize();

    // The template library's bearer rule (the token lives in the sign-in
    // library), then its folder, created and emptied.
    InsertTemplateHelper::SetAuthorization([](const QUrl& url) {
        return QByteArray("Bearer ")
               + (AuthenticationManager::SendsBearerTo(url) ? AuthenticationManager::GetAccessToken().toUtf8() : QByteArray());
    });
    InsertTemplateHelper::Initialize();

    // A host whose application object cannot show windows gets no release
    // notes, and keeps "newVersion" for a start that can show them.
    if (!CanShowWindows())
        return;

    // The release notes, once after an update: the installer that the
    // add-in opened set "newVersion".
    if (SettingsHelper::GetSetting<bool>(QStringLiteral("newVersion")).value_or(false)) {
        showReleaseNotess::Show(StaticHelper::CurrentVersion());
        SettingsHelper::SetSetting(QStringLiteral("newVersion"), false);
    }

    // A developer sees the notes at every start.
    if (StaticHelper::IsDevMode())
        showReleaseNotess::Show(QStringLiteral("1.1.0.0"));
}

} // namespace zuvo
