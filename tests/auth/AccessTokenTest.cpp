// The bearer token: refreshed before it runs out, one refresh for many
// callers, nothing for nobody, only to the back end's own address and never
// on to another, a new user's own, and a refresh that ends in time.
#include "auth/AccessToken.h"
#include "AuthTestEnvironment.h"
#include "settings/SettingsWindowModel.h"

#include <QNetworkRequest>

#include <functional>
#include <future>
#include <ostream>
#include <string>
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

namespace {

struct RedirectCase {
    const char* name;
    // Where the back end's "/api/Redirect" sends the request, given the
    // address of the back end and of a second server.
    std::function<QString(const QString& backEnd, const QString& other)> location;
    bool throughAuthorizeRequest; // else the header is set by hand
};

std::ostream& operator<<(std::ostream& out, const RedirectCase& c)
{
    return out << c.name;
}

class BearerRedirect : public AccessToken, public ::testing::WithParamInterface<RedirectCase> {};

} // namespace

// The header never reaches an origin the request did not name: a redirect
// there is not followed. Who receives what is read at both servers.
TEST_P(BearerRedirect, IsNotFollowedToAnotherOrigin)
{
    SignInWithLifetime(3600);
    const QString token = AuthenticationManager::GetAccessToken();
    ASSERT_FALSE(token.isEmpty());
    backend::FakeBackend other;
    ASSERT_GT(other.start(), 0);
    const QString base = AuthenticationManager::ServerApiUrl();
    backend::FakeBackend& backEnd = AuthTestEnvironment::Backend();
    backEnd.clearRequests();
    const QString location = GetParam().location(base, QString::fromStdString(other.baseUrl()));
    backEnd.setRedirect(location.toStdString());

    QNetworkRequest request{QUrl(base + QStringLiteral("/api/Redirect"))};
    if (GetParam().throughAuthorizeRequest)
        AuthenticationManager::AuthorizeRequest(request);
    else
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    const UrlResponse response = UrlSession::shared().send(request, "GET");
    backEnd.setRedirect("");

    // The server records a request once its answer has gone out.
    ASSERT_TRUE(backEnd.waitForRequest("/api/Redirect", std::chrono::seconds(5)));
    EXPECT_FALSE(response.isSuccess()) << "the redirect was followed";
    for (const auto& seen : other.requests())
        EXPECT_FALSE(seen.hasHeader("Authorization")) << seen.target;
    for (const auto& seen : backEnd.requestsTo("/api/Echo"))
        EXPECT_FALSE(seen.hasHeader("Authorization")) << seen.target;
}

