#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace zuvo {

// Updates of the add-in: whether the back end offers a newer version, the
// installer's download into the user data folder, and handing it to the
// desktop, which opens installer packages with their installer. Nothing here
// runs the installer itself.
class UpdateHelper {
public:
    UpdateHelper() = delete;

    // Each completion runs later on the main thread, never inside the call.
    using Completion = std::function<void(bool)>;

    // Creates the folder of the installer.
    static void Initialize();
    // True when the back end's update check answers with a 2xx status.
    static void CheckForUpdates(Completion checkForUpdatesCompleted);
    // True once the installer is stored at UpdateFilePath, replacing the
    // previous one in one step.
    static void DownloadUpdate(Completion updateDownloadCompleted);
    // Hands the stored installer to the desktop and marks the new version for
    // the release notes.
    static void OpenUpdateFile();

    // The user data folder + "/Updates/zuvo-Update.pkg".
    static QString UpdateFilePath();
    // The installer's address: https only (a Development build also takes
    // plain http to a loopback host, and ZUVO_UPDATE_URL).
    static QString UpdateFileUrl();
    static bool IsAllowedDownloadUrl(const QUrl& url);
};

} // namespace zuvo
