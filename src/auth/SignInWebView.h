#pragma once

#include "auth/PublicClientApplication.h"

namespace zuvo::identity {

// The sign-in page in a window of its own: a web view with a private
// profile (nothing of it outlives the window) that catches the redirect to
// the client's redirect address before it leaves the page.
class SignInWebView {
public:
    SignInWebView() = delete;

    static WebAuthenticator Authenticator();

    // The object name of the sign-in window, for finding it.
    static QString WindowObjectName() { return QStringLiteral("zuvoSignInWindow"); }
};

} // namespace zuvo::identity