INSTANTIATE_TEST_SUITE_P(
    Origins, BearerRedirect,
    ::testing::Values(
        RedirectCase{"OtherPort", [](const QString&, const QString& other) { return other + QStringLiteral("/api/Echo"); },
                     true},
        RedirectCase{"OtherPortHeaderSetByHand",
                     [](const QString&, const QString& other) { return other + QStringLiteral("/api/Echo"); }, false},
        // The same server under another name is another origin.
        RedirectCase{"OtherHostName",
                     [](const QString& backEnd, const QString&) {
                         QUrl url(backEnd + QStringLiteral("/api/Echo"));
                         url.setHost(QStringLiteral("localhost"));
                         return url.toString();
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessToken, ARedirectWithinTheBackEndIsFollowedWithTheBearer)
{
    SignInWithLifetime(3600);
    const QString token = AuthenticationManager::GetAccessToken();
    const QString base = AuthenticationManager::ServerApiUrl();
    backend::FakeBackend& backEnd = AuthTestEnvironment::Backend();
    backEnd.clearRequests();
    backEnd.setRedirect((base + QStringLiteral("/api/Echo")).toStdString());
    QNetworkRequest request{QUrl(base + QStringLiteral("/api/Redirect"))};
    AuthenticationManager::AuthorizeRequest(request);
    UrlSession::shared().send(request, "GET");
    backEnd.setRedirect("");
    ASSERT_TRUE(backEnd.waitForRequest("/api/Echo", std::chrono::seconds(5)));
    const auto followed = backEnd.requestsTo("/api/Echo");
    ASSERT_EQ(followed.size(), std::size_t(1));
    EXPECT_EQ(followed.front().header("Authorization"), "Bearer " + token.toStdString());
}

namespace {

const nlohmann::json Ada = {
    {"name", "Ada Lovelace"}, {"given_name", "Ada"}, {"family_name", "Lovelace"}, {"emails", {"ada@example.com"}}};

// Puts the default user back however the test ends.
struct DefaultUserAfterwards {
    ~DefaultUserAfterwards() { AuthTestEnvironment::Identity().setUserClaims(Ada); }
};

} // namespace

TEST_F(AccessToken, ASignInAsAnotherUserAfterResetDefaultsGetsThatUsersToken)
{
    DefaultUserAfterwards restore;
    SignInWithLifetime(3600);
    const QString first = AuthenticationManager::GetAccessToken();
    ASSERT_FALSE(first.isEmpty());
    const std::string firstUser = identity().subjectOf(first.toStdString());
    ASSERT_FALSE(firstUser.empty());

    // "Reset Defaults" in the settings window forgets the remembered user
    // without signing anybody out.
    SettingsWindowModel::ResetDefaults();
    ASSERT_EQ(Setting("Email"), QString());

    const std::string secondUser = "00000000-0000-4000-8000-0000000006ace";
    identity().setUserClaims({{"sub", secondUser}, {"name", "Grace Hopper"}, {"emails", {"grace@example.com"}}});
    const int signIns = AuthenticationManager::authenticatedCount;
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    EXPECT_EQ(AuthenticationManager::authenticatedCount, signIns + 1);
    ASSERT_NE(UserLicense::CurrentUser(), nullptr);
    EXPECT_EQ(UserLicense::CurrentUser()->Email, QStringLiteral("grace@example.com"));

    const QString second = AuthenticationManager::GetAccessToken();
    EXPECT_NE(second, first);
    EXPECT_EQ(identity().subjectOf(second.toStdString()), secondUser);
}

// A token endpoint that sends its reply a byte at a time never trips the
// inactivity time-out; the request's deadline ends it.
TEST_F(AccessToken, ATricklingTokenEndpointFailsAtTheDeadlineAndFreesTheRefresh)
{
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    // Without a remembered user the silent sign-in asks the service.
    SettingsHelper::SetSetting(QStringLiteral("Email"), QString());
    UserLicense::SetCurrentUser(nullptr);
    auto client = AzureHelper::PublicClientApp();
    ASSERT_NE(client, nullptr);
    struct Restore {
        std::shared_ptr<identity::PublicClientApplication> client;
        ~Restore()
        {
            AuthTestEnvironment::Identity().setTokenTrickle(std::chrono::milliseconds(0));
            client->setRequestLimit(std::chrono::milliseconds(AuthenticationManager::TokenWaitLimitMs));
        }
    } restore{client};
    // A whole reply would take many seconds; the deadline is a fraction of one.
    identity().setTokenTrickle(std::chrono::milliseconds(25));
    client->setRequestLimit(std::chrono::milliseconds(400));

    const int abandoned = identity().tricklesAbandoned();
    EXPECT_FALSE(AzureHelper::SignInSilent());
    EXPECT_TRUE(PumpUntil([&] { return identity().tricklesAbandoned() > abandoned; })) << "the client never hung up";
    const auto account = client->currentAccount();
    ASSERT_TRUE(account && account.value()) << "a transport failure signs nobody out";
    const auto direct = client->acquireTokenSilent(AuthenticationManager::ApiScopes(), *account.value());
    ASSERT_FALSE(direct);
    EXPECT_EQ(direct.error().kind, identity::IdentityError::Kind::Network);

    // The refresh lock is free again: the next silent sign-in goes through.
    identity().setTokenTrickle(std::chrono::milliseconds(0));
    EXPECT_TRUE(AzureHelper::SignInSilent());
    EXPECT_FALSE(AuthenticationManager::GetAccessToken().isEmpty());
}
