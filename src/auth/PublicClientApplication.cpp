#include "auth/PublicClientApplication.h"

#include "core/AddinApplication.h"
#include "auth/SignInWebView.h"
#include "core/MainThread.h"
#include "core/UrlSession.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkRequest>
#include <QTimer>

#include <future>

namespace zuvo::identity {

namespace {

// How long an access token must still be valid to be handed out from memory
// rather than refreshed.
constexpr qint64 AccessTokenReuseMarginSeconds = 300;

QString ClaimText(const nlohmann::json& claims, const char* key)
{
    auto it = claims.find(key);
    return it != claims.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The account an ID token describes.
Account AccountFromClaims(const nlohmann::json& claims, const B2CAuthority& authority)
{
    Account account;
    account.identifier = ClaimText(claims, "sub");
    if (account.identifier.isEmpty())
        account.identifier = ClaimText(claims, "oid");
    auto emails = claims.find("emails");
    if (emails != claims.end() && emails->is_array() && !emails->empty() && emails->front().is_string())
        account.username = QString::fromStdString(emails->front().get<std::string>());
    else
        account.username = ClaimText(claims, "email");
    account.name = ClaimText(claims, "name");
    account.authority = authority.url().toString();
    return account;
}

} // namespace

QStringList PublicClientApplication::RequestScopes(const QStringList& scopes)
{
    QStringList all = scopes;
    for (const char* scope : {"openid", "offline_access"}) {
        if (!all.contains(QLatin1String(scope)))
            all << QString::fromLatin1(scope);
    }
    return all;
}

PublicClientApplication::PublicClientApplication(PublicClientApplicationConfig config,
                                                 std::shared_ptr<TokenCacheHelper> cache)
    : config(std::move(config)), cache(std::move(cache)), authenticator(SignInWebView::Authenticator()),
      requestLimit(this->config.requestLimit)
{
}

Expected<std::shared_ptr<PublicClientApplication>> PublicClientApplication::Create(PublicClientApplicationConfig config,
                                                                                   std::shared_ptr<TokenCacheHelper> cache)
{
    if (config.clientId.trimmed().isEmpty())
        return IdentityError{IdentityError::Kind::InvalidConfiguration, QStringLiteral("The client id is empty.")};
    const QUrl redirect(config.redirectUri, QUrl::StrictMode);
    if (!redirect.isValid() || redirect.scheme().isEmpty() || redirect.host().isEmpty())
        return IdentityError{IdentityError::Kind::InvalidConfiguration,
                             QStringLiteral("The redirect address cannot be used: ") + config.redirectUri};
    if (!config.knownAuthorities.contains(config.authority))
        return IdentityError{IdentityError::Kind::InvalidConfiguration,
                             QStringLiteral("The authority is not among the known authorities.")};
    if (!cache)
        cache = std::make_shared<TokenCacheHelper>();
    return std::shared_ptr<PublicClientApplication>(new PublicClientApplication(std::move(config), std::move(cache)));
}

void PublicClientApplication::setWebAuthenticator(WebAuthenticator newAuthenticator)
{
    std::lock_guard lock(mutex);
    authenticator = std::move(newAuthenticator);
}

void PublicClientApplication::setRequestLimit(std::chrono::milliseconds limit)
{
    std::lock_guard lock(mutex);
    requestLimit = limit;
}

PublicClientApplication::Clock::time_point PublicClientApplication::requestDeadline() const
{
    std::lock_guard lock(mutex);
    return Clock::now() + requestLimit;
}

Expected<std::optional<Account>> PublicClientApplication::currentAccount() const
{
    const auto entry = cache->current();
    return entry ? std::optional<Account>(entry->account) : std::nullopt;
}

Expected<QList<Account>> PublicClientApplication::accounts() const
{
    QList<Account> list;
    for (const auto& entry : cache->entries())
        list << entry.account;
    return list;
}

std::optional<B2CAuthority> PublicClientApplication::knownAuthority(const QUrl& url) const
{
    for (const B2CAuthority& authority : config.knownAuthorities) {
        if (authority.url() == url)
            return authority;
    }
    return std::nullopt;
}

namespace {

IdentityError TooLate()
{
    return IdentityError{IdentityError::Kind::Network, QStringLiteral("The identity service did not answer in time.")};
}

} // namespace

Expected<TokenReply> PublicClientApplication::postToTokenEndpoint(const B2CAuthority& authority,
                                                                  const QByteArray& form,
                                                                  Clock::time_point deadline) const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0)
        return TooLate();
    QNetworkRequest request(authority.tokenEndpoint());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(UrlSession::DefaultTimeoutMs);
    // The inactivity time-out alone lets a service that trickles its reply
    // hold the request, and the refresh lock with it, for ever.
    UrlSession::SetTotalTimeout(request, left);
    // A token reply is never taken from a cache or from a redirect's target.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const UrlResponse response = UrlSession::shared().send(request, "POST", form);
    // A reply cut off (or cut short by the deadline) is a transport failure,
    // whatever its status said.
    if (response.transportFailed())
        return IdentityError{IdentityError::Kind::Network, response.errorString};
    return ParseTokenReply(response.statusCode, response.body, response.errorString, QDateTime::currentDateTimeUtc());
}

