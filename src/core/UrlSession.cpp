#include "core/UrlSession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSemaphore>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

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

    // Runs work on the network thread, unless the session has closed.
    void post(std::function<void()> work)
    {
        submit([&](QNetworkAccessManager* manager) { QMetaObject::invokeMethod(manager, std::move(work), Qt::QueuedConnection); });
    }
};

struct UrlTask::State {
    std::mutex mutex;
    bool cancelled = false;
    // Touched on the network thread only.
    QPointer<QNetworkReply> reply;
    UrlSession::Impl* session = nullptr;

    // Called on the network thread when the request ends; false when the
    // task was cancelled, and the completion must not run.
    bool finish()
    {
        std::lock_guard lock(mutex);
        return !cancelled;
    }
};

void UrlTask::cancel() const
{
    if (!state)
        return;
    {
        std::lock_guard lock(state->mutex);
        if (state->cancelled)
            return;
        state->cancelled = true;
    }
    if (state->session == nullptr)
        return;
    state->session->post([state = state] {
        if (state->reply && !state->reply->isFinished())
            state->reply->abort();
    });
}

bool UrlTask::isCancelled() const
{
    if (!state)
        return false;
    std::lock_guard lock(state->mutex);
    return state->cancelled;
}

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

UrlResponse RefusedResponse()
{
    UrlResponse response;
    response.error = QNetworkReply::ProtocolUnknownError;
    response.errorString = QStringLiteral("Only http and https addresses are fetched");
    return response;
}

// Where a request's total time-out, body limit and redirect rule travel with it.
constexpr auto TotalTimeoutAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 71);
constexpr auto BodyLimitAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 72);
constexpr auto SameOriginAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 73);

// The rules every request is sent with. Redirects are checked by hand (see
// Arm): Qt's policies cannot limit the scheme.
void Prepare(QNetworkRequest& request)
{
    if (request.transferTimeout() == 0)
        request.setTransferTimeout(UrlSession::DefaultTimeoutMs);
    const auto policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    if (policy.isValid() && policy.toInt() == QNetworkRequest::ManualRedirectPolicy)
        return;
    const bool sameOrigin = request.hasRawHeader("Authorization")
                            || (policy.isValid() && policy.toInt() == QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(SameOriginAttribute, sameOrigin);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
}

bool SameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

// Why a reply was ended early, for its completion.
struct Ending {
    bool expired = false;
    bool tooLarge = false;
    bool redirectRefused = false;
};

// Arms the request's total time-out, body limit and redirect checks on its
// reply.
std::shared_ptr<Ending> Arm(QNetworkReply* reply, const QNetworkRequest& request)
{
    auto ending = std::make_shared<Ending>();
    const qint64 limit = request.attribute(TotalTimeoutAttribute).toLongLong();
    if (limit > 0) {
        QTimer::singleShot(std::chrono::milliseconds(limit), reply, [reply, ending] {
            if (reply->isFinished())
                return;
            ending->expired = true;
            reply->abort();
        });
    }
    const qint64 bodyLimit = request.attribute(BodyLimitAttribute).toLongLong();
    if (bodyLimit > 0) {
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, ending, bodyLimit] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > bodyLimit && !reply->isFinished()) {
                ending->tooLarge = true;
                reply->abort();
            }
        });
    }
    const bool sameOrigin = request.attribute(SameOriginAttribute).toBool();
    // The address the reply has reached so far: reply->url() already holds
    // the target when the redirect is announced.
    auto current = std::make_shared<QUrl>(request.url());
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, ending, sameOrigin, current](const QUrl& target) {
        const QUrl from = *current;
        const bool allowed = UrlSession::IsFetchable(target)
                             && !(from.scheme() == QLatin1String("https") && target.scheme() == QLatin1String("http"))
                             && (!sameOrigin || SameOrigin(from, target));
        if (allowed) {
            *current = target;
            emit reply->redirectAllowed();
        } else {
            ending->redirectRefused = true;
            reply->abort();
        }
    });
    return ending;
}

// True when a body of that many bytes breaks the request's limit.
bool OverLimit(const QNetworkRequest& request, qint64 bytes)
{
    const qint64 bodyLimit = request.attribute(BodyLimitAttribute).toLongLong();
    return bodyLimit > 0 && bytes > bodyLimit;
}

// True when the reply declared a plain body longer than what came: the peer
// dropped the connection part-way, which Qt does not always report.
bool CutShort(QNetworkReply* reply, qint64 received)
{
    if (reply->operation() == QNetworkAccessManager::HeadOperation)
        return false;
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return false;
    bool known = false;
    const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known && received < declared;
}

