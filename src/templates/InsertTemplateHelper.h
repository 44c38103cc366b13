#pragma once

#include "core/UrlSession.h"
#include "templates/ResponseObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zuvo {

class Cancellation;

// The template library's service: the windowless search of the template
// index with its thumbnails, the presentation download by template number,
// the templates folder, and the bookmark service's requests. Entry points
// are called on the main thread; the blocking work runs on pool().
class InsertTemplateHelper {
public:
    using CompletedDelegate = void (*)(int16_t);

    // The user data folder + "/Templates".
    static QString TemplatesPath();

    // Caps on what a download may receive.
    static constexpr qint64 MaxPictureBytes = 16LL * 1024 * 1024;
    static constexpr qint64 MaxPresentationBytes = 512LL * 1024 * 1024;
    static constexpr int RequestTimeoutMs = 60000;
    static constexpr int SearchRows = 30;

    static void Initialize();
    // Cancels the running search, empties the folder and forgets the documents.
    static void ResetState();
    // Empties the folder only.
    static void DeleteOldData();

    // The search request (blocking). searchString goes into the address as
    // given; a result that is not a well-formed http(s) address is refused.
    static std::optional<ResponseObject::Root> getResult(const QString& searchString, bool onlineTemplates,
                                                         Cancellation* cancellation = nullptr);
    // Starts a search; completedDelegate hears -1 when it finished (found or
    // not), 0 when cancelled, on a later pass of the main loop.
    static void Search(const QString& searchWord, CompletedDelegate completedDelegate);
    // Starts a presentation download; -1 when the file is there, else 0.
    static void DownloadPresentation(int64_t docId, CompletedDelegate completedDelegate);
    // The blocking parts, for tests and the tasks above.
    static bool DownloadPresentationAsync(int64_t docId);
    // The documents of the last search (a copy).
    static std::vector<ResponseObject::DocRef> LastSearchedDocs();

    // The bookmark service (blocking; never on the main thread).
    static std::optional<ResponseObject::BookmarksSearchResponse> getOnlineTemplatesResult(const QString& category,
                                                                                          bool templates);
    static bool getPermission(bool templates);
    static QStringList GetFileCategories(const QString& folderName, bool GetCategories, bool GetSavedSlidesSubFolders);

    // The value of "Authorization" for a request to url: "Bearer " and the
    // token where the token may go, "Bearer " alone elsewhere. Installed by
    // start-up (the bearer token lives in the sign-in library); without it,
    // "Bearer " alone.
    using Authorization = std::function<QByteArray(const QUrl&)>;
    static void SetAuthorization(Authorization authorization);
    static QByteArray AuthorizationFor(const QUrl& url);

    // The pool of the library's blocking work.
    static QThreadPool& pool();

    // The search word as a query value: unreserved characters and existing
    // "%XX" stay, everything else is percent-encoded as UTF-8.
    static QString EncodeQueryValue(const QString& word);
    // The last path segment of url, percent escapes decoded.
    static QString LastPathSegment(const QUrl& url);
    // The text after the last "." of the last path segment ("" without one).
    static QString PathExtension(const QUrl& url);
    // The last path segment without its extension.
    static QString NameWithoutExtension(const QUrl& url);
    // stem + "." + extension when that is a plain file name: no "/", "\" or
    // NUL, and a stem other than "." and ".."; else nothing.
    static std::optional<QString> PlainFileName(const QString& stem, const QString& extension);
    // A well-formed http(s) address from text, parsed without escaping.
    static std::optional<QUrl> ParseUrl(const QString& text);

    // Streams a GET of request into a temporary file in the templates folder
    // and, after a whole status-200 body, renames it to destination, unless
    // what guard names happened meanwhile (then nothing is kept). Calls done on the
    // network thread with the outcome; nothing else of the download remains.
    enum class DownloadOutcome { Written, Cancelled, TransportFailed, NotWritten, BadStatus, Superseded };
    // What must not have happened since the download started: a reset (the
    // search's generation) or any emptying of the folder (its epoch).
    struct DownloadGuard {
        std::optional<uint64_t> generation;
        std::optional<uint64_t> folderEpoch;
    };
    static UrlTask DownloadFile(QNetworkRequest request, const QString& destination, qint64 bodyLimit,
                                DownloadGuard guard, std::function<void(DownloadOutcome, const UrlResponse&)> done);
    // The reset count; a search keeps the one it started under.
    static uint64_t Generation();
    // The count of emptyings of the folder, resets included.
    static uint64_t FolderEpoch();
};

} // namespace zuvo
