#pragma once

#include "core/BuildSettings.h"
#include "auth/IdentityTypes.h"
#include "auth/PublicClientApplication.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace zuvo {

// Sign-in with the identity service: the client, the interactive and silent
// sign-in, the password reset and sign-out. The sign-in operations block
// their caller and are meant for a task (RunTask); the exports start them so
// and hand the outcome to the macro code on the main thread.
class AzureHelper {
public:
    AzureHelper() = delete;

    // The outcome of a sign-in; the macro code receives the raw value.
    enum class AzureSignInResult : int32_t {
        UnExpectedError = 0,
        NoInternet = 1,
        WrongUsernameOrPassword = 2,
        Success = 3,
        Canceled = 5,
    };

    // Starts building the sign-in client on a thread of its own; returns at
    // once. Later calls do nothing: the client is built once per process.
    static void Initialize();

    // Silent sign-in: true on Success.
    static bool SignInSilent();
    // Interactive sign-in: shows the sign-in page unless a token can be had
    // without it.
    static AzureSignInResult SignInInteractive();
    static AzureSignInResult AzureAuthAsync(bool SilentSignIn);
    // A token for the current account without the page, or none.
    static std::optional<identity::TokenResult> GetMSALResultSilent();
    // Clears the signed-in user, the stored token and the remembered user
    // before it returns; signs the cached accounts out on a task.
    static void SignOut();

    // The name and e-mail address an ID token gives; none when it cannot be
    // read.
    struct TokenInfo {
        QString name;
        QString email;
    };
    static std::optional<TokenInfo> getTokenInfo(const QString& idToken);

    // Runs work on the sign-in tasks' thread pool.
    static void RunTask(std::function<void()> work);

    // The client (waiting for its build on the first call), or none when it
    // could not be built.
    static std::shared_ptr<identity::PublicClientApplication> PublicClientApp();

    // The configuration, each value fixed at its first use.
    static QString ClientId();
    static QString TenantName();
    static QString AzureAdB2CHostname();
    static QString Tenant();
    // The identity service's address in front of the authority paths.
    static QString IdentityServiceUrl();
    static QString AuthorityBase();
    static QString PolicySignInUp();
    static QString PolicyResetPassword();
    static QString AuthoritySignInUp();
    static QString AuthorityResetPassword();
    static QString RedirectUri();
    // The sign-in policy of an environment.
    static QString PolicySignInUpFor(ServerType type);

private:
    static std::shared_ptr<identity::PublicClientApplication> GetCLientAPP();

    struct Attempt {
        QString name;
        QString email;
        AzureSignInResult result = AzureSignInResult::UnExpectedError;
        bool identityKnown = false;
    };
    static Attempt AuthenticateToAzureSilent();
    static Attempt AuthenticateToAzureInteractive();
    static std::pair<std::optional<identity::TokenResult>, AzureSignInResult> SignInAzure();
};

} // namespace zuvo
