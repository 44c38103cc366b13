// Sign-in, silent sign-in, sign-out and the macro code's sign-in request.
#include "core/AddinApplication.h"
#include "core/AuthenticationManager.h"
#include "auth/AzureHelper.h"
#include "bridge/ExportGuard.h"
#include "core/Logger.h"
#include "core/MainThread.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

// Starts interactive sign-in and returns 0 at once; a null completion gives -1. The result arrives
// later through completedDel on the main thread. Its first argument is -1 (VBA True) only for
// Success, and its second is the result code as an integer.
int32_t SignIn(ZuvoSignInCompletion completedDel)
{
    return GuardedExport("SignIn(completedDel:)", int32_t(-1), [&] {
        if (completedDel == nullptr)
            return int32_t(-1);
        AddinApplication::Ensure();
        Logger::Info(QStringLiteral("Login-Info: Starting the Signin flow"), QStringLiteral("SignIn(completedDel:)"));
        AzureHelper::RunTask([completedDel] {
            // This task has its own guard, with UnExpectedError as the fallback, so completedDel
            // is always called with some result.
            const auto result = GuardedExport("SignIn(completedDel:)", AzureHelper::AzureSignInResult::UnExpectedError,
                                              [] { return AzureHelper::SignInInteractive(); });
            StaticHelper::ForceInvokeOnMainThread(true, [completedDel, result] {
                completedDel(result == AzureHelper::AzureSignInResult::Success ? VbaBool(-1) : VbaBool(0),
                             static_cast<int32_t>(result));
            });
        });
        return int32_t(0);
    });
}

// Silent sign-in with the same deferred-callback pattern. isSigningIn stays true from the start of
// the task until the main thread delivers the outcome.
int32_t SignInSilent(ZuvoSilentSignInCompletion completedDel)
{
    return GuardedExport("SignInSilent(completedDel:)", int32_t(-1), [&] {
        if (completedDel == nullptr)
            return int32_t(-1);
        AddinApplication::Ensure();
        AzureHelper::RunTask([completedDel] {
            UserLicense::isSigningIn = true;
            const bool signedIn = GuardedExport("SignInSilent(completedDel:)", false, [] { return AzureHelper::SignInSilent(); });
            StaticHelper::ForceInvokeOnMainThread(true, [completedDel, signedIn] {
                // Cleared first: the macro code sees no sign-in under way from
                // inside its callback.
                UserLicense::isSigningIn = false;
                completedDel(signedIn ? VbaBool(-1) : VbaBool(0));
            });
        });
        return int32_t(0);
    });
}

int32_t SignOut(void)
{
    // Always answers 0, and the guard's fallback is 0 as well.
    return GuardedExport("SignOut()", int32_t(0), [] {
        AzureHelper::SignOut();
        return int32_t(0);
    });
}

// Stores the host's sign-in request function. The assignment is made on the main thread after the
// application is ensured.
int32_t setLogin(ZuvoSignInRequest vbaSignInFun)
{
    return GuardedExport("setLogin(vbaSignInFun:)", int32_t(-1), [&] {
        if (vbaSignInFun == nullptr)
            return int32_t(-1);
        AddinApplication::Ensure();
        StaticHelper::ForceInvokeOnMainThread(false, [vbaSignInFun] {
            AuthenticationManager::vbaSignInFunction = vbaSignInFun;
        });
        return int32_t(0);
    });
}

} // extern "C"
