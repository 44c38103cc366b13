#pragma once

#include <QString>

namespace zuvo::StaticHelper {

// True as soon as one of the two connectivity test addresses answers with
// any status but 502; false once both failed. Blocks up to about 5 s.
bool InternetAvailable();
// True when the address answers the request with a 2xx status.
bool serviceAvailable(const QString& serviceLink, const QString& method);

// Time-out of each connectivity test request, in milliseconds.
inline constexpr int ConnectivityTimeoutMs = 5000;

} // namespace zuvo::StaticHelper
