#include "auth/UpdateHelper.h"
#include "core/BuildConfig.h"

#include "core/AtomicFile.h"
#include "core/AuthenticationManager.h"
#include "core/BuildSettings.h"
#include "core/Logger.h"
#include "auth/OAuthProtocol.h"
#include "core/SettingsHelper.h"
#include "core/Paths.h"
#include "core/MainThread.h"
#include "core/UrlSession.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkRequest>

#include <cstdio>

namespace zuvo {

namespace {

void Report(const UpdateHelper::Completion& completion, bool value)
{
    if (!completion)
        return;
    StaticHelper::ForceInvokeOnMainThread(false, [completion, value] { completion(value); });
}

QString UpdatesFolder()
{
    return StaticHelper::UserDataPath() + QStringLiteral("/Updates");
}

} // namespace

QString UpdateHelper::UpdateFilePath()
{
    return UpdatesFolder() + QStringLiteral("/zuvo-Update.pkg");
}

QString UpdateHelper::UpdateFileUrl()
{
    return BuildSettings::DevelopmentOverride("ZUVO_UPDATE_URL").value_or(QStringLiteral(ZUVO_UPDATE_URL));
}

bool UpdateHelper::IsAllowedDownloadUrl(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() && identity::IsSecureTransport(url);
}

void UpdateHelper::Initialize()
{
    QDir().mkpath(UpdatesFolder());
    // Downloads that ended with the process that made them.
    AtomicFile::RemoveLeftovers(UpdatesFolder() + QStringLiteral("/download"));
}

void UpdateHelper::CheckForUpdates(Completion checkForUpdatesCompleted)
{
    const QString function = QStringLiteral("CheckForUpdates(checkForUpdatesCompleted:)");
    const QUrl url(AuthenticationManager::ServerApiUrl() + QStringLiteral("/ReleaseNotes/CheckForUpdate?fromVersion=")
                       + StaticHelper::CurrentVersion() + QStringLiteral("&OS=MacOS"),
                   QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        Logger::Error(QStringLiteral("Update Url Cannot be created"), false, function);
        Report(checkForUpdatesCompleted, false);
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(UrlSession::DefaultTimeoutMs);
    UrlSession::shared().dataTask(request, "GET", {}, [checkForUpdatesCompleted, function](const UrlResponse& response) {
        if (response.transportFailed()) {
            Logger::Error(response.errorString, false, function);
            Report(checkForUpdatesCompleted, false);
            return;
        }
        // The status alone tells: the body is not read.
        Report(checkForUpdatesCompleted, response.isSuccess());
    });
}

void UpdateHelper::DownloadUpdate(Completion updateDownloadCompleted)
{
    const QString function = QStringLiteral("DownloadUpdate(updateDownloadCompleted:)");
    const QUrl url(UpdateFileUrl(), QUrl::StrictMode);
    if (!IsAllowedDownloadUrl(url)) {
        Logger::Error(QStringLiteral("Update Url Cannot be created"), false, function);
        Report(updateDownloadCompleted, false);
        return;
    }
    QDir().mkpath(UpdatesFolder());
    QNetworkRequest request(url);
    request.setTransferTimeout(UrlSession::DefaultTimeoutMs);
    // Redirects may move to another host, never from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    UrlSession::shared().downloadTask(
        request, UpdatesFolder(), [updateDownloadCompleted, function](const UrlResponse& response, const QString& file) {
            if (response.transportFailed()) {
                Logger::Error(response.errorString, false, function);
                Report(updateDownloadCompleted, false);
                return;
            }
            if (!response.isSuccess() || file.isEmpty()) {
                Report(updateDownloadCompleted, false);
                return;
            }
            const QString target = UpdateFilePath();
            // An empty folder that an earlier version made at the installer's
            // path gives way; a file is replaced by the rename in one step.
            if (QFileInfo(target).isDir())
                QDir().rmdir(target);
            const bool moved = std::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) == 0;
            Report(updateDownloadCompleted, moved);
        });
}

void UpdateHelper::OpenUpdateFile()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QDesktopServices::openUrl(QUrl::fromLocalFile(UpdateFilePath()));
    StaticHelper::ForceInvokeOnMainThread(false, [] { SettingsHelper::SetSetting(QStringLiteral("newVersion"), true); });
}

} // namespace zuvo