void PublicClientApplication::forgetAccessToken(const QString& identifier)
{
    std::lock_guard lock(mutex);
    accessTokens.erase(identifier);
}

Expected<TokenResult> PublicClientApplication::acquireTokenSilent(const QStringList& scopes, const Account& account)
{
    const Clock::time_point deadline = requestDeadline();
    std::unique_lock refreshLock(refreshMutex, deadline);
    if (!refreshLock.owns_lock())
        return TooLate();
    // Read under the lock: a refresh that just finished may have rotated it.
    const auto entry = cache->find(account.identifier);
    if (!entry)
        return IdentityError{IdentityError::Kind::NoAccount, QStringLiteral("The account is not signed in.")};

    const QDateTime now = QDateTime::currentDateTimeUtc();
    {
        std::lock_guard lock(mutex);
        auto cached = accessTokens.find(account.identifier);
        if (cached != accessTokens.end() && cached->second.scopes == scopes && cached->second.expiresOn
            && *cached->second.expiresOn > now.addSecs(AccessTokenReuseMarginSeconds))
            return cached->second;
    }

    const B2CAuthority authority = knownAuthority(QUrl(entry->account.authority)).value_or(config.authority);
    const QByteArray form = FormBody({
        {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
        {QStringLiteral("client_id"), config.clientId},
        {QStringLiteral("refresh_token"), entry->refreshToken},
        {QStringLiteral("scope"), RequestScopes(scopes).join(QLatin1Char(' '))},
    });
    auto reply = postToTokenEndpoint(authority, form, deadline);
    if (!reply)
        return reply.error();

    TokenResult result;
    result.accessToken = reply.value().accessToken;
    result.expiresOn = reply.value().expiresOn;
    result.idToken = reply.value().idToken;
    result.scopes = scopes;
    result.account = entry->account;
    if (!result.idToken.isEmpty()) {
        const auto claims = ValidateIdToken(result.idToken, config.clientId, std::nullopt, now);
        if (!claims)
            return claims.error();
        const Account described = AccountFromClaims(claims.value(), authority);
        if (described.identifier != entry->account.identifier)
            return IdentityError{IdentityError::Kind::InvalidIdToken,
                                 QStringLiteral("The ID token describes another account.")};
    }

    // Kept only while the account is still signed in: a sign-out that
    // overlapped this request wins.
    const QString newRefreshToken = reply.value().refreshToken;
    const bool stillCached = newRefreshToken.isEmpty() || newRefreshToken == entry->refreshToken
        ? cache->find(account.identifier).has_value()
        : cache->rotate(account.identifier, entry->refreshToken, newRefreshToken);
    if (!stillCached)
        return IdentityError{IdentityError::Kind::NoAccount, QStringLiteral("The account was signed out meanwhile.")};
    std::lock_guard lock(mutex);
    accessTokens[account.identifier] = result;
    return result;
}

Expected<QUrl> PublicClientApplication::showAuthorizePage(const QUrl& authorizeUrl)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return IdentityError{IdentityError::Kind::Internal, QStringLiteral("No window system to show the sign-in page.")};
    WebAuthenticator show;
    {
        std::lock_guard lock(mutex);
        show = authenticator;
    }
    auto promise = std::make_shared<std::promise<Expected<QUrl>>>();
    auto future = promise->get_future();
    auto answered = std::make_shared<std::atomic<bool>>(false);
    auto done = [promise, answered](Expected<QUrl> outcome) {
        if (!answered->exchange(true))
            promise->set_value(std::move(outcome));
    };
    const QString redirectUri = config.redirectUri;
    if (AddinApplication::IsMainThread()) {
        show(authorizeUrl, redirectUri, done);
        // The page lives in this thread's event loop: run it until the page
        // has answered.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (answered->load())
                loop.quit();
        });
        poll.start(20);
        if (!answered->load())
            loop.exec();
    } else {
        StaticHelper::ForceInvokeOnMainThread(false, [show, authorizeUrl, redirectUri, done] {
            show(authorizeUrl, redirectUri, done);
        });
    }
    return future.get();
}

