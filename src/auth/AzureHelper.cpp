/*
 * Builds the identity client once and runs the sign-in and sign-out flows on top of it. Each
 * configuration getter computes its string on first use and keeps it in a static that is never
 * freed. AuthoritySignInUp and AuthorityResetPassword combine these values into the two
 * authorities that GetCLientAPP turns into a client. Initialize starts a single detached thread
 * that builds the client and publishes it in the shared ClientBuild; PublicClientApp blocks until
 * that build ends, so every sign-in path waits for it. AzureAuthAsync chooses between the
 * remembered user, the silent flow and the interactive flow; on success it resets the token before
 * publishing the new UserLicense.
 */
#include "auth/AzureHelper.h"
#include "core/BuildConfig.h"

#include "auth/AccessToken.h"
#include "auth/TokenCacheHelper.h"
#include "core/AtomicFile.h"
#include "core/Logger.h"
#include "core/SettingsHelper.h"

#include <QThreadPool>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zuvo {

using identity::B2CAuthority;
using identity::IdentityError;
using identity::PublicClientApplication;

// ---- Configuration ---------------------------------------------------------
// Each value is made once and never destroyed: the client's build and sign-in
// tasks may read them while the process exits.

QString AzureHelper::ClientId()
{
    // The value comes from a macro of the build configuration and is read only once.
    static const QString* value = new QString(QStringLiteral(ZUVO_CLIENT_ID));
    return *value;
}

QString AzureHelper::TenantName()
{
    static const QString* value = new QString(QStringLiteral(ZUVO_TENANT_NAME));
    return *value;
}

QString AzureHelper::AzureAdB2CHostname()
{
    // The tenant name and the build's login suffix are joined with a dot. Because this is the
    // first call of TenantName when it runs first, it also fixes that value.
    static const QString* value = new QString(TenantName() + QLatin1Char('.') + QStringLiteral(ZUVO_B2C_LOGIN_SUFFIX));
    return *value;
}

QString AzureHelper::Tenant()
{
    static const QString* value = new QString(QStringLiteral(ZUVO_TENANT_DOMAIN));
    return *value;
}

QString AzureHelper::IdentityServiceUrl()
{
    static const QString* value = new QString([] {
        // An override named ZUVO_IDENTITY_URL, when BuildSettings supplies one, replaces the https
        // address of the B2C host.
        QString url = BuildSettings::DevelopmentOverride("ZUVO_IDENTITY_URL")
                          .value_or(QStringLiteral("https://") + AzureAdB2CHostname());
        while (url.endsWith(QLatin1Char('/')))
            url.chop(1);
        return url;
    }());
    return *value;
}

QString AzureHelper::AuthorityBase()
{
    // The result ends in "/tfp/<tenant>/", so appending a policy puts "tfp" third from last in the
    // path, which is the layout B2CAuthority::Create requires.
    static const QString* value = new QString(IdentityServiceUrl() + QStringLiteral("/tfp/") + Tenant() + QLatin1Char('/'));
    return *value;
}

QString AzureHelper::PolicySignInUpFor(ServerType type)
{
    // Only Staging gets the test policy; every other server type gets the production one.
    return type == ServerType::Staging ? QStringLiteral("B2C_1_ZuvoSignInUptest") : QStringLiteral("B2C_1_ZuvoSignInUp");
}

QString AzureHelper::PolicySignInUp()
{
    // The policy is fixed by the server type at the first call; a later change of ServerToUse does
    // not alter it.
    static const QString* value = new QString(PolicySignInUpFor(AuthenticationManager::ServerToUse()));
    return *value;
}

QString AzureHelper::PolicyResetPassword()
{
    // The reset policy is the same for every server type.
    return QStringLiteral("b2c_1_reset");
}

QString AzureHelper::AuthoritySignInUp()
{
    static const QString* value = new QString(AuthorityBase() + PolicySignInUp());
    return *value;
}

QString AzureHelper::AuthorityResetPassword()
{
    static const QString* value = new QString(AuthorityBase() + PolicyResetPassword());
    return *value;
}

QString AzureHelper::RedirectUri()
{
    // The redirect address has the scheme "msal" followed by the client id, and the host "auth";
    // the scheme is lowercased, since QUrl stores schemes in lower case.
    static const QString* value = new QString(QStringLiteral("msal") + ClientId() + QStringLiteral("://auth"));
    return *value;
}

// ---- The client ------------------------------------------------------------