// streamed: the bytes already taken from a reply whose body went to a file.
UrlResponse ResponseOf(QNetworkReply* reply, const Ending& ending, std::optional<qint64> streamed = std::nullopt)
{
    UrlResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.statusCode = status.isValid() ? status.toInt() : 0;
    response.body = reply->readAll();
    response.error = reply->error();
    response.errorString = reply->errorString();
    response.headers = reply->rawHeaderPairs();
    if (response.error == QNetworkReply::NoError && !ending.expired && !ending.tooLarge
        && CutShort(reply, streamed.value_or(response.body.size()))) {
        response.error = QNetworkReply::RemoteHostClosedError;
        response.errorString = QStringLiteral("The connection closed before the whole body arrived");
    }
    if (ending.expired) {
        response.error = QNetworkReply::TimeoutError;
        response.errorString = QStringLiteral("The request did not finish in time");
    } else if (ending.tooLarge) {
        response.body.clear();
        response.error = QNetworkReply::UnknownContentError;
        response.errorString = QStringLiteral("The response body is too large");
    } else if (ending.redirectRefused) {
        response.error = QNetworkReply::InsecureRedirectError;
        response.errorString = QStringLiteral("The redirect was not followed");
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

UrlTask UrlSession::dataTask(QNetworkRequest request, const QByteArray& method, const QByteArray& body,
                             Completion completion)
{
    auto state = std::make_shared<UrlTask::State>();
    state->session = impl;
    if (!IsFetchable(request.url())) {
        if (completion)
            completion(RefusedResponse());
        return UrlTask(state);
    }
    Prepare(request);
    const bool submitted = impl->submit([&](QNetworkAccessManager* manager) {
        QMetaObject::invokeMethod(
            manager,
            [manager, request, method, body, completion, state] {
                if (!state->finish())
                    return;
                QNetworkReply* reply = manager->sendCustomRequest(request, method, body);
                state->reply = reply;
                const auto ending = Arm(reply, request);
                QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, request, ending] {
                    if (OverLimit(request, reply->bytesAvailable()) && !reply->isFinished()) {
                        ending->tooLarge = true;
                        reply->abort();
                    }
                });
                QObject::connect(reply, &QNetworkReply::finished, reply, [reply, ending, completion, state] {
                    const UrlResponse response = ResponseOf(reply, *ending);
                    reply->deleteLater();
                    if (completion && state->finish())
                        completion(response);
                });
            },
            Qt::QueuedConnection);
    });
    if (!submitted && completion)
        completion(ClosedResponse());
    return UrlTask(state);
}

UrlTask UrlSession::downloadTask(QNetworkRequest request, const QString& directory, DownloadCompletion completion)
{
    auto state = std::make_shared<UrlTask::State>();
    state->session = impl;
    if (!IsFetchable(request.url())) {
        if (completion)
            completion(RefusedResponse(), QString());
        return UrlTask(state);
    }
    Prepare(request);
    const bool submitted = impl->submit([&](QNetworkAccessManager* manager) {
        QMetaObject::invokeMethod(
            manager,
            [manager, request, directory, completion, state] {
                if (!state->finish())
                    return;
                auto file = std::make_shared<QTemporaryFile>(directory + QStringLiteral("/download.XXXXXX"));
                auto written = std::make_shared<bool>(file->open());
                QNetworkReply* reply = manager->get(request);
                state->reply = reply;
                const auto ending = Arm(reply, request);
                auto total = std::make_shared<qint64>(0);
                auto take = [reply, file, written, total, ending, request] {
                    const QByteArray chunk = reply->readAll();
                    *total += chunk.size();
                    if (OverLimit(request, *total)) {
                        *written = false;
                        if (!ending->tooLarge && !reply->isFinished()) {
                            ending->tooLarge = true;
                            reply->abort();
                        }
                        return;
                    }
                    if (*written && file->write(chunk) != chunk.size())
                        *written = false;
                };
                QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
                QObject::connect(reply, &QNetworkReply::finished, reply, [reply, file, written, ending, completion, state, take, total] {
                    take();
                    const UrlResponse response = ResponseOf(reply, *ending, *total);
                    // A body cut off by the transport is no file.
                    *written = *written && !ending->tooLarge && !response.transportFailed() && file->flush();
                    reply->deleteLater();
                    const QString path = *written ? file->fileName() : QString();
                    file->close();
                    // A partial file goes before anyone hears of the end, not
                    // later with the reply.
                    if (path.isEmpty())
                        file->remove();
                    if (completion && state->finish())
                        completion(response, path);
                    // Nor does a file the completion left in place outlive it.
                    file->remove();
                });
            },
            Qt::QueuedConnection);
    });
    if (!submitted && completion)
        completion(ClosedResponse(), QString());
    return UrlTask(state);
}

void UrlSession::SetBodyLimit(QNetworkRequest& request, qint64 bytes)
{
    request.setAttribute(BodyLimitAttribute, QVariant::fromValue<qint64>(std::max<qint64>(bytes, 1)));
}

bool UrlSession::IsFetchable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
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
