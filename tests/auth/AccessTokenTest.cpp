// The bearer token: refreshed before it runs out, one refresh for many
// callers, nothing for nobody, and only to the back end's own address.
#include "auth/AccessToken.h"
#include "AuthTestEnvironment.h"

#include <QNetworkRequest>

#include <future>
#include <thread>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;
using Result = AzureHelper::AzureSignInResult;

namespace {

class AccessToken : public ::testing::Test {
protected:
    void SetUp() override { ResetSignIn(); }
    backend::IdentityProvider& identity() { return AuthTestEnvironment::Identity(); }

    // Signs in with tokens of the given lifetime and drops the access token
    // the sign-in left in memory, so that the next call refreshes.
    void SignInWithLifetime(int seconds)
    {
        identity().setTokenLifetime(std::chrono::seconds(seconds));
        ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    }
};

} // namespace

TEST_F(AccessToken, NobodySignedInGetsNothingAndNothingIsFetched)
{
    const int refreshes = identity().refreshGrants();
    EXPECT_EQ(AuthenticationManager::GetAccessToken(), QString());
    EXPECT_EQ(identity().refreshGrants(), refreshes);
}

TEST_F(AccessToken, AFreshTokenIsHandedOutWithoutAskingAgain)
{
    SignInWithLifetime(600);
    const QString first = AuthenticationManager::GetAccessToken();
    EXPECT_TRUE(first.startsWith(QStringLiteral("at-"))) << first.toStdString();
    const int refreshes = identity().refreshGrants();
    EXPECT_EQ(AuthenticationManager::GetAccessToken(), first);
    EXPECT_EQ(AuthenticationManager::GetAccessToken(), first);
    EXPECT_EQ(identity().refreshGrants(), refreshes);
}

TEST_F(AccessToken, ATokenNearItsExpiryIsRefreshedOnceForManyCallers)
{
    SignInWithLifetime(90);
    // The first call stores a token that is due at once.
    const int before = identity().refreshGrants();
    const QString due = AuthenticationManager::GetAccessToken();
    EXPECT_FALSE(due.isEmpty());
    EXPECT_EQ(identity().refreshGrants(), before + 2) << "absent, then due: two refreshes in one call";

    // Eight callers at once, with a slow service: one refresh serves them all.
    identity().setTokenLifetime(std::chrono::seconds(3600));
    identity().setTokenDelay(std::chrono::milliseconds(300));
    const int refreshes = identity().refreshGrants();
    std::vector<std::future<QString>> callers;
    for (int i = 0; i < 8; ++i)
        callers.push_back(std::async(std::launch::async, [] { return AuthenticationManager::GetAccessToken(); }));
    std::vector<QString> tokens;
    for (auto& caller : callers)
        tokens.push_back(caller.get());
    EXPECT_EQ(identity().refreshGrants(), refreshes + 1);
    for (const QString& token : tokens) {
        EXPECT_EQ(token, tokens.front());
        EXPECT_NE(token, due);
    }
}

TEST_F(AccessToken, ARefreshOverlappingASignOutStoresNothing)
{
    // A lifetime the client does not reuse from memory, but the token does
    // not count as due.
    SignInWithLifetime(200);
    identity().setTokenDelay(std::chrono::milliseconds(500));
    const int received = identity().tokenRequestsReceived();
    auto caller = std::async(std::launch::async, [] { return AuthenticationManager::GetAccessToken(); });
    ASSERT_TRUE(PumpUntil([&] { return identity().tokenRequestsReceived() > received; }));
    AzureHelper::SignOut();
    EXPECT_EQ(caller.get(), QString());
    EXPECT_TRUE(PumpUntil([] { return identity::TokenCacheHelper().entries().isEmpty(); }));

    // The next user's first call fetches a token of its own.
    identity().setTokenDelay(std::chrono::milliseconds(0));
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    const int refreshes = identity().refreshGrants();
    EXPECT_FALSE(AuthenticationManager::GetAccessToken().isEmpty());
    EXPECT_EQ(identity().refreshGrants(), refreshes + 1);
}

