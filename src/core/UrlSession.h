#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace zuvo {

struct UrlResponse {
    int statusCode = 0; // 0 when no HTTP response arrived
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    QList<QNetworkReply::RawHeaderPair> headers;

    bool hasHttpStatus() const { return statusCode > 0; }
    // No reply at all, or a reply whose body broke off (connection dropped,
    // time-out) after a status line that may have said 200.
    bool transportFailed() const { return !hasHttpStatus() || (successStatus() && error != QNetworkReply::NoError); }
    // A success status with its whole body.
    bool isSuccess() const { return successStatus() && error == QNetworkReply::NoError; }

private:
    bool successStatus() const { return statusCode >= 200 && statusCode <= 299; }
};

// The handle of a running request. cancel() aborts the transfer; once it has
// returned, the request's completion does not start (one already running
// finishes). Copies share the request; a default handle holds none.
class UrlTask {
public:
    UrlTask() = default;
    void cancel() const;
    bool isCancelled() const;
    bool valid() const { return state != nullptr; }

    struct State;
    explicit UrlTask(std::shared_ptr<State> state)
        : state(std::move(state))
    {
    }

private:
    std::shared_ptr<State> state;
};

// URL loading on a network thread of its own. Completions run on that thread,
// never on the main thread, so a main thread that waits for an answer does
// not block its delivery.
class UrlSession {
public:
    using Completion = std::function<void(const UrlResponse&)>;

    // The request time-out used when a request sets none, in milliseconds.
    // It bounds a silence, not the whole transfer.
    static constexpr int DefaultTimeoutMs = 60000;

    // Bounds the whole of a request, however the bytes arrive (a peer that
    // trickles them never trips the inactivity time-out). A request past it
    // is aborted and fails with TimeoutError, a transport failure.
    static void SetTotalTimeout(QNetworkRequest& request, std::chrono::milliseconds limit);

    // Caps the body a request may receive, in bytes. A body past it is
    // aborted and fails with UnknownContentError ("The response body is too
    // large"), and nothing of it is kept.
    static void SetBodyLimit(QNetworkRequest& request, qint64 bytes);

    // Only http and https are fetched, and a redirect is followed only to
    // http or https (never from https to http); any other address fails at
    // once with ProtocolUnknownError, with no transfer.
    static bool IsFetchable(const QUrl& url);

    static UrlSession& shared();

    UrlTask dataTask(QNetworkRequest request, const QByteArray& method, const QByteArray& body, Completion completion);

    // A GET whose body is streamed into a new file in directory (not into
    // the reply's body). The completion, on the network thread, receives the
    // file's path, or "" when it could not be written or the transfer broke
    // off (no partial file is left then); a file the completion has not
    // moved away is deleted once it returns.
    using DownloadCompletion = std::function<void(const UrlResponse&, const QString& file)>;
    UrlTask downloadTask(QNetworkRequest request, const QString& directory, DownloadCompletion completion);
    // A request carrying an "Authorization" header follows a redirect only
    // to its own scheme, host and port, so the credential never reaches
    // another origin; a request that asks for no redirects keeps that.
    //
    // Sends and waits for the answer. Must not be called on the network thread.
    UrlResponse send(QNetworkRequest request, const QByteArray& method, const QByteArray& body = {});

private:
    friend class UrlTask;
    struct ClosedTag {};
    UrlSession();
    explicit UrlSession(ClosedTag);
    struct Impl;
    Impl* impl;
};

} // namespace zuvo