namespace {

// Shared between the building thread and every PublicClientApp caller, always under its mutex.
// "started" makes sure only one build runs. "initialized" means the build has ended, even when it
// failed and the client is null.
struct ClientBuild {
    std::mutex mutex;
    std::condition_variable built;
    bool started = false;
    bool initialized = false;
    std::shared_ptr<PublicClientApplication> client;
};

ClientBuild& Build()
{
    // Never destroyed: sign-in tasks may still read it while the process exits.
    static auto* build = new ClientBuild();
    return *build;
}

QThreadPool& TaskPool()
{
    // Created on the first RunTask and never destroyed; tasks beyond the 16 threads wait in the
    // pool's queue.
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool();
        // Interactive sign-ins wait for the user on a thread each.
        created->setMaxThreadCount(16);
        return created;
    }();
    return *pool;
}

} // namespace

void AzureHelper::RunTask(std::function<void()> work)
{
    TaskPool().start(std::move(work));
}

std::shared_ptr<PublicClientApplication> AzureHelper::GetCLientAPP()
{
    // Strict parsing rejects an authority containing characters that would have to be
    // percent-encoded; any failure below leaves the process without a client, because the build
    // runs only once.
    const QString function = QStringLiteral("GetCLientAPP()");
    const QUrl signInUrl(AuthoritySignInUp(), QUrl::StrictMode);
    const QUrl resetUrl(AuthorityResetPassword(), QUrl::StrictMode);
    if (!signInUrl.isValid() || !resetUrl.isValid()) {
        Logger::Error(QStringLiteral("Cannot Create Url"), false, function);
        return nullptr;
    }
    // Create returns nothing for an address without https (or loopback http in a Development
    // build), or one whose path lacks "tfp" third from last.
    const auto signIn = B2CAuthority::Create(signInUrl);
    const auto reset = B2CAuthority::Create(resetUrl);
    if (!signIn || !reset) {
        Logger::Error(QStringLiteral("The identity service's address cannot be used: ") + AuthorityBase(), false, function);
        return nullptr;
    }
    // A token request ends within the time a GetAccessToken caller waits.
    auto client = PublicClientApplication::Create({ClientId(), RedirectUri(), *signIn, {*signIn, *reset},
                                                   std::chrono::milliseconds(AuthenticationManager::TokenWaitLimitMs)});
    if (!client) {
        Logger::Error(client.error().description, false, function);
        return nullptr;
    }
    return client.value();
}

void AzureHelper::Initialize()
{
    ClientBuild& build = Build();
    {
        std::lock_guard lock(build.mutex);
        // Checking and setting "started" under one lock means that concurrent first calls launch
        // exactly one thread.
        if (build.started)
            return;
        build.started = true;
    }
    // A thread of its own rather than the task pool, whose threads may all
    // be waiting for this very client.
    std::thread([] {
        // What cache writes killed half-way left behind, before the client
        // writes the cache.
        AtomicFile::RemoveLeftovers(identity::TokenCacheHelper::cacheFilePath());
        // A failed build yields a null client, which is still published.
        auto client = GetCLientAPP();
        ClientBuild& finished = Build();
        std::lock_guard guard(finished.mutex);
        finished.client = std::move(client);
        // "initialized" is set and waiters are woken even on failure; without this, every
        // PublicClientApp caller would wait forever.
        finished.initialized = true;
        finished.built.notify_all();
    }).detach();
}

std::shared_ptr<PublicClientApplication> AzureHelper::PublicClientApp()
{
    // A reader before start-up starts the build itself rather than waiting
    // for one that may never come.
    Initialize();
    ClientBuild& build = Build();
    std::unique_lock lock(build.mutex);
    // Waits with no time limit for the build to end. After that, each call returns the same
    // pointer at once, or null when the build failed.
    build.built.wait(lock, [&] { return build.initialized; });
    return build.client;
}

// ---- Sign-in ---------------------------------------------------------------

