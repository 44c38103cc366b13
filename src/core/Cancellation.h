#pragma once

#include "core/UrlSession.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace zuvo {

// A cooperative cancellation shared by a task and the requests it waits for:
// cancel() sets the flag, aborts every request registered and wakes their
// waiters, which then see a transport failure.
class Cancellation {
public:
    void cancel();
    bool isCancelled() const { return cancelled.load(); }

    // Sends and waits for the answer or the cancellation. Call off the main
    // and network threads.
    UrlResponse send(const QNetworkRequest& request, const QByteArray& method, const QByteArray& body = {});

    // Adds an abort to run at cancel(); runs it at once when already cancelled.
    void onCancel(std::function<void()> abort);

private:
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::vector<std::function<void()>> aborts;
};

} // namespace zuvo
