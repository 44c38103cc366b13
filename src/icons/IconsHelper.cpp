/*
 * Talks to the icon service for search, categories and SVG downloads, and runs icon work on a pool
 * of its own. Every request goes through Fetch, which checks cancellation before and after
 * sending, refuses addresses IsFetchableIconUrl rejects, sets the bearer header and the body cap,
 * and logs each failure under the calling function's name. The public methods then decode the body
 * or write it to a new temporary file, and give an empty result whenever anything fails.
 */
#include "icons/IconsHelper.h"

#include "auth/AccessToken.h"
#include "core/AuthenticationManager.h"
#include "core/Cancellation.h"
#include "core/Logger.h"
#include "core/TempFiles.h"
#include "core/UrlSession.h"
#include "icons/IconsItemModel.h"

#include <QFile>
#include <QNetworkRequest>
#include <QThreadPool>

namespace zuvo {

namespace {

// The function names the log records with each error.
const QString SearchFunction = QStringLiteral("SendIconSearchRequestAsync(requestObj:)");
const QString CategoriesFunction = QStringLiteral("SendGetUserIconsCategoriesRequestAsync()");
const QString DownloadFunction = QStringLiteral("DownloadIconAsync(svgUrl:)");
const QString ErrorPrefix = QStringLiteral("IconsError: Error Message : ");

QThreadPool& TaskPool()
{
    // Never deleted: a task may still run while the process exits.
    static QThreadPool* pool = [] {
        // Made on first use; a static local is initialised once even when threads race to it.
        auto* created = new QThreadPool();
        // Each changed icon is a chain of its own; the network queues them
        // per host anyway.
        created->setMaxThreadCount(16);
        return created;
    }();
    return *pool;
}

void LogError(const QString& message, const QString& function)
{
    Logger::Error(message, false, function);
}

// The "Authorization" value: the token only where it may go.
QByteArray BearerFor(const QUrl& url)
{
    QByteArray value("Bearer ");
    // Without the token the header is just "Bearer ", so an address the token may not go to still
    // gets the header but never the token.
    if (AuthenticationManager::SendsBearerTo(url))
        value += AuthenticationManager::GetAccessToken().toUtf8();
    return value;
}

QString Describe(const QUrl& url, const UrlResponse& response)
{
    // User info is removed from the address before it reaches the log.
    return QStringLiteral("HTTP response %1 from %2").arg(response.statusCode).arg(url.toString(QUrl::RemoveUserInfo));
}

// Sends the request and sorts out every failure; the reply's body on a
// whole 2xx reply within the cap, else none (logged under function).
std::optional<QByteArray> Fetch(const QUrl& url, const QByteArray& method, const QByteArray& body,
                                const QByteArray& contentType, const QString& function, Cancellation* cancellation)
{
    // A request cancelled before it is sent sends nothing and logs nothing.
    if (cancellation != nullptr && cancellation->isCancelled())
        return std::nullopt;
    if (!IsFetchableIconUrl(url)) {
        LogError(ErrorPrefix + QStringLiteral("unsupported URL ") + url.toString(QUrl::RemoveUserInfo), function);
        return std::nullopt;
    }
    QNetworkRequest request(url);
    if (!contentType.isEmpty())
        request.setRawHeader("Content-Type", contentType);
    request.setRawHeader("Authorization", BearerFor(url));
    UrlSession::SetBodyLimit(request, IconsHelper::MaxBodyBytes);
    // With a cancellation the request is sent through it, otherwise through the shared session.
    const UrlResponse response = cancellation != nullptr ? cancellation->send(request, method, body)
                                                         : UrlSession::shared().send(request, method, body);
    // Whoever asked has gone: nothing to report.
    if (cancellation != nullptr && cancellation->isCancelled())
        return std::nullopt;
    // Transport failures come first, since they have no status to describe; the session's error
    // text is logged instead.
    if (response.transportFailed()) {
        LogError(ErrorPrefix + response.errorString, function);
        return std::nullopt;
    }
    if (!response.isSuccess()) {
        LogError(ErrorPrefix + Describe(url, response), function);
        return std::nullopt;
    }
    // Checked here as well as by the session limit, so a body over the cap is never returned.
    if (response.body.size() > IconsHelper::MaxBodyBytes) {
        LogError(ErrorPrefix + QStringLiteral("the reply is larger than %1 bytes").arg(IconsHelper::MaxBodyBytes),
                 function);
        return std::nullopt;
    }
    return response.body;
}

} // namespace

QString IconsHelper::IconsApi()
{
    // The address is fixed at the first call and kept for the rest of the process.
    static const QString address = AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/Icons/Search");
    return address;
}

QString IconsHelper::IconsApiGetCategories()
{
    static const QString address
        = AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/Icons/GeticonsCategories");
    return address;
}

IconSearchResponse IconsHelper::GetIconsFromServerAsync(const QString& category, const QString& mode,
                                                        Cancellation* cancellation)
{
    // Lower-cased term, public domain only (1), 200 results, offset 0 and page 0.
    IconsSearchRequest request{category.toLower(), 1, 200, 0, 0, mode};
    return SendIconSearchRequestAsync(request, cancellation);
}

IconSearchResponse IconsHelper::SendIconSearchRequestAsync(const IconsSearchRequest& requestObj,
                                                           Cancellation* cancellation)
{
    QByteArray body;
    try {
        body = requestObj.encode();
    } catch (const std::exception&) {
        // Text that is not valid UTF-8 cannot be written as JSON.
        LogError(QStringLiteral("IconsError: requestObj Cannot be serialized"), SearchFunction);
        return {};
    }
    // StrictMode makes a malformed address invalid rather than corrected, and an address without a
    // scheme is refused as well.
    const QUrl url(IconsApi(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        LogError(QStringLiteral("IconsError: Url cannot be created"), SearchFunction);
        return {};
    }
    // Sent as UTF-8 JSON; a failed fetch has already been logged by Fetch.
    const auto reply = Fetch(url, "POST", body, "application/json; charset=utf-8", SearchFunction, cancellation);
    if (!reply)
        return {};
    QString error;
    auto decoded = IconSearchResponse::Decode(*reply, error);
    if (!decoded) {
        LogError(ErrorPrefix + error, SearchFunction);
        return {};
    }
    // Moved out so the icon list is not copied.
    return std::move(*decoded);
}

QStringList IconsHelper::GetUserIconsCategoriesAsync()
{
    const QUrl url(IconsApiGetCategories(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        LogError(QStringLiteral("IconsError: Url cannot be created"), CategoriesFunction);
        return {};
    }
    // An empty POST with no Content-Type, and no cancellation to stop it.
    const auto reply = Fetch(url, "POST", QByteArray(), QByteArray(), CategoriesFunction, nullptr);
    if (!reply)
        return {};
    auto names = DecodeIconCategories(*reply);
    if (!names) {
        LogError(QStringLiteral("IconsError: Error decoding response data"), CategoriesFunction);
        return {};
    }
    return *names;
}

std::optional<QString> IconsHelper::DownloadIconAsync(const QUrl& svgUrl, Cancellation* cancellation)
{
    const auto reply = Fetch(svgUrl, "GET", QByteArray(), QByteArray(), DownloadFunction, cancellation);
    if (!reply)
        return std::nullopt;
    // A fresh path with the svg extension; an empty one means none could be made.
    const QString path = StaticHelper::GetNewTempFile(QStringLiteral("svg"), QStringLiteral("icons"));
    if (path.isEmpty()) {
        LogError(ErrorPrefix + QStringLiteral("no temporary file can be made"), DownloadFunction);
        return std::nullopt;
    }
    QFile file(path);
    // A new file only: the name is fresh, and nothing of someone else's is
    // ever written through.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        LogError(ErrorPrefix + file.errorString(), DownloadFunction);
        return std::nullopt;
    }
    // A short write or failed flush removes the partial file, so a path is returned only for a
    // complete copy of the body; the error text is read first, as close and remove may replace it.
    if (file.write(*reply) != reply->size() || !file.flush()) {
        const QString why = file.errorString();
        file.close();
        file.remove();
        LogError(ErrorPrefix + why, DownloadFunction);
        return std::nullopt;
    }
    file.close();
    return path;
}

void IconsHelper::RunTask(std::function<void()> work)
{
    // Runs the work on the icon pool, queued while all 16 threads are busy.
    TaskPool().start(std::move(work));
}

} // namespace zuvo