Expected<TokenResult> PublicClientApplication::acquireToken(const InteractiveTokenParameters& parameters)
{
    const B2CAuthority authority = parameters.authority.value_or(config.authority);
    if (!config.knownAuthorities.contains(authority))
        return IdentityError{IdentityError::Kind::InvalidConfiguration,
                             QStringLiteral("The authority is not among the known authorities.")};

    AuthorizeRequest request;
    request.clientId = config.clientId;
    request.redirectUri = config.redirectUri;
    request.scopes = RequestScopes(parameters.scopes);
    request.state = RandomUrlSafeString(32);
    request.nonce = RandomUrlSafeString(32);
    const QString verifier = RandomUrlSafeString(32);
    request.codeChallenge = CodeChallengeS256(verifier);
    request.prompt = parameters.promptType;

    const auto redirect = showAuthorizePage(AuthorizeUrl(authority, request));
    if (!redirect)
        return redirect.error();
    const auto code = CodeFromRedirect(redirect.value(), request.state);
    if (!code)
        return code.error();

    const QByteArray form = FormBody({
        {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
        {QStringLiteral("client_id"), config.clientId},
        {QStringLiteral("code"), code.value()},
        {QStringLiteral("redirect_uri"), config.redirectUri},
        {QStringLiteral("code_verifier"), verifier},
        {QStringLiteral("scope"), request.scopes.join(QLatin1Char(' '))},
    });
    const auto reply = postToTokenEndpoint(authority, form, requestDeadline());
    if (!reply)
        return reply.error();
    if (reply.value().idToken.isEmpty())
        return IdentityError{IdentityError::Kind::InvalidIdToken, QStringLiteral("The token reply holds no ID token.")};
    const auto claims = ValidateIdToken(reply.value().idToken, config.clientId, request.nonce,
                                        QDateTime::currentDateTimeUtc());
    if (!claims)
        return claims.error();

    TokenResult result;
    result.accessToken = reply.value().accessToken;
    result.expiresOn = reply.value().expiresOn;
    result.idToken = reply.value().idToken;
    result.scopes = parameters.scopes;
    result.account = AccountFromClaims(claims.value(), authority);
    if (result.account.identifier.isEmpty())
        return IdentityError{IdentityError::Kind::InvalidIdToken, QStringLiteral("The ID token names no subject.")};
    if (!reply.value().refreshToken.isEmpty()) {
        std::lock_guard refreshLock(refreshMutex);
        cache->store({result.account, reply.value().refreshToken});
    }
    std::lock_guard lock(mutex);
    accessTokens[result.account.identifier] = result;
    return result;
}

Expected<bool> PublicClientApplication::signout(const Account& account, bool wipeAccount, bool)
{
    forgetAccessToken(account.identifier);
    if (wipeAccount)
        cache->remove(account.identifier);
    return true;
}

Expected<bool> PublicClientApplication::removeAccount(const Account& account)
{
    forgetAccessToken(account.identifier);
    cache->remove(account.identifier);
    return true;
}

} // namespace zuvo::identity