std::optional<AzureHelper::TokenInfo> AzureHelper::getTokenInfo(const QString& idToken)
{
    // JwtPayload yields the decoded payload object, or nothing for a token that is not three
    // dot-separated parts or whose payload is not a JSON object.
    const auto claims = identity::JwtPayload(idToken);
    if (!claims)
        return std::nullopt;
    auto text = [&](const char* key) -> std::optional<QString> {
        auto it = claims->find(key);
        if (it == claims->end() || !it->is_string())
            return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    TokenInfo info;
    // A "name" claim wins. Otherwise both given and family names are needed: "Jo" and "Doe" give
    // "Jo Doe", while a given name alone leaves the name empty.
    if (const auto name = text("name")) {
        info.name = *name;
    } else {
        const auto given = text("given_name");
        const auto family = text("family_name");
        if (given && family)
            info.name = *given + QLatin1Char(' ') + *family;
    }
    // "emails" may be a single string or an array, in which case the first entry is used if it is
    // a string. Any other shape leaves the e-mail empty.
    auto emails = claims->find("emails");
    if (emails != claims->end()) {
        if (emails->is_string())
            info.email = QString::fromStdString(emails->get<std::string>());
        else if (emails->is_array() && !emails->empty() && emails->front().is_string())
            info.email = QString::fromStdString(emails->front().get<std::string>());
    }
    // The info is returned even when both fields are empty; callers decide what to do with empty
    // values.
    return info;
}

namespace {

AzureHelper::AzureSignInResult Failure()
{
    return AzureHelper::AzureSignInResult::UnExpectedError;
}

} // namespace

std::optional<identity::TokenResult> AzureHelper::GetMSALResultSilent()
{
    // There is no token when there is no client, when no account is cached, or when the silent
    // request fails. None of these cases is logged, and none signs the user out.
    const auto client = PublicClientApp();
    if (!client)
        return std::nullopt;
    const auto account = client->currentAccount();
    // The account lookup can fail, or succeed with a null pointer; both mean that nobody is
    // cached.
    if (!account || !account.value())
        return std::nullopt;
    auto result = client->acquireTokenSilent(AuthenticationManager::ApiScopes(), *account.value());
    if (!result)
        return std::nullopt;
    return result.value();
}

namespace {

bool IsGrantRefused(const IdentityError& error)
{
    // For example, a Network error or a Rejected reply with "access_denied" returns false, so the
    // user stays signed in.
    return error.kind == IdentityError::Kind::Rejected
        && (error.oauthError == QLatin1String("invalid_grant") || error.oauthError == QLatin1String("interaction_required"));
}

} // namespace

AzureHelper::Attempt AzureHelper::AuthenticateToAzureSilent()
{
    // The attempt starts out as UnExpectedError, so every early return below reports that result.
    Attempt attempt;
    const auto client = PublicClientApp();
    if (!client)
        return attempt;
    const auto account = client->currentAccount();
    if (!account || !account.value())
        return attempt;
    const auto result = client->acquireTokenSilent(AuthenticationManager::ApiScopes(), *account.value());
    if (!result) {
        // Only the identity service's refusal of the grant ends the sign-in;
        // an unreachable, busy or otherwise failing service keeps the user
        // for the next attempt.
        if (IsGrantRefused(result.error()))
            SignOut();
        return attempt;
    }
    // A refresh reply need not carry an ID token: the account cached at the
    // interactive sign-in (from its checked ID token) names the user then.
    const identity::Account& cached = result.value().account;
    const auto info = getTokenInfo(result.value().idToken);
    // The reply's own claims take precedence over the cached account, field by field; an empty
    // claim falls back to the cached name or username.
    attempt.name = info && !info->name.isEmpty() ? info->name : cached.name;
    attempt.email = info && !info->email.isEmpty() ? info->email : cached.username;
    // Only a known e-mail address counts as a known identity, so a name alone is never remembered.
    attempt.identityKnown = !attempt.email.isEmpty();
    attempt.result = AzureSignInResult::Success;
    return attempt;
}

std::pair<std::optional<identity::TokenResult>, AzureHelper::AzureSignInResult> AzureHelper::SignInAzure()
{
    const QString function = QStringLiteral("SignInAzure()");
    identity::InteractiveTokenParameters parameters;
    parameters.scopes = AuthenticationManager::ApiScopes();
    // SelectAccount makes the sign-in page ask which account to use, even when only one is cached.
    parameters.promptType = identity::PromptType::SelectAccount;
    const auto client = PublicClientApp();
    if (!client)
        return {std::nullopt, AzureSignInResult::Success};
    const auto result = client->acquireToken(parameters);
    if (result)
        return {result.value(), AzureSignInResult::Success};
    const IdentityError& error = result.error();
    // The reset is triggered only by the identity service's own code in the description, and only
    // from an error of this client's domain.
    if (error.domain == IdentityError::Domain() && error.description.contains(QLatin1String("AADB2C90118"))) {
        // The user has forgotten the password: the reset flow signs in too.
        parameters.authority = B2CAuthority::Create(QUrl(AuthorityResetPassword()));
        parameters.promptType = identity::PromptType::PromptIfNecessary;
        const auto reset = client->acquireToken(parameters);
        if (reset)
            return {reset.value(), AzureSignInResult::Success};
        Logger::Error(QStringLiteral("error inside the reset do: ") + reset.error().description, false, function);
        return {std::nullopt, Failure()};
    }
    Logger::Error(error.description, false, function);
    return {std::nullopt, Failure()};
}

AzureHelper::Attempt AzureHelper::AuthenticateToAzureInteractive()
{
    const QString function = QStringLiteral("AuthenticateToAzureInteractive()");
    Logger::Info(QStringLiteral("Login-Info: Azure Async Interactive"), function);
    Attempt attempt;
    const auto [token, result] = SignInAzure();
    // Results other than Success, such as UnExpectedError from Failure(), are passed through
    // unchanged.
    if (result != AzureSignInResult::Success) {
        attempt.result = result;
        return attempt;
    }
    // Without a client, SignInAzure reports Success with no token. This check turns that case into
    // the attempt's initial UnExpectedError.
    if (!token)
        return attempt;
    const auto info = getTokenInfo(token->idToken);
    if (info) {
        attempt.name = info->name;
        attempt.email = info->email;
        // Once the claims can be read, the identity counts as known, whichever of name and e-mail
        // they contain.
        attempt.identityKnown = true;
    }
    Logger::Info(QStringLiteral("Login-Info: Azure Async Interactive Success: ") + attempt.email, function);
    attempt.result = AzureSignInResult::Success;
    return attempt;
}

AzureHelper::AzureSignInResult AzureHelper::AzureAuthAsync(bool SilentSignIn)
{
    const QString function = QStringLiteral("AzureAuthAsync(SilentSignIn:)");
    // The remembered e-mail decides the path. If it is missing or empty, the identity service is
    // asked; otherwise the stored user is reused.
    const auto remembered = SettingsHelper::GetSetting<QString>(QStringLiteral("Email"));
    Logger::Info(QStringLiteral("Login-Info: Azure Async ")
                     + (remembered ? QStringLiteral("Optional(\"") + *remembered + QStringLiteral("\")") : QStringLiteral("nil")),
                 function);

    Attempt attempt;
    if (!remembered || remembered->isEmpty()) {
        attempt = SilentSignIn ? AuthenticateToAzureSilent() : AuthenticateToAzureInteractive();
    } else {
        Logger::Info(QStringLiteral("Login-Info: Azure Async AzureEmailAddress:") + QStringLiteral(" LoggedUser:"), function);
        // A silent sign-in trusts the remembered user even offline; an
        // interactive one reports success only with a token in hand.
        if (SilentSignIn || GetMSALResultSilent()) {
            attempt.email = *remembered;
            // The remembered name is read from "LoggedUser"; it is empty when that setting is
            // missing.
            attempt.name = SettingsHelper::GetSetting<QString>(QStringLiteral("LoggedUser")).value_or(QString());
            attempt.result = AzureSignInResult::Success;
            attempt.identityKnown = true;
        } else {
            attempt = AuthenticateToAzureInteractive();
        }
    }

    if (attempt.result == AzureSignInResult::Success) {
        auto user = std::make_shared<const UserLicense>(attempt.name, attempt.email);
        // Only successful sign-ins increase the count, whichever path they took.
        ++AuthenticationManager::authenticatedCount;
        // The token in memory may be a previous user's (the remembered user
        // is forgotten without a sign-out by "Reset Defaults"), and so may a
        // refresh still running: both go before the new user is published.
        AuthenticationManager::ResetToken();
        UserLicense::SetCurrentUser(user);
        // A token whose claims could not be read names nobody: nothing is
        // remembered, and the next sign-in asks the identity service again.
        if (attempt.identityKnown) {
            SettingsHelper::SetSetting(QStringLiteral("Email"), user->Email);
            SettingsHelper::SetSetting(QStringLiteral("LoggedUser"), user->Name);
        }
        Logger::Info(QStringLiteral("Login-Info: Login Success for: ") + attempt.name, function);
    }
    // The raw result goes to the caller; SignInSilent reduces it to a bool, and SignInInteractive
    // passes it on unchanged.
    return attempt.result;
}

bool AzureHelper::SignInSilent()
{
    return AzureAuthAsync(true) == AzureSignInResult::Success;
}

AzureHelper::AzureSignInResult AzureHelper::SignInInteractive()
{
    return AzureAuthAsync(false);
}

void AzureHelper::SignOut()
{
    // The user is cleared before the token: GetAccessToken then returns "" at once, and
    // ResetToken's generation step discards any refresh that is still running.
    UserLicense::SetCurrentUser(nullptr);
    AuthenticationManager::ResetToken();
    // With "Email" empty, the next AzureAuthAsync asks the identity service again instead of
    // trusting the stored user.
    SettingsHelper::SetSetting(QStringLiteral("Email"), QString());
    SettingsHelper::SetSetting(QStringLiteral("LoggedUser"), QString());
    SettingsHelper::SetSetting(QStringLiteral("From"), Language::Empty());
    SettingsHelper::SetSetting(QStringLiteral("To"), Language::Empty());
    // This runs as a task because PublicClientApp may still be waiting for the build, so SignOut
    // returns without blocking on the client.
    RunTask([] {
        const auto client = PublicClientApp();
        if (!client)
            return;
        const auto accounts = client->accounts();
        if (!accounts)
            return;
        // Each cached account is first signed out and then removed from the client's cache.
        for (const identity::Account& account : accounts.value()) {
            client->signout(account, true, false);
            client->removeAccount(account);
        }
    });
}

} // namespace zuvo
