// Server environments, their addresses and scopes, and the signed-in user.
#include "core/AuthenticationManager.h"
#include "LogTestEnvironment.h"
#include "TestSupport.h"

#include <atomic>
#include <thread>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// True when the build's chosen environment is Development. Tests that only hold there use it to
// skip themselves.
bool IsDevelopmentBuild()
{
    return AuthenticationManager::ServerToUse() == ServerType::Development;
}

} // namespace

// One table row: an environment and the final path segment its single API scope must end with.
struct EnvironmentCase {
    ServerType type;
    const char* scopeName;
};

class EnvironmentChoice : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(EnvironmentChoice, GivesItsOwnAddressAndOneScope)
{
    const ServerType type = GetParam().type;
    const QString address = AuthenticationManager::ServerApiUrlFor(type);
    EXPECT_FALSE(address.endsWith(QLatin1Char('/'))) << address.toStdString();
    const QStringList scopes = AuthenticationManager::ApiScopesFor(type);
    ASSERT_EQ(scopes.size(), 1);
    EXPECT_TRUE(scopes[0].startsWith(QStringLiteral("https://"))) << scopes[0].toStdString();
    EXPECT_TRUE(scopes[0].endsWith(QLatin1Char('/') + QString::fromUtf8(GetParam().scopeName)))
        << scopes[0].toStdString();
    // Three parts after the scheme: the tenant's domain, the API application
    // and the scope name.
    EXPECT_EQ(scopes[0].mid(8).split(QLatin1Char('/')).size(), 3);
}

// Production and Staging share a scope name while Development uses another. The Environment tests
// below rely on Staging's and Development's scope lists differing.
INSTANTIATE_TEST_SUITE_P(Table, EnvironmentChoice,
                         ::testing::Values(EnvironmentCase{ServerType::Production, "zuvo.management"},
                                           EnvironmentCase{ServerType::Staging, "zuvo.management"},
                                           EnvironmentCase{ServerType::Development, "Api.Access"}));

