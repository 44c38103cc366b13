// Interactive and silent sign-in, password reset and sign-out against the
// loopback identity service, with a sign-in page that needs no window.
#include "auth/AccessToken.h"
#include "AuthTestEnvironment.h"

#include <QFile>

using namespace zuvo;
using namespace zuvo::test;
using Result = AzureHelper::AzureSignInResult;

namespace {

// Registers the shared environment that holds the loopback identity service and back end for every
// test in the program.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new AuthTestEnvironment());

// Every test starts from ResetSignIn; identity() reaches the environment's shared identity
// provider, so a test can script its replies and read its counters.
class SignInFlow : public ::testing::Test {
protected:
    void SetUp() override { ResetSignIn(); }
    backend::IdentityProvider& identity() { return AuthTestEnvironment::Identity(); }
};

} // namespace

TEST_F(SignInFlow, InteractiveApprovalSignsInAndRemembersTheUser)
{
    // Counters are read first and compared as differences, because the environment and its
    // counters are shared by every test that runs before this one.
    const int before = AuthenticationManager::authenticatedCount;
    const int codeGrants = identity().codeGrants();
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);

    const auto user = UserLicense::CurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Name, QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(user->Email, QStringLiteral("ada@example.com"));
    EXPECT_EQ(AuthenticationManager::authenticatedCount.load(), before + 1);
    EXPECT_EQ(Setting("Email"), QStringLiteral("ada@example.com"));
    EXPECT_EQ(Setting("LoggedUser"), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(identity().codeGrants(), codeGrants + 1);
    // The interactive page is requested under the sign-in-or-up policy.
    EXPECT_EQ(identity().authorizePolicies().back(), "B2C_1_ZuvoSignInUp");

    // The account and its refresh token are cached, readable by the owner only.
    const auto entries = identity::TokenCacheHelper().entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].account.username, QStringLiteral("ada@example.com"));
    EXPECT_FALSE(entries[0].refreshToken.isEmpty());
    // Masks out the group and other read and write bits; an empty result means only the owner can
    // read or write the cache file.
    EXPECT_EQ(QFile::permissions(identity::TokenCacheHelper::cacheFilePath())
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The access token stays in memory.
    const QByteArray cached = [] {
        QFile file(identity::TokenCacheHelper::cacheFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The raw file contents are searched for "at-", the text this check treats as the mark of an
    // access token.
    EXPECT_FALSE(cached.contains("at-"));
}

// One failing outcome of the page per row; a non-empty stateOverride replaces the state value that
// comes back on the redirect, as in the wrongState row.
struct FailedOutcome {
    const char* name;
    Outcome outcome;
    std::string stateOverride;
};

class FailedInteractive : public SignInFlow, public ::testing::WithParamInterface<FailedOutcome> {};

TEST_P(FailedInteractive, SignsNobodyInAndRemembersNothing)
{
    identity().setOutcome(GetParam().outcome);
    identity().setStateOverride(GetParam().stateOverride);
    const int codeGrants = identity().codeGrants();
    // Every row must end the same way: UnExpectedError, no user, no remembered e-mail and an empty
    // cache.
    EXPECT_EQ(AzureHelper::SignInInteractive(), Result::UnExpectedError);
    EXPECT_EQ(UserLicense::CurrentUser(), nullptr);
    EXPECT_EQ(Setting("Email"), QString());
    EXPECT_TRUE(identity::TokenCacheHelper().entries().isEmpty());
    // A redirect that is not ours is never redeemed.
    EXPECT_EQ(identity().codeGrants(), codeGrants);
}

// The lambda turns each row's name into the test's suffix, so a failure is reported as, for
// example, Table/FailedInteractive.SignsNobodyInAndRemembersNothing/cancel.
INSTANTIATE_TEST_SUITE_P(Table, FailedInteractive,
                         ::testing::Values(FailedOutcome{"cancel", Outcome::Cancel, ""},
                                           FailedOutcome{"serverError", Outcome::ServerError, ""},
                                           FailedOutcome{"page", Outcome::Page, ""},
                                           FailedOutcome{"wrongState", Outcome::Approve, "not-the-state-we-sent"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SignInFlow, ForgottenPasswordRunsTheResetFlowAndSignsIn)
{
    identity().setOutcome(Outcome::ForgotPassword);
    const auto before = identity().authorizePolicies().size();
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    const auto policies = identity().authorizePolicies();
    // Counting from before leaves out pages from earlier tests: exactly two new ones must appear,
    // the sign-in policy first and then the reset policy.
    ASSERT_EQ(policies.size(), before + 2);
    EXPECT_EQ(policies[before], "B2C_1_ZuvoSignInUp");
    EXPECT_EQ(policies[before + 1], "b2c_1_reset");
    ASSERT_NE(UserLicense::CurrentUser(), nullptr);
    EXPECT_EQ(UserLicense::CurrentUser()->Email, QStringLiteral("ada@example.com"));
}

TEST_F(SignInFlow, AFailedResetFlowFailsTheSignIn)
{
    identity().setOutcome(Outcome::ForgotPassword);
    // The first page answers with a forgotten password and the reset page is then cancelled, so
    // the sign-in as a whole must fail.
    identity().setResetOutcome(Outcome::Cancel);
    EXPECT_EQ(AzureHelper::SignInInteractive(), Result::UnExpectedError);
    EXPECT_EQ(UserLicense::CurrentUser(), nullptr);
}

// The claims the identity service patches into the ID token it issues. Each row makes one claim
// wrong: a different audience, the expired row's exp, a different nonce, or a null nonce.
struct IdTokenCase {
    const char* name;
    nlohmann::json patch;
};

class RejectedIdToken : public SignInFlow, public ::testing::WithParamInterface<IdTokenCase> {};

TEST_P(RejectedIdToken, FailsTheSignIn)
{
    identity().setIdTokenPatch(GetParam().patch);
    EXPECT_EQ(AzureHelper::SignInInteractive(), Result::UnExpectedError);
    EXPECT_EQ(UserLicense::CurrentUser(), nullptr);
    EXPECT_EQ(Setting("Email"), QString());
}

INSTANTIATE_TEST_SUITE_P(Table, RejectedIdToken,
                         ::testing::Values(IdTokenCase{"otherAudience", {{"aud", "another-client"}}},
                                           IdTokenCase{"expired", {{"exp", 1000000000}}},
                                           IdTokenCase{"otherNonce", {{"nonce", "replayed"}}},
                                           IdTokenCase{"noNonce", {{"nonce", nullptr}}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SignInFlow, SilentSignInRefreshesTheCachedAccount)
{
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    // New claims for the next token: a given name, a family name and two addresses. The test
    // expects the names joined as "Grace Hopper" and only the first address remembered.
    identity().setUserClaims({{"given_name", "Grace"}, {"family_name", "Hopper"}, {"emails", {"grace@example.com", "g@example.com"}}});
    // Without a remembered e-mail the identity service is asked.
    SettingsHelper::SetSetting(QStringLiteral("Email"), QString());
    UserLicense::SetCurrentUser(nullptr);
    // Counting refresh grants proves that the silent sign-in asked the service exactly once.
    const int refreshes = identity().refreshGrants();
    EXPECT_TRUE(AzureHelper::SignInSilent());
    EXPECT_EQ(identity().refreshGrants(), refreshes + 1);
    ASSERT_NE(UserLicense::CurrentUser(), nullptr);
    EXPECT_EQ(UserLicense::CurrentUser()->Name, QStringLiteral("Grace Hopper"));
    EXPECT_EQ(Setting("Email"), QStringLiteral("grace@example.com"));
    // Restores the Ada Lovelace claims that the other tests expect, since the identity provider is
    // shared.
    identity().setUserClaims({{"name", "Ada Lovelace"}, {"emails", {"ada@example.com"}}});
}

TEST_F(SignInFlow, SilentSignInWithoutAnAccountFailsQuietly)
{
    SettingsHelper::SetSetting(QStringLiteral("From"), Language{QStringLiteral("German"), QStringLiteral("de")});
    const int refreshes = identity().refreshGrants();
    // With no cached account and no remembered e-mail, no refresh is sent. The failure signs
    // nobody out, so the From language set just before is kept.
    EXPECT_FALSE(AzureHelper::SignInSilent());
    EXPECT_EQ(identity().refreshGrants(), refreshes);
    // Nobody was signed out: the translation languages stay.
    EXPECT_EQ(SettingsHelper::Current().From.code, QStringLiteral("de"));
}

TEST_F(SignInFlow, ARevokedGrantSignsTheUserOut)
{
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    SettingsHelper::SetSetting(QStringLiteral("Email"), QString());
    SettingsHelper::SetSetting(QStringLiteral("To"), Language{QStringLiteral("French"), QStringLiteral("fr")});
    // The refresh is then refused, which must sign the user out. The user, the stored name and the
    // To language are cleared before the call returns, while the cache may empty later, hence the
    // PumpUntil.
    identity().revokeRefreshTokens();
    EXPECT_FALSE(AzureHelper::SignInSilent());
    EXPECT_EQ(UserLicense::CurrentUser(), nullptr);
    EXPECT_EQ(Setting("LoggedUser"), QString());
    EXPECT_EQ(SettingsHelper::Current().To, Language::Empty());
    EXPECT_TRUE(PumpUntil([] { return identity::TokenCacheHelper().entries().isEmpty(); }));
}

// A row for the token endpoint: the HTTP status and OAuth error text it is made to answer with,
// and whether that answer must sign the user out.
struct ErrorReply {
    const char* name;
    int status;
    const char* error;
    bool signsOut;
};

// Lets gtest print a row as, for example, "400 invalid_grant" instead of dumping the struct's raw
// bytes.
void PrintTo(const ErrorReply& reply, std::ostream* out)
{
    *out << reply.status << ' ' << reply.error;
}

class SilentErrorReply : public SignInFlow, public ::testing::WithParamInterface<ErrorReply> {};

// Only a refused grant ends the sign-in; a busy or failing service is no
// verdict on the user.
TEST_P(SilentErrorReply, SignsOutOnlyWhenTheGrantIsRefused)
{
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    SettingsHelper::SetSetting(QStringLiteral("Email"), QString());
    SettingsHelper::SetSetting(QStringLiteral("To"), Language{QStringLiteral("French"), QStringLiteral("fr")});
    identity().setTokenError(GetParam().status, GetParam().error);
    const int requests = identity().tokenRequestsReceived();
    EXPECT_FALSE(AzureHelper::SignInSilent());
    // Exactly one token request is made: the silent sign-in does not retry on any of these
    // replies.
    EXPECT_EQ(identity().tokenRequestsReceived(), requests + 1);
    if (GetParam().signsOut) {
        EXPECT_EQ(UserLicense::CurrentUser(), nullptr);
        EXPECT_EQ(SettingsHelper::Current().To, Language::Empty());
        EXPECT_TRUE(PumpUntil([] { return identity::TokenCacheHelper().entries().isEmpty(); }));
    } else {
        ASSERT_NE(UserLicense::CurrentUser(), nullptr);
        EXPECT_EQ(Setting("LoggedUser"), QStringLiteral("Ada Lovelace"));
        EXPECT_EQ(SettingsHelper::Current().To.code, QStringLiteral("fr"));
        // Waits 100 ms, so a removal of the cache that arrived late would still be seen by the
        // check below.
        Pump(std::chrono::milliseconds(100));
        EXPECT_FALSE(identity::TokenCacheHelper().entries().isEmpty());
        // The account still works once the service does.
        identity().setTokenError(0, std::string());
        EXPECT_TRUE(AzureHelper::SignInSilent());
    }
}

// Only invalid_grant and interaction_required sign out; a bad request, a refused client,
// throttling and a server error all keep the user.
INSTANTIATE_TEST_SUITE_P(Table, SilentErrorReply,
                         ::testing::Values(ErrorReply{"invalidGrant", 400, "invalid_grant", true},
                                           ErrorReply{"interactionRequired", 400, "interaction_required", true},
                                           ErrorReply{"invalidRequest", 400, "invalid_request", false},
                                           ErrorReply{"invalidClient", 401, "invalid_client", false},
                                           ErrorReply{"tooManyRequests", 429, "temporarily_unavailable", false},
                                           ErrorReply{"serverError", 503, "server_error", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SignInFlow, ARememberedUserSignsInSilentlyWithoutTheService)
{
    // A remembered e-mail and name alone sign the user in, and authenticatedCount grows by one
    // just as it does after an interactive sign-in.
    SettingsHelper::SetSetting(QStringLiteral("Email"), QStringLiteral("kept@example.com"));
    SettingsHelper::SetSetting(QStringLiteral("LoggedUser"), QStringLiteral("Kept User"));
    const auto requests = AuthTestEnvironment::Backend().requests().size();
    const int before = AuthenticationManager::authenticatedCount;
    EXPECT_TRUE(AzureHelper::SignInSilent());
    ASSERT_NE(UserLicense::CurrentUser(), nullptr);
    EXPECT_EQ(UserLicense::CurrentUser()->Email, QStringLiteral("kept@example.com"));
    EXPECT_EQ(UserLicense::CurrentUser()->Name, QStringLiteral("Kept User"));
    EXPECT_EQ(AuthenticationManager::authenticatedCount.load(), before + 1);
    // Only log records reached the back end.
    for (std::size_t i = requests; i < AuthTestEnvironment::Backend().requests().size(); ++i)
        EXPECT_EQ(AuthTestEnvironment::Backend().requests()[i].path, "/api/LoggingService/Log");
}

TEST_F(SignInFlow, AnInteractiveSignInOfARememberedUserNeedsAToken)
{
    // With a token to be had, no page is shown.
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    // The number of pages so far; a second interactive sign-in with a valid refresh token must not
    // add another.
    auto pages = identity().authorizePolicies().size();
    EXPECT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    EXPECT_EQ(identity().authorizePolicies().size(), pages);

    // Without one, the page is shown rather than trusting the memory.
    identity().revokeRefreshTokens();
    identity().setOutcome(Outcome::Cancel);
    // Revoked tokens force the page, and the scripted cancel makes the sign-in fail; exactly one
    // new page is counted.
    EXPECT_EQ(AzureHelper::SignInInteractive(), Result::UnExpectedError);
    EXPECT_EQ(identity().authorizePolicies().size(), pages + 1);
}

TEST_F(SignInFlow, ARefreshWithoutAnIdTokenNamesTheCachedAccount)
{
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    SettingsHelper::SetSetting(QStringLiteral("Email"), QString());
    SettingsHelper::SetSetting(QStringLiteral("LoggedUser"), QString());
    UserLicense::SetCurrentUser(nullptr);
    // The refresh reply comes without an ID token, so the name and e-mail must come from the
    // cached account and are then written back to the settings.
    identity().setOmitIdTokenOnRefresh(true);
    const int refreshes = identity().refreshGrants();
    EXPECT_TRUE(AzureHelper::SignInSilent());
    EXPECT_EQ(identity().refreshGrants(), refreshes + 1);
    ASSERT_NE(UserLicense::CurrentUser(), nullptr);
    EXPECT_EQ(UserLicense::CurrentUser()->Email, QStringLiteral("ada@example.com"));
    EXPECT_EQ(UserLicense::CurrentUser()->Name, QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(Setting("Email"), QStringLiteral("ada@example.com"));
    EXPECT_EQ(Setting("LoggedUser"), QStringLiteral("Ada Lovelace"));
}

TEST_F(SignInFlow, AnAccountWithoutAnAddressIsNotRemembered)
{
    // Signs in with a name claim only. The default claims are then restored, but the refresh omits
    // its ID token, so the cached account without an address names the user and nothing is
    // remembered.
    identity().setUserClaims({{"name", "Nobody Known"}});
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    identity().setUserClaims({{"name", "Ada Lovelace"}, {"emails", {"ada@example.com"}}});
    SettingsHelper::SetSetting(QStringLiteral("Email"), QString());
    SettingsHelper::SetSetting(QStringLiteral("LoggedUser"), QString());
    identity().setOmitIdTokenOnRefresh(true);
    EXPECT_TRUE(AzureHelper::SignInSilent());
    ASSERT_NE(UserLicense::CurrentUser(), nullptr);
    EXPECT_EQ(UserLicense::CurrentUser()->Email, QString());
    EXPECT_EQ(Setting("Email"), QString());
    EXPECT_EQ(Setting("LoggedUser"), QString());
}

TEST_F(SignInFlow, SignOutClearsTheUserBeforeItReturnsAndTheAccountAfterwards)
{
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    SettingsHelper::SetSetting(QStringLiteral("From"), Language{QStringLiteral("German"), QStringLiteral("de")});
    // The user and the settings are cleared before SignOut returns; the token cache may empty
    // later, hence the PumpUntil further down.
    AzureHelper::SignOut();
    EXPECT_EQ(UserLicense::CurrentUser(), nullptr);
    const SettingsModel settings = SettingsHelper::Current();
    EXPECT_EQ(settings.Email, QString());
    EXPECT_EQ(settings.LoggedUser, QString());
    EXPECT_EQ(settings.From, Language::Empty());
    EXPECT_EQ(settings.To, Language::Empty());
    // Also in the file.
    QFile file(SettingsHelper::SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("ada@example.com"));
    EXPECT_TRUE(PumpUntil([] { return identity::TokenCacheHelper().entries().isEmpty(); }));
    // Once signed out, no access token can be had.
    EXPECT_EQ(AuthenticationManager::GetAccessToken(), QString());
}
