#pragma once

#include "core/BuildSettings.h"

#include <QString>
#include <QStringList>

class QNetworkRequest;
class QUrl;

#include <atomic>
#include <memory>
#include <optional>

namespace zuvo {

// Which back end the add-in talks to and the addresses and token scopes that
// follow from it. The environment is fixed when the add-in is built; every
// member may be read from any thread.
class AuthenticationManager {
public:
    using ServerType = zuvo::ServerType;
    // The macro code's sign-in request: asks it to start a sign-in.
    using SignInFunction = void (*)();

    AuthenticationManager() = delete;

    static ServerType ServerToUse();
    static QString ServerTypeName(ServerType type); // "Production", "Staging", "Development"
    static std::optional<ServerType> ServerTypeFromRaw(int32_t raw);

    // The back end's base address in use, read anew each time.
    static QString ServerApiUrl();
    static QString ProductionServerApiUrl();
    static QString StageServerApiUrl();
    static QString DevServerApiUrl();
    static QString ServerApiUrlFor(ServerType type);

    // The scopes every token request asks for, chosen like ServerApiUrl.
    static QStringList ApiScopes();
    static QStringList ProductionApiScopes();
    static QStringList StageApiScopes();
    static QStringList DevApiScopes();
    static QStringList ApiScopesFor(ServerType type);

    // The remote logging service; fixed at its first use.
    static QString LoggingAPI();
    // The template search server's base address.
    static QString SolrUrl();

    // The bearer token and the request convention. Defined in the auth
    // library, which owns the token.
    //
    // The signed-in user's access token, refreshed first when it is missing
    // or expires within TokenRefreshMargin; "" when nobody is signed in or no
    // token can be had within TokenWaitLimit. One refresh runs at a time and
    // every other caller waits for it; none needs the main thread.
    static QString GetAccessToken();
    // Forgets the stored token; a refresh still running cannot store its
    // result afterwards.
    static void ResetToken();
    // Never assigned: the picture loader's second attempt sends it.
    static QString AzureAccessToken();
    // True when a bearer token may go to that address: https with the back
    // end's own scheme, host and port (in a Development build also plain http
    // to a loopback back end). Never the template search server's address or
    // one taken from a reply.
    static bool SendsBearerTo(const QUrl& url);
    // Adds "Authorization: Bearer <token>" when SendsBearerTo allows it, and
    // then lets the request follow redirects only within its own scheme,
    // host and port (none, when it already asks for none).
    static void AuthorizeRequest(QNetworkRequest& request);

    static constexpr int TokenRefreshMarginSeconds = 120;
    static constexpr int TokenWaitLimitMs = 70000;

    // Successful sign-ins in this process; only grows.
    static inline std::atomic<int> authenticatedCount{0};
    // Stored by the setLogin export; none until then.
    static inline std::atomic<SignInFunction> vbaSignInFunction{nullptr};
};

// The signed-in user. A record is never changed once published: a sign-in
// replaces it whole, so readers on any thread see one consistent user.
class UserLicense {
public:
    UserLicense(QString name, QString email)
        : Name(std::move(name)), Email(std::move(email))
    {
    }

    const QString Name;
    const QString Email;

    // None while nobody is signed in.
    static std::shared_ptr<const UserLicense> CurrentUser();
    static void SetCurrentUser(std::shared_ptr<const UserLicense> user);
};

} // namespace zuvo
