#include "core/UrlSession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QSemaphore>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zuvo {

// The manager is made and destroyed on the thread whose event loop drives it.
class NetworkThread : public QThread {
public:
    QNetworkAccessManager* manager = nullptr;
    QSemaphore ready;

protected:
    void run() override
    {
        manager = new QNetworkAccessManager();
        ready.release();
        exec();
        delete manager;
        manager = nullptr;
    }
};

struct UrlSession::Impl {
    NetworkThread thread;
    // Guards `closed` and every hand-over of a request to the thread, so that
    // no request is posted to a thread that has stopped.
    std::mutex mutex;
    bool closed = false;

    // Runs post on the network thread; false once the session has closed.
    template <class Post>
    bool submit(Post&& post)
    {
        std::lock_guard lock(mutex);
        if (closed)
            return false;
        std::forward<Post>(post)(thread.manager);
        return true;
    }
};

namespace {

std::mutex sessionMutex;
UrlSession* sessionInstance = nullptr;

UrlResponse ClosedResponse()
{
    UrlResponse response;
    response.error = QNetworkReply::OperationCanceledError;
    response.errorString = QStringLiteral("The network session has closed");
    return response;
}

// Where a request's total time-out travels with it.
constexpr auto TotalTimeoutAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 71);

// The rules every request is sent with.
void Prepare(QNetworkRequest& request)
{
    if (request.transferTimeout() == 0)
        request.setTransferTimeout(UrlSession::DefaultTimeoutMs);
    if (request.hasRawHeader("Authorization")) {
        const auto policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
        if (!policy.isValid() || policy.toInt() != QNetworkRequest::ManualRedirectPolicy)
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    }
}

// Aborts the reply once its request's total time-out has passed; the flag
// tells the completion why it ended.
std::shared_ptr<bool> ArmTotalTimeout(QNetworkReply* reply, const QNetworkRequest& request)
{
    auto expired = std::make_shared<bool>(false);
    const qint64 limit = request.attribute(TotalTimeoutAttribute).toLongLong();
    if (limit > 0) {
        QTimer::singleShot(std::chrono::milliseconds(limit), reply, [reply, expired] {
            if (reply->isFinished())
                return;
            *expired = true;
            reply->abort();
        });
    }
    return expired;
}

UrlResponse ResponseOf(QNetworkReply* reply, bool expired)
{
    UrlResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.statusCode = status.isValid() ? status.toInt() : 0;
    response.body = reply->readAll();
    response.error = reply->error();
    response.errorString = reply->errorString();
    response.headers = reply->rawHeaderPairs();
    if (expired) {
        response.error = QNetworkReply::TimeoutError;
        response.errorString = QStringLiteral("The request did not finish in time");
    }
    return response;
}

} // namespace

UrlSession::UrlSession()
    : impl(new Impl)
{
    impl->thread.setObjectName(QStringLiteral("zuvo-network"));
    impl->thread.start();
    impl->thread.ready.acquire();
}

UrlSession::UrlSession(ClosedTag)
    : impl(new Impl)
{
    impl->closed = true;
}

UrlSession& UrlSession::shared()
{
    std::lock_guard lock(sessionMutex);
    if (sessionInstance == nullptr) {
        // Without an application object there is no lifetime to tie the
        // thread to (or it is already gone, during exit): requests fail at
        // once instead of starting a thread nothing would stop.
        if (QCoreApplication::instance() == nullptr || QCoreApplication::closingDown()) {
            static UrlSession* closedSession = new UrlSession(ClosedTag{});
            return *closedSession;
        }
        // Never deleted: callers on other threads may hold it while the
        // process ends.
        sessionInstance = new UrlSession();
        // The thread stops while Qt's globals are still alive, when the
        // application object goes; the session then stays closed, so that no
        // late caller (a log entry written during exit) starts a new thread
        // while the process is being torn down.
        qAddPostRoutine([] {
            Impl* state = sessionInstance->impl;
            {
                std::lock_guard closing(state->mutex);
                state->closed = true;
            }
            state->thread.quit();
            state->thread.wait();
        });
    }
    return *sessionInstance;
}

void UrlSession::dataTask(QNetworkRequest request, const QByteArray& method, const QByteArray& body,
                          Completion completion)
{
    Prepare(request);
    const bool submitted = impl->submit([&](QNetworkAccessManager* manager) {
        QMetaObject::invokeMethod(
            manager,
            [manager, request, method, body, completion] {
                QNetworkReply* reply = manager->sendCustomRequest(request, method, body);
                const auto expired = ArmTotalTimeout(reply, request);
                QObject::connect(reply, &QNetworkReply::finished, reply, [reply, expired, completion] {
                    const UrlResponse response = ResponseOf(reply, *expired);
                    reply->deleteLater();
                    if (completion)
                        completion(response);
                });
            },
            Qt::QueuedConnection);
    });
    if (!submitted && completion)
        completion(ClosedResponse());
}

void UrlSession::downloadTask(QNetworkRequest request, const QString& directory, DownloadCompletion completion)
{
    Prepare(request);
    const bool submitted = impl->submit([&](QNetworkAccessManager* manager) {
        QMetaObject::invokeMethod(
            manager,
            [manager, request, directory, completion] {
                auto file = std::make_shared<QTemporaryFile>(directory + QStringLiteral("/download.XXXXXX"));
                auto written = std::make_shared<bool>(file->open());
                QNetworkReply* reply = manager->get(request);
                const auto expired = ArmTotalTimeout(reply, request);
                QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file, written] {
                    const QByteArray chunk = reply->readAll();
                    if (*written && file->write(chunk) != chunk.size())
                        *written = false;
                });
                QObject::connect(reply, &QNetworkReply::finished, reply, [reply, file, written, expired, completion] {
                    const QByteArray rest = reply->readAll();
                    if (*written && file->write(rest) != rest.size())
                        *written = false;
                    *written = *written && file->flush();
                    const UrlResponse response = ResponseOf(reply, *expired);
                    reply->deleteLater();
                    const QString path = *written ? file->fileName() : QString();
                    file->close();
                    if (completion)
                        completion(response, path);
                    // The temporary file goes with its object, unless the
                    // completion moved it.
                });
            },
            Qt::QueuedConnection);
    });
    if (!submitted && completion)
        completion(ClosedResponse(), QString());
}

void UrlSession::SetTotalTimeout(QNetworkRequest& request, std::chrono::milliseconds limit)
{
    // At least a millisecond: zero would mean no limit.
    request.setAttribute(TotalTimeoutAttribute, QVariant::fromValue<qint64>(std::max<qint64>(limit.count(), 1)));
}

UrlResponse UrlSession::send(QNetworkRequest request, const QByteArray& method, const QByteArray& body)
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    UrlResponse result;
    dataTask(std::move(request), method, body, [&](const UrlResponse& response) {
        std::lock_guard lock(mutex);
        result = response;
        finished = true;
        done.notify_one();
    });
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished; });
    return result;
}

} // namespace zuvo
