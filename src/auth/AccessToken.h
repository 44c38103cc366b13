#pragma once

#include "core/AuthenticationManager.h"

#include <QString>

class QNetworkRequest;
class QUrl;

namespace zuvo::AuthenticationManager {

// The bearer token and the request convention, owned by the auth library.
//
// The signed-in user's access token, refreshed first when it is missing or
// expires within TokenRefreshMargin; "" when nobody is signed in or no token
// can be had within TokenWaitLimit. One refresh runs at a time and every
// other caller waits for it; none needs the main thread.
QString GetAccessToken();
// Forgets the stored token; a refresh still running cannot store its result
// afterwards.
void ResetToken();
// Never assigned: the picture loader's second attempt sends it.
QString AzureAccessToken();
// True when a bearer token may go to that address: https with the back end's
// own scheme, host and port (in a Development build also plain http to a
// loopback back end). Never the template search server's address or one
// taken from a reply.
bool SendsBearerTo(const QUrl& url);
// Adds "Authorization: Bearer <token>" when SendsBearerTo allows it, and
// then lets the request follow redirects only within its own scheme, host
// and port (none, when it already asks for none).
void AuthorizeRequest(QNetworkRequest& request);

inline constexpr int TokenRefreshMarginSeconds = 120;
inline constexpr int TokenWaitLimitMs = 70000;

} // namespace zuvo::AuthenticationManager
