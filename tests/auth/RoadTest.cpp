// The sign-in state that the search-bar command reads before it opens the
// bar or asks the macro code to sign in, as the sign-in exports change it.
#include "AuthTestEnvironment.h"

#include <zuvo/addin.h>

#include <QCoreApplication>
#include <QThread>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Registers the shared sign-in environment for the whole test program; the pointer is kept only so
// that the registration runs during static initialisation.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new AuthTestEnvironment());

// Counts calls to RequestSignIn, so a test can prove that the stored callback is the very one it
// passed in.
int signInRequests = 0;
void RequestSignIn() { ++signInRequests; }

// A snapshot of one completion callback: whether it ran, whether it ran on the application's main
// thread, what isSigningIn held inside it, and the arguments it received. Each default differs
// from the value the tests expect, so a snapshot that was never filled fails its checks.
struct Completion {
    bool called = false;
    bool onMainThread = false;
    bool signingInInside = true;
    VbaBool success = 1;
    int32_t result = -2;
};
Completion silent;
Completion interactive;

void SilentDone(VbaBool success)
{
    // A silent completion carries no result code, so 0 fills that slot.
    silent = {true, QThread::currentThread() == QCoreApplication::instance()->thread(), UserLicense::isSigningIn.load(), success, 0};
}

void InteractiveDone(VbaBool success, int32_t result)
{
    interactive = {true, QThread::currentThread() == QCoreApplication::instance()->thread(), UserLicense::isSigningIn.load(), success, result};
}

} // namespace

TEST(Road, SetLoginStoresTheRequestOnALaterPass)
{
    ASSERT_EQ(setLogin(nullptr), -1);
    ASSERT_EQ(setLogin(&RequestSignIn), 0);
    // setLogin has already returned 0, but the pointer is still null here; it becomes visible only
    // on a later pass of the event loop.
    EXPECT_EQ(AuthenticationManager::vbaSignInFunction.load(), nullptr);
    ASSERT_TRUE(PumpUntil([] { return AuthenticationManager::vbaSignInFunction.load() == &RequestSignIn; }));
    AuthenticationManager::vbaSignInFunction.load()();
    EXPECT_EQ(signInRequests, 1);
}

TEST(Road, TheSilentSignInIsUnderWayUntilItsCompletion)
{
    ResetSignIn();
    // Cleared first, so the later wait proves that the silent sign-in set the flag itself.
    UserLicense::isSigningIn = false;
    // A slow service keeps the sign-in under way long enough to see it.
    AuthTestEnvironment::Identity().setTokenDelay(std::chrono::milliseconds(300));
    ASSERT_EQ(AzureHelper::SignInInteractive(), AzureHelper::AzureSignInResult::Success);
    SettingsHelper::SetSetting(QStringLiteral("Email"), QString());
    UserLicense::SetCurrentUser(nullptr);

    silent = {};
    ASSERT_EQ(SignInSilent(&SilentDone), 0);
    // The flag must be seen while the slow token request is still in flight, and no current user
    // may be known yet.
    EXPECT_TRUE(PumpUntil([] { return UserLicense::isSigningIn.load(); }));
    EXPECT_EQ(UserLicense::CurrentUser(), nullptr);
    ASSERT_TRUE(PumpUntil([] { return silent.called; }));
    EXPECT_TRUE(silent.onMainThread);
    // The flag is already cleared when the completion runs, not afterwards.
    EXPECT_FALSE(silent.signingInInside);
    // -1 is the VBA value for true.
    EXPECT_EQ(silent.success, -1);
    EXPECT_FALSE(UserLicense::isSigningIn);
    ASSERT_NE(UserLicense::CurrentUser(), nullptr);
    EXPECT_EQ(UserLicense::CurrentUser()->Email, QStringLiteral("ada@example.com"));
}

TEST(Road, TheSignInResultArrivesOnTheMainThread)
{
    ResetSignIn();
    ASSERT_EQ(SignIn(nullptr), -1);
    interactive = {};
    ASSERT_EQ(SignIn(&InteractiveDone), 0);
    // The outcome comes through the event loop and never inside the SignIn call.
    EXPECT_FALSE(interactive.called) << "the export returns before the outcome";
    ASSERT_TRUE(PumpUntil([] { return interactive.called; }));
    EXPECT_TRUE(interactive.onMainThread);
    EXPECT_EQ(interactive.success, -1);
    EXPECT_EQ(interactive.result, 3);
    ASSERT_NE(UserLicense::CurrentUser(), nullptr);

    // Signed out: the search-bar command finds nobody and asks for a sign-in.
    EXPECT_EQ(SignOut(), 0);
    EXPECT_EQ(UserLicense::CurrentUser(), nullptr);

    // A cancelled page must still report on the main thread, with success 0, result 0 and nobody
    // signed in.
    AuthTestEnvironment::Identity().setOutcome(Outcome::Cancel);
    interactive = {};
    ASSERT_EQ(SignIn(&InteractiveDone), 0);
    ASSERT_TRUE(PumpUntil([] { return interactive.called; }));
    EXPECT_TRUE(interactive.onMainThread);
    EXPECT_EQ(interactive.success, 0);
    EXPECT_EQ(interactive.result, 0);
    EXPECT_EQ(UserLicense::CurrentUser(), nullptr);
}
