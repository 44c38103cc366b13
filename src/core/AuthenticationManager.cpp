/*
 * Maps the build's server environment to the back end's address and token scopes, and holds the
 * signed-in user. Each getter without a type argument goes through ServerToUse, which reads the
 * build setting, and then through a switch in the matching For function that picks the
 * per-environment function. Development, and any value outside the enumerators, falls to the
 * development functions; there only the address can be replaced from the environment. The current
 * user sits in one heap-allocated shared pointer guarded by a mutex, so each reader gets its own
 * reference to a record that a later sign-in cannot pull away.
 */
#include "core/AuthenticationManager.h"
#include "core/BuildConfig.h"

#include <mutex>

namespace zuvo {

ServerType AuthenticationManager::ServerToUse()
{
    return BuildSettings::Server();
}

QString AuthenticationManager::ServerTypeName(ServerType type)
{
    // A value outside the three enumerators gives an empty string.
    switch (type) {
    case ServerType::Production: return QStringLiteral("Production");
    case ServerType::Staging: return QStringLiteral("Staging");
    case ServerType::Development: return QStringLiteral("Development");
    }
    return QString();
}

std::optional<ServerType> AuthenticationManager::ServerTypeFromRaw(int32_t raw)
{
    // Only 0, 1 and 2 map, matching the enumerators' values; for example 3 or -1 give nothing.
    if (raw >= 0 && raw <= 2)
        return static_cast<ServerType>(raw);
    return std::nullopt;
}

QString AuthenticationManager::ProductionServerApiUrl()
{
    return QStringLiteral(ZUVO_PRODUCTION_API_URL);
}

QString AuthenticationManager::StageServerApiUrl()
{
    return QStringLiteral(ZUVO_STAGING_API_URL);
}

QString AuthenticationManager::DevServerApiUrl()
{
    // The development build is the one that tests and the demo point at the
    // loopback back end.
    return BuildSettings::DevelopmentOverride("ZUVO_SERVER_API_URL").value_or(QStringLiteral(ZUVO_DEVELOPMENT_API_URL));
}

QString AuthenticationManager::ServerApiUrlFor(ServerType type)
{
    switch (type) {
    case ServerType::Production: return ProductionServerApiUrl();
    case ServerType::Staging: return StageServerApiUrl();
    // Breaking out, rather than returning here, sends Development and any out-of-range value to
    // the development address.
    case ServerType::Development: break;
    }
    return DevServerApiUrl();
}

QString AuthenticationManager::ServerApiUrl()
{
    return ServerApiUrlFor(ServerToUse());
}

namespace {

QStringList Scope(const char* application, const char* scopeName)
{
    return {QStringLiteral("https://") + QStringLiteral(ZUVO_TENANT_DOMAIN) + QLatin1Char('/')
            + QString::fromUtf8(application) + QLatin1Char('/') + QString::fromUtf8(scopeName)};
}

} // namespace

QStringList AuthenticationManager::ProductionApiScopes()
{
    return Scope(ZUVO_PRODUCTION_API_APP, "zuvo.management");
}

QStringList AuthenticationManager::StageApiScopes()
{
    return Scope(ZUVO_STAGING_API_APP, "zuvo.management");
}

QStringList AuthenticationManager::DevApiScopes()
{
    return Scope(ZUVO_DEVELOPMENT_API_APP, "Api.Access");
}

QStringList AuthenticationManager::ApiScopesFor(ServerType type)
{
    switch (type) {
    case ServerType::Production: return ProductionApiScopes();
    case ServerType::Staging: return StageApiScopes();
    // As in ServerApiUrlFor, an unmatched value also gets the development scopes.
    case ServerType::Development: break;
    }
    return DevApiScopes();
}

QStringList AuthenticationManager::ApiScopes()
{
    return ApiScopesFor(ServerToUse());
}

QString AuthenticationManager::LoggingAPI()
{
    // Never destroyed: log tasks may read it while the process exits.
    static const QString* address = new QString(ServerApiUrl() + QStringLiteral("/api/LoggingService/Log"));
    // The address is built on the first call; later calls return that string even if the
    // environment override has changed since.
    return *address;
}

QString AuthenticationManager::SolrUrl()
{
    return BuildSettings::DevelopmentOverride("ZUVO_SEARCH_SERVER_URL").value_or(QStringLiteral(ZUVO_SEARCH_SERVER_URL));
}

namespace {

std::mutex userMutex;

std::shared_ptr<const UserLicense>& CurrentUserSlot()
{
    // Never destroyed: log tasks may read it while the process exits.
    static auto* slot = new std::shared_ptr<const UserLicense>();
    return *slot;
}

} // namespace

std::shared_ptr<const UserLicense> UserLicense::CurrentUser()
{
    std::lock_guard lock(userMutex);
    // The lock covers only copying the pointer, so the reader holds its own reference before
    // another thread can replace the slot.
    return CurrentUserSlot();
}

void UserLicense::SetCurrentUser(std::shared_ptr<const UserLicense> user)
{
    std::lock_guard lock(userMutex);
    // A reader that copied the previous pointer keeps that record alive until it drops its copy.
    CurrentUserSlot() = std::move(user);
}

} // namespace zuvo