// Development's address is left out here because a Development build may take it from the process
// environment.
TEST(Environment, TheThreeAddressesDiffer)
{
    const QString production = AuthenticationManager::ProductionServerApiUrl();
    const QString staging = AuthenticationManager::StageServerApiUrl();
    EXPECT_TRUE(production.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(staging.startsWith(QStringLiteral("https://")));
    EXPECT_NE(production, staging);
    EXPECT_EQ(AuthenticationManager::ServerApiUrlFor(ServerType::Production), production);
    EXPECT_EQ(AuthenticationManager::ServerApiUrlFor(ServerType::Staging), staging);
    EXPECT_NE(AuthenticationManager::ApiScopesFor(ServerType::Staging),
              AuthenticationManager::ApiScopesFor(ServerType::Development));
}

// Holds in any build: the plain getters must agree with the per-type getters for whatever type
// ServerToUse reports.
TEST(Environment, TheBuildsEnvironmentIsInUse)
{
    const ServerType type = AuthenticationManager::ServerToUse();
    EXPECT_EQ(AuthenticationManager::ServerApiUrl(), AuthenticationManager::ServerApiUrlFor(type));
    EXPECT_EQ(AuthenticationManager::ApiScopes(), AuthenticationManager::ApiScopesFor(type));
}

// In Development builds, ServerApiUrl is expected to follow ZUVO_SERVER_API_URL on every call, and
// the search-server address to follow ZUVO_SEARCH_SERVER_URL. An empty value counts as unset.
TEST(Environment, DevelopmentTakesItsAddressesFromTheProcessEnvironment)
{
    if (!IsDevelopmentBuild())
        GTEST_SKIP() << "only a Development build reads the environment";
    {
        // An empty value must fall back to the built-in local address.
        ScopedEnv unset("ZUVO_SERVER_API_URL", "");
        EXPECT_EQ(AuthenticationManager::DevServerApiUrl(), QStringLiteral("https://localhost:44321"));
    }
    {
        ScopedEnv api("ZUVO_SERVER_API_URL", "http://127.0.0.1:9");
        EXPECT_EQ(AuthenticationManager::ServerApiUrl(), QStringLiteral("http://127.0.0.1:9"));
    }
    {
        ScopedEnv search("ZUVO_SEARCH_SERVER_URL", "http://127.0.0.1:8");
        EXPECT_EQ(AuthenticationManager::SolrUrl(), QStringLiteral("http://127.0.0.1:8"));
    }
    // With no braces around it, this ScopedEnv lasts to the end of the test. The checks after it
    // see the fallback, an http address on port 8983.
    ScopedEnv search("ZUVO_SEARCH_SERVER_URL", "");
    EXPECT_TRUE(AuthenticationManager::SolrUrl().startsWith(QStringLiteral("http://")));
    EXPECT_TRUE(AuthenticationManager::SolrUrl().endsWith(QStringLiteral(":8983")));
}

// LoggingAPI is expected to keep the first address it built. Whatever call came first in this
// process must already have seen the test backend's URL, and changing ZUVO_SERVER_API_URL later
// must not move it.
TEST(Environment, TheLoggingAddressKeepsItsFirstValue)
{
    const QString first = AuthenticationManager::LoggingAPI();
    EXPECT_EQ(first, QString::fromStdString(LogTestEnvironment::Backend().baseUrl()) + "/api/LoggingService/Log");
    ScopedEnv moved("ZUVO_SERVER_API_URL", "http://127.0.0.1:9");
    EXPECT_EQ(AuthenticationManager::LoggingAPI(), first);
}

// Raw values 0, 1 and 2 map to the three types in order. Both sides of that range are checked to
// give nullopt.
TEST(Environment, RawValuesAndNames)
{
    EXPECT_EQ(AuthenticationManager::ServerTypeFromRaw(0), ServerType::Production);
    EXPECT_EQ(AuthenticationManager::ServerTypeFromRaw(1), ServerType::Staging);
    EXPECT_EQ(AuthenticationManager::ServerTypeFromRaw(2), ServerType::Development);
    EXPECT_EQ(AuthenticationManager::ServerTypeFromRaw(3), std::nullopt);
    EXPECT_EQ(AuthenticationManager::ServerTypeFromRaw(-1), std::nullopt);
    EXPECT_EQ(AuthenticationManager::ServerTypeName(ServerType::Production), QStringLiteral("Production"));
    EXPECT_EQ(AuthenticationManager::ServerTypeName(ServerType::Staging), QStringLiteral("Staging"));
    EXPECT_EQ(AuthenticationManager::ServerTypeName(ServerType::Development), QStringLiteral("Development"));
}

// One thread publishes 20,000 users, each with Email equal to Name plus "@example.com", and clears
// the current user after every third. Another thread reads until the writer finishes and counts
// any user whose two fields disagree. Such a user could only come from a half-replaced value.
TEST(CurrentUser, ReadersAlwaysSeeOneWholeUser)
{
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) {
            const QString n = QString::number(i);
            UserLicense::SetCurrentUser(std::make_shared<UserLicense>(n, n + QStringLiteral("@example.com")));
            if (i % 3 == 0)
                UserLicense::SetCurrentUser(nullptr);
        }
        stop = true;
    });
    std::thread reader([&] {
        while (!stop) {
            // A null user is expected, since the writer clears it. Only a mismatched pair counts
            // as torn.
            if (const auto user = UserLicense::CurrentUser(); user && user->Email != user->Name + "@example.com")
                ++torn;
        }
    });
    writer.join();
    reader.join();
    EXPECT_EQ(torn, 0);
    // Clears the shared current user so later tests start with nobody signed in.
    UserLicense::SetCurrentUser(nullptr);
    EXPECT_EQ(UserLicense::CurrentUser(), nullptr);
}
