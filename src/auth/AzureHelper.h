#pragma once

#include <atomic>

namespace zuvo {

// Sign-in with the identity service.
class AzureHelper {
public:
    AzureHelper() = delete;

    // True from start-up until the silent sign-in has completed; while it is
    // set, a shortcut that needs a signed-in user does not ask the macro code
    // to sign in. Read from any thread.
    static inline std::atomic<bool> isSigningIn{false};
};

} // namespace zuvo
