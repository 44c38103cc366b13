#pragma once

#include "core/BuildSettings.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

namespace zuvo {

// Which back end the add-in talks to and the addresses and token scopes that
// follow from it. The environment is fixed when the add-in is built; every
// member may be read from any thread. The auth library adds the bearer
// token (auth/AccessToken.h).
namespace AuthenticationManager {
using ServerType = zuvo::ServerType;
// The macro code's sign-in request: asks it to start a sign-in.
using SignInFunction = void (*)();

ServerType ServerToUse();
QString ServerTypeName(ServerType type); // "Production", "Staging", "Development"
std::optional<ServerType> ServerTypeFromRaw(int32_t raw);

// The back end's base address in use, read anew each time.
QString ServerApiUrl();
QString ProductionServerApiUrl();
QString StageServerApiUrl();
QString DevServerApiUrl();
QString ServerApiUrlFor(ServerType type);

// The scopes every token request asks for, chosen like ServerApiUrl.
QStringList ApiScopes();
QStringList ProductionApiScopes();
QStringList StageApiScopes();
QStringList DevApiScopes();
QStringList ApiScopesFor(ServerType type);

// The remote logging service; fixed at its first use.
QString LoggingAPI();
// The template search server's base address.
QString SolrUrl();

// Successful sign-ins in this process; only grows.
inline std::atomic<int> authenticatedCount{0};
// Stored by the setLogin export; none until then.
inline std::atomic<SignInFunction> vbaSignInFunction{nullptr};
} // namespace AuthenticationManager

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

    // True from start-up until the silent sign-in has completed; while it is
    // set, a shortcut that needs a signed-in user does not ask the macro code
    // to sign in. Read from any thread.
    static inline std::atomic<bool> isSigningIn{false};

    // None while nobody is signed in.
    static std::shared_ptr<const UserLicense> CurrentUser();
    static void SetCurrentUser(std::shared_ptr<const UserLicense> user);
};

} // namespace zuvo
