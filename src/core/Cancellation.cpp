/*
 * Lets a cancel call abort the registered requests and wake the threads waiting on them. The flag
 * and the list of aborts share one mutex, so an abort added while cancel runs either joins the
 * list cancel takes or sees the flag and runs at once. send registers such an abort for its own
 * request, then blocks until either the response or the cancellation finishes the shared wait
 * record.
 */
#include "core/Cancellation.h"

#include <condition_variable>

namespace zuvo {

void Cancellation::cancel()
{
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard lock(mutex);
        // exchange makes every cancel after the first return here, so each abort runs once.
        if (cancelled.exchange(true))
            return;
        pending.swap(aborts);
    }
    // The aborts run after the lock is released, so an abort that calls onCancel does not block on
    // the mutex.
    for (auto& abort : pending)
        abort();
}

void Cancellation::onCancel(std::function<void()> abort)
{
    {
        std::lock_guard lock(mutex);
        if (!cancelled) {
            aborts.push_back(std::move(abort));
            return;
        }
    }
    abort();
}

UrlResponse Cancellation::send(const QNetworkRequest& request, const QByteArray& method, const QByteArray& body)
{
    struct Wait {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        UrlResponse response;
        void finish(UrlResponse answer)
        {
            std::lock_guard lock(mutex);
            // Whichever comes first, the response or the cancellation, sets the result; the later
            // one is ignored.
            if (finished)
                return;
            response = std::move(answer);
            finished = true;
            done.notify_all();
        }
    };
    // Shared, because the completion and the abort hold it and may run after send has returned.
    auto wait = std::make_shared<Wait>();
    UrlTask task = UrlSession::shared().dataTask(request, method, body,
                                                 [wait](const UrlResponse& response) { wait->finish(response); });
    onCancel([task, wait] {
        task.cancel();
        UrlResponse cancelledResponse;
        cancelledResponse.error = QNetworkReply::OperationCanceledError;
        cancelledResponse.errorString = QStringLiteral("cancelled");
        wait->finish(cancelledResponse);
    });
    std::unique_lock lock(wait->mutex);
    wait->done.wait(lock, [&] { return wait->finished; });
    return wait->response;
}

} // namespace zuvo
