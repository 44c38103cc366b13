// The bearer token of the back-end requests.
#include "auth/AccessToken.h"
#include "auth/AzureHelper.h"
#include "auth/OAuthProtocol.h"

#include <QNetworkRequest>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zuvo {

namespace {

struct TokenState {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<identity::TokenResult> authResult;
    bool refreshing = false;       // the refresh started last is still running
    quint64 refreshGeneration = 0; // the generation it started in
    quint64 generation = 0;        // moves on with every ResetToken
    quint64 finishedRefreshes = 0; // of the generation current when each finished
};

TokenState& State()
{
    // Never destroyed: a refresh task may finish while the process exits.
    static auto* state = new TokenState();
    return *state;
}

using Clock = std::chrono::steady_clock;

// Waits, until the deadline at the latest, for a refresh to finish: the one
// running, or a new one started here. The refresh runs as a task, so a caller
// that gives up leaves it to finish for the next caller, and no caller's
// thread (the main thread included) is needed by it. A refresh from before a
// sign-out serves nobody: the next user's callers start one of their own.
void Refresh(std::unique_lock<std::mutex>& lock, Clock::time_point deadline)
{
    TokenState& state = State();
    const quint64 awaited = state.finishedRefreshes + 1;
    const quint64 generation = state.generation;
    if (!state.refreshing || state.refreshGeneration != generation) {
        state.refreshing = true;
        state.refreshGeneration = generation;
        AzureHelper::RunTask([generation] {
            auto result = AzureHelper::GetMSALResultSilent();
            TokenState& shared = State();
            std::lock_guard guard(shared.mutex);
            // A sign-out since the start makes the result the old user's.
            if (generation == shared.generation) {
                shared.authResult = std::move(result);
                ++shared.finishedRefreshes;
            }
            if (shared.refreshGeneration == generation)
                shared.refreshing = false;
            shared.changed.notify_all();
        });
    }
    state.changed.wait_until(lock, deadline, [&] {
        return state.finishedRefreshes >= awaited || state.generation != generation;
    });
}

} // namespace

QString AuthenticationManager::GetAccessToken()
{
    if (!UserLicense::CurrentUser())
        return QString();
    TokenState& state = State();
    const auto deadline = Clock::now() + std::chrono::milliseconds(TokenWaitLimitMs);
    std::unique_lock lock(state.mutex);
    if (!state.authResult)
        Refresh(lock, deadline);
    if (!state.authResult || !state.authResult->expiresOn)
        return QString();
    const QDateTime margin = QDateTime::currentDateTimeUtc().addSecs(TokenRefreshMarginSeconds);
    if (*state.authResult->expiresOn < margin)
        Refresh(lock, deadline);
    return state.authResult ? state.authResult->accessToken : QString();
}

void AuthenticationManager::ResetToken()
{
    TokenState& state = State();
    std::lock_guard lock(state.mutex);
    state.authResult.reset();
    ++state.generation;
    // The old user's waiting callers give up at once.
    state.changed.notify_all();
}

QString AuthenticationManager::AzureAccessToken()
{
    return QString();
}

bool AuthenticationManager::SendsBearerTo(const QUrl& url)
{
    const QUrl base(ServerApiUrl());
    if (!url.isValid() || !base.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != base.scheme().toLower() || url.host().compare(base.host(), Qt::CaseInsensitive) != 0)
        return false;
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return url.port(defaultPort) == base.port(defaultPort) && identity::IsSecureTransport(url);
}

void AuthenticationManager::AuthorizeRequest(QNetworkRequest& request)
{
    if (!SendsBearerTo(request.url()))
        return;
    request.setRawHeader("Authorization", "Bearer " + GetAccessToken().toUtf8());
    // Qt's default policy follows a redirect to any https address, and the
    // header with it.
    const auto policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    if (!policy.isValid() || policy.toInt() != QNetworkRequest::ManualRedirectPolicy)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
}

} // namespace zuvo
