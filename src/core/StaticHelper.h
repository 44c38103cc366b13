#pragma once

#include <QString>

#include <functional>

namespace zuvo {

// Process-wide services of the add-in; static members only.
class StaticHelper {
public:
    StaticHelper() = delete;

    // Start-up of the native half, run by the InitializeAddin export.
    static void InitializeAddin();

    // Runs block on the main thread. Without waiting it runs on a later pass
    // of the main loop, also inside a modal window's loop; blocks queued from
    // one thread run in order. With waiting, a caller on another thread blocks
    // until the block has run, and a caller on the main thread runs it at once.
    static void ForceInvokeOnMainThread(bool waitUntilDone, std::function<void()> block);
    static void ForceInvokeOnMainThread(std::function<void()> block) { ForceInvokeOnMainThread(false, std::move(block)); }

    // True as soon as one of the two connectivity test addresses answers with
    // any status but 502; false once both failed. Blocks up to about 5 s.
    static bool InternetAvailable();
    // True when the address answers the request with a 2xx status.
    static bool serviceAvailable(const QString& serviceLink, const QString& method);

    // Time-out of each connectivity test request, in milliseconds.
    static constexpr int ConnectivityTimeoutMs = 5000;
};

} // namespace zuvo
