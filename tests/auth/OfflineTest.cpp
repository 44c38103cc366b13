// Sign-in while the identity service cannot be reached: the user stays
// signed in, and nothing waits without end.
#include "auth/AccessToken.h"
#include "AuthTestEnvironment.h"

using namespace zuvo;
using namespace zuvo::test;
using Result = AzureHelper::AzureSignInResult;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new AuthTestEnvironment());

} // namespace

TEST(Offline, ANetworkFailureKeepsTheUserSignedIn)
{
    ResetSignIn();
    AuthTestEnvironment::Identity().setTokenLifetime(std::chrono::seconds(60));
    ASSERT_EQ(AzureHelper::SignInInteractive(), Result::Success);
    SettingsHelper::SetSetting(QStringLiteral("To"), Language{QStringLiteral("French"), QStringLiteral("fr")});
    AuthTestEnvironment::Backend().stop();

    // The token cannot be refreshed: nothing, quickly.
    EXPECT_EQ(AuthenticationManager::GetAccessToken(), QString());

    // Without a remembered e-mail the service is needed and cannot answer.
    SettingsHelper::SetSetting(QStringLiteral("Email"), QString());
    EXPECT_FALSE(AzureHelper::SignInSilent());
    // Not signed out: the account and the user's choices stay.
    EXPECT_EQ(identity::TokenCacheHelper().entries().size(), 1);
    EXPECT_EQ(SettingsHelper::Current().To.code, QStringLiteral("fr"));
    EXPECT_EQ(Setting("LoggedUser"), QStringLiteral("Ada Lovelace"));

    // A remembered user signs in silently offline.
    SettingsHelper::SetSetting(QStringLiteral("Email"), QStringLiteral("ada@example.com"));
    EXPECT_TRUE(AzureHelper::SignInSilent());
    // The interactive sign-in needs a token, and none can be had.
    EXPECT_EQ(AzureHelper::SignInInteractive(), Result::UnExpectedError);
}