TEST_F(AccessToken, AfterASignOutTheFirstCallDoesNotWaitForTheOldUsersRefresh)
{
    SignInWithLifetime(200);
    identity().setTokenDelay(std::chrono::milliseconds(1500));
    const int received = identity().tokenRequestsReceived();
    auto oldUsers = std::async(std::launch::async, [] { return AuthenticationManager::GetAccessToken(); });
    ASSERT_TRUE(PumpUntil([&] { return identity().tokenRequestsReceived() > received; }));
    // The token state of a sign-out, with someone signed in again at once,
    // while the old refresh is still on its way.
    AuthenticationManager::ResetToken();
    const int refreshes = identity().refreshGrants();
    const QString token = AuthenticationManager::GetAccessToken();
    EXPECT_TRUE(token.startsWith(QStringLiteral("at-"))) << token.toStdString();
    // Its own refresh, after the old one.
    EXPECT_EQ(identity().refreshGrants(), refreshes + 2);
    EXPECT_EQ(oldUsers.get(), QString()) << "the old refresh serves nobody";
}

TEST_F(AccessToken, AFailedRefreshGivesNothingAndTheNextCallTriesAgain)
{
    SignInWithLifetime(3600);
    // Only the refresh token is left, and the service has revoked it.
    auto client = AzureHelper::PublicClientApp();
    const auto account = client->currentAccount();
    ASSERT_TRUE(account && account.value());
    client->signout(*account.value(), false, false);
    identity().revokeRefreshTokens();
    AuthenticationManager::ResetToken();
    const int refreshes = identity().refreshGrants();
    EXPECT_EQ(AuthenticationManager::GetAccessToken(), QString());
    EXPECT_EQ(identity().refreshGrants(), refreshes + 1);
    EXPECT_EQ(AuthenticationManager::GetAccessToken(), QString());
    EXPECT_EQ(identity().refreshGrants(), refreshes + 2);
    // Asking for a token signs nobody out.
    EXPECT_NE(UserLicense::CurrentUser(), nullptr);
}

TEST_F(AccessToken, TheBearerGoesOnlyToTheBackEndsOwnAddress)
{
    SignInWithLifetime(3600);
    const QString token = AuthenticationManager::GetAccessToken();
    ASSERT_FALSE(token.isEmpty());
    const QString base = AuthenticationManager::ServerApiUrl();
    struct Case {
        QString address;
        bool bearer;
    };
    const QUrl baseUrl(base);
    QUrl otherPort = baseUrl;
    otherPort.setPort(baseUrl.port() + 1);
    QUrl otherHost = baseUrl;
    otherHost.setHost(QStringLiteral("example.com"));
    QUrl https = baseUrl;
    https.setScheme(QStringLiteral("https"));
    const std::vector<Case> cases = {
        {base + QStringLiteral("/api/Icons/Search"), true},
        {base + QStringLiteral("/api/Bookmarks/Search?x=1"), true},
        {otherPort.toString() + QStringLiteral("/api"), false},
        {otherHost.toString() + QStringLiteral("/api"), false},
        {https.toString() + QStringLiteral("/api"), false},
        {QStringLiteral("http://search.zuvo.example:8983/solr/zuvotemplates/select?rows=1"), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("not a url"), false},
    };
    for (const Case& c : cases) {
        QNetworkRequest request{QUrl(c.address)};
        AuthenticationManager::AuthorizeRequest(request);
        EXPECT_EQ(request.hasRawHeader("Authorization"), c.bearer) << c.address.toStdString();
        if (c.bearer) {
            EXPECT_EQ(request.rawHeader("Authorization"), "Bearer " + token.toUtf8());
        }
    }

    // As it arrives at the back end.
    QNetworkRequest request{QUrl(base + QStringLiteral("/api/Echo"))};
    AuthenticationManager::AuthorizeRequest(request);
    UrlSession::shared().send(request, "GET");
    const auto recorded = AuthTestEnvironment::Backend().requestsTo("/api/Echo");
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back().header("Authorization"), "Bearer " + token.toStdString());
}

TEST_F(AccessToken, NobodySignedInStillSendsTheBareBearer)
{
    QNetworkRequest request{QUrl(AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/Icons/Search"))};
    AuthenticationManager::AuthorizeRequest(request);
    EXPECT_EQ(request.rawHeader("Authorization"), QByteArray("Bearer "));
}
