/*
 * Sends a referral to the back end. The address is built once from the server's base. The request
 * is prepared on a pool thread, where reading the access token may block, and the reply counts as
 * success only with status 200 and no transport error. Failures are logged by the error's name,
 * never by its own text. Each request reads the time-out, which can be overridden at run time
 * through an atomic.
 */
#include "sharing/ReferralClient.h"

#include "auth/AccessToken.h"
#include "core/AuthenticationManager.h"
#include "core/BuildConfig.h"
#include "core/BuildSettings.h"
#include "core/Logger.h"
#include "core/UrlSession.h"

#include <QMetaEnum>
#include <QNetworkRequest>
#include <QThreadPool>

#include <atomic>

namespace zuvo::ReferralClient {

namespace {

const QString LogFunction = QStringLiteral("sendRequestToReferZuvoToFriendsAsync(requestObj:completion:)");

void LogFailure(const QString& description)
{
    Logger::Error(QStringLiteral("ErrorRefer: Error Message ") + description, false, LogFunction);
}

// Qt's error text may name the address; the error's name never does.
QString TransportErrorName(QNetworkReply::NetworkError error)
{
    // Gives the enum's key, for example "TimeoutError"; a value without a key falls back to its
    // number.
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return name != nullptr ? QString::fromLatin1(name) : QString::number(static_cast<int>(error));
}

// Written by SetRequestTimeoutMs from any thread and read by the workers; 0 means the built-in
// default.
std::atomic<int> requestTimeout{0};

} // namespace

void SetRequestTimeoutMs(int milliseconds)
{
    requestTimeout = milliseconds;
}

QString referToAFriendApi()
{
    static const QString address = AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/LicensingServices/ReferToAFriend");
    return address;
}

QString SupportEmail()
{
    return QStringLiteral(ZUVO_SUPPORT_EMAIL);
}

QUrl FeedbackUrl()
{
    return QUrl(BuildSettings::DevelopmentOverride("ZUVO_FEEDBACK_URL").value_or(QStringLiteral(ZUVO_FEEDBACK_URL)));
}

void sendRequestToReferZuvoToFriendsAsync(const ReferToAFriendRequest& requestObj, std::function<void(bool)> completion)
{
    // The address is parsed strictly; an invalid or relative address fails at once, on the calling
    // thread.
    const QUrl url(referToAFriendApi(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) {
        completion(false);
        return;
    }
    QThreadPool::globalInstance()->start([url, body = requestObj.json(), completion = std::move(completion)] {
        const QString token = AuthenticationManager::SendsBearerTo(url) ? AuthenticationManager::GetAccessToken() : QString();
        QNetworkRequest request(url);
        request.setRawHeader("Authorization", QByteArrayLiteral("Bearer ") + token.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const int timeout = requestTimeout;
        // A non-positive override falls back to RequestTimeoutMs.
        request.setTransferTimeout(timeout > 0 ? timeout : RequestTimeoutMs);
        // The bearer stays with the back end's own origin.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        UrlSession::shared().dataTask(request, QByteArrayLiteral("POST"), body, [completion](const UrlResponse& response) {
            if (response.statusCode == 200 && response.error == QNetworkReply::NoError) {
                completion(true);
                return;
            }
            // A reply that carries a non-200 status logs "nil". A 200 with a transport error, or a
            // reply with no status at all, logs the error's name.
            LogFailure(response.hasHttpStatus() && response.statusCode != 200 ? QStringLiteral("nil")
                                                                               : TransportErrorName(response.error));
            completion(false);
        });
    });
}

} // namespace zuvo::ReferralClient
