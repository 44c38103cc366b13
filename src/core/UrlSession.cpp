#include "UrlSession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QSemaphore>
#include <QTemporaryFile>
#include <QThread>

#include <condition_variable>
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
};

namespace {

std::mutex sessionMutex;
UrlSession* sessionInstance = nullptr;

UrlResponse ResponseOf(QNetworkReply* reply)
{
    UrlResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.statusCode = status.isValid() ? status.toInt() : 0;
    response.body = reply->readAll();
    response.error = reply->error();
    response.errorString = reply->errorString();
    response.headers = reply->rawHeaderPairs();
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

UrlSession& UrlSession::shared()
{
    std::lock_guard lock(sessionMutex);
    if (sessionInstance == nullptr) {
        sessionInstance = new UrlSession();
        // Stop the thread while Qt's globals are still alive, when the
        // application object goes.
        qAddPostRoutine([] {
            std::lock_guard lock(sessionMutex);
            if (sessionInstance == nullptr)
                return;
            sessionInstance->impl->thread.quit();
            sessionInstance->impl->thread.wait();
            delete sessionInstance->impl;
            delete sessionInstance;
            sessionInstance = nullptr;
        });
    }
    return *sessionInstance;
}

void UrlSession::dataTask(QNetworkRequest request, const QByteArray& method, const QByteArray& body,
                          Completion completion)
{
    if (request.transferTimeout() == 0)
        request.setTransferTimeout(DefaultTimeoutMs);
    QNetworkAccessManager* manager = impl->thread.manager;
    QMetaObject::invokeMethod(
        manager,
        [manager, request, method, body, completion = std::move(completion)] {
            QNetworkReply* reply = manager->sendCustomRequest(request, method, body);
            QObject::connect(reply, &QNetworkReply::finished, reply, [reply, completion] {
                const UrlResponse response = ResponseOf(reply);
                reply->deleteLater();
                if (completion)
                    completion(response);
            });
        },
        Qt::QueuedConnection);
}

void UrlSession::downloadTask(QNetworkRequest request, const QString& directory, DownloadCompletion completion)
{
    if (request.transferTimeout() == 0)
        request.setTransferTimeout(DefaultTimeoutMs);
    QNetworkAccessManager* manager = impl->thread.manager;
    QMetaObject::invokeMethod(
        manager,
        [manager, request, directory, completion = std::move(completion)] {
            auto file = std::make_shared<QTemporaryFile>(directory + QStringLiteral("/download.XXXXXX"));
            auto written = std::make_shared<bool>(file->open());
            QNetworkReply* reply = manager->get(request);
            QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file, written] {
                const QByteArray chunk = reply->readAll();
                if (*written && file->write(chunk) != chunk.size())
                    *written = false;
            });
            QObject::connect(reply, &QNetworkReply::finished, reply, [reply, file, written, completion] {
                const QByteArray rest = reply->readAll();
                if (*written && file->write(rest) != rest.size())
                    *written = false;
                *written = *written && file->flush();
                const UrlResponse response = ResponseOf(reply);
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
