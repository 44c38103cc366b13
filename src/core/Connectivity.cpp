#include "core/BuildSettings.h"
#include "core/Logger.h"
#include "core/Connectivity.h"
#include "core/UrlSession.h"

#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zuvo {

bool StaticHelper::InternetAvailable()
{
    const QStringList urls = BuildSettings::ConnectivityUrls();
    if (urls.isEmpty())
        return false;

    // Shared with the completions, which may outlive this call when one
    // address answers and the other is still pending.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int pending = 0;
        bool reachable = false;
    };
    auto state = std::make_shared<State>();
    state->pending = static_cast<int>(urls.size());

    for (const QString& address : urls) {
        QNetworkRequest request{QUrl(address)};
        request.setTransferTimeout(ConnectivityTimeoutMs);
        UrlSession::shared().dataTask(request, "GET", {}, [state](const UrlResponse& response) {
            std::lock_guard lock(state->mutex);
            // Any HTTP answer proves the route, error statuses included; a
            // 502 is a proxy speaking for an unreachable server.
            if (response.hasHttpStatus() && response.statusCode != 502)
                state->reachable = true;
            --state->pending;
            state->changed.notify_all();
        });
    }

    std::unique_lock lock(state->mutex);
    // The transfer time-out ends every request; the extra second only guards
    // against a completion that never comes.
    state->changed.wait_for(lock, std::chrono::milliseconds(ConnectivityTimeoutMs + 1000),
                            [&] { return state->reachable || state->pending == 0; });
    return state->reachable;
}

bool StaticHelper::serviceAvailable(const QString& serviceLink, const QString& method)
{
    const QUrl url(serviceLink, QUrl::StrictMode);
    if (serviceLink.isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        Logger::Error(QStringLiteral("Cannot create URL!"), false, QStringLiteral("serviceAvailable(serviceLink:method:)"));
        return false;
    }
    const UrlResponse response = UrlSession::shared().send(QNetworkRequest(url), method.toUtf8());
    if (response.hasHttpStatus()) {
        Logger::Debug(QString::number(response.statusCode) + QStringLiteral("   ") + serviceLink,
                      QStringLiteral("serviceAvailable(serviceLink:method:)"));
    }
    return response.isSuccess();
}

} // namespace zuvo
