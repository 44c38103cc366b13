#pragma once

#include "auth/IdentityTypes.h"
#include "auth/OAuthProtocol.h"
#include "auth/TokenCacheHelper.h"

#include <QList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace zuvo::identity {

// Shows the authorize page at authorizeUrl and reports how it ended: the
// address of the redirect to redirectUri, or an error (Canceled when the user
// closed the page). Called on the main thread; done is called exactly once,
// from any thread.
using WebAuthenticator =
    std::function<void(const QUrl& authorizeUrl, const QString& redirectUri, std::function<void(Expected<QUrl>)> done)>;

struct PublicClientApplicationConfig {
    QString clientId;
    QString redirectUri;
    B2CAuthority authority;
    QList<B2CAuthority> knownAuthorities;
    // The longest a token request may take as a whole, a silent one's wait
    // for the refresh lock included.
    std::chrono::milliseconds requestLimit{70000};
};

struct InteractiveTokenParameters {
    QStringList scopes;
    PromptType promptType = PromptType::SelectAccount;
    // Another known authority (the password-reset flow); none: the client's.
    std::optional<B2CAuthority> authority;
};

// An OAuth 2.0 / OpenID Connect public client of a B2C tenant: interactive
// sign-in as an authorization-code grant with PKCE (S256) whose state and
// nonce are checked, silent sign-in as a refresh-token grant, and the cached
// accounts. Every request is blocking and may run on any thread but the URL
// session's; an interactive one on the main thread runs the event loop while
// the page is shown.
class PublicClientApplication {
public:
    static Expected<std::shared_ptr<PublicClientApplication>> Create(PublicClientApplicationConfig config,
                                                                     std::shared_ptr<TokenCacheHelper> cache = nullptr);

    const PublicClientApplicationConfig& configuration() const { return config; }

    // The account of the last sign-in, when one is cached.
    Expected<std::optional<Account>> currentAccount() const;
    Expected<QList<Account>> accounts() const;

    Expected<TokenResult> acquireTokenSilent(const QStringList& scopes, const Account& account);
    Expected<TokenResult> acquireToken(const InteractiveTokenParameters& parameters);

    // Forgets the account's tokens; with wipeAccount also the account. The
    // sign-in page keeps no session of its own, so there is nothing to sign
    // out of in a browser.
    Expected<bool> signout(const Account& account, bool wipeAccount, bool signoutFromBrowser);
    Expected<bool> removeAccount(const Account& account);

    // The page that interactive requests show; the web view by default.
    void setWebAuthenticator(WebAuthenticator authenticator);
    // Replaces the configured requestLimit for the requests that start from
    // now on.
    void setRequestLimit(std::chrono::milliseconds limit);

    // What every token request asks for besides the caller's scopes: an ID
    // token and a refresh token.
    static QStringList RequestScopes(const QStringList& scopes);

private:
    PublicClientApplication(PublicClientApplicationConfig config, std::shared_ptr<TokenCacheHelper> cache);

    Expected<QUrl> showAuthorizePage(const QUrl& authorizeUrl);
    using Clock = std::chrono::steady_clock;
    Clock::time_point requestDeadline() const;
    Expected<TokenReply> postToTokenEndpoint(const B2CAuthority& authority, const QByteArray& form,
                                             Clock::time_point deadline) const;
    std::optional<B2CAuthority> knownAuthority(const QUrl& url) const;
    void forgetAccessToken(const QString& identifier);

    PublicClientApplicationConfig config;
    std::shared_ptr<TokenCacheHelper> cache;

    mutable std::mutex mutex; // guards authenticator, requestLimit and accessTokens
    WebAuthenticator authenticator;
    std::chrono::milliseconds requestLimit;
    // Access tokens by account, in memory only.
    std::map<QString, TokenResult> accessTokens;
    // One refresh grant at a time: the service rotates refresh tokens, so two
    // grants with the same token would have the second refused. A grant
    // holds it until its deadline at most.
    std::timed_mutex refreshMutex;
};

} // namespace zuvo::identity
