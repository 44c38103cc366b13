/*
 * Runs template searches against a Solr index and blocking calls to a bookmark service, and stores
 * thumbnails and presentations in one templates folder under the user data path. Search resets the
 * shared state (bumping the generation, re-creating the folder, clearing the documents), then
 * works on a pool thread: it queries Solr, publishes the documents only if no newer reset
 * happened, and fetches each thumbnail into the folder. On the main thread it reports -1, or 0
 * when it saw its cancellation. DownloadFile moves a finished body into place only under the
 * shared lock, and only while the caller's generation and folder epoch still match. Presentations
 * are found among the last search's documents by numeric id.
 */
#include "templates/InsertTemplateHelper.h"

#include "core/AuthenticationManager.h"
#include "core/Cancellation.h"
#include "core/Logger.h"
#include "core/MainThread.h"
#include "core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <condition_variable>
#include <nlohmann/json.hpp>

namespace zuvo {

namespace {

// Function names used as the location in log entries.
const QString GetResultFunction = QStringLiteral("getResult(searchString:onlineTemplates:)");
const QString DownloadFunction = QStringLiteral("DownloadPresentationAsync(docId:)");
const QString SearchFunction = QStringLiteral("getOnlineTemplatesResult(category:templates:)");
const QString PermissionFunction = QStringLiteral("getPermission(templates:)");
const QString CategoriesFunction = QStringLiteral("GetFileCategories(folderName:GetCategories:GetSavedSlidesSubFolders:)");

// The search state shared by the main thread, the search tasks and the
// network thread. One lock guards the reset count, the documents and every
// change of the folder, so a search superseded by a reset can neither store
// its documents nor rename a thumbnail into the new folder.
struct SharedState {
    std::mutex mutex;
    // Bumped by every ResetState. A search keeps its own copy and compares it before storing
    // documents or renaming a thumbnail.
    uint64_t generation = 0;
    // Bumped each time the folder is re-created, by ResetState and by DeleteOldData alike. A
    // download guarded by an epoch is superseded by either.
    uint64_t folderEpoch = 0;
    std::vector<ResponseObject::DocRef> docs;
    // When empty, AuthorizationFor sends "Bearer " with no token.
    InsertTemplateHelper::Authorization authorization;
};

SharedState& Shared()
{
    // A function-local static, created once on first use even across threads.
    static SharedState state;
    return state;
}

// The running search; main thread only.
std::shared_ptr<Cancellation>& LastTask()
{
    // One slot: each Search overwrites it, so only the newest search can be cancelled from here.
    static std::shared_ptr<Cancellation> task;
    return task;
}

// Removes and re-creates the folder; the caller holds the lock.
void RecreateFolderLocked()
{
    // Bumped first, so any download holding the old epoch sees the mismatch once it gets the lock.
    ++Shared().folderEpoch;
    const QString path = InsertTemplateHelper::TemplatesPath();
    // Removal and re-creation happen under the lock, so no guarded rename can land between them.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
}

QString HeaderText(const UrlResponse& response)
{
    QStringList fields;
    for (const auto& [name, value] : response.headers)
        fields.push_back(QString::fromLatin1(name) + QStringLiteral(" = ") + QString::fromLatin1(value));
    return fields.join(QStringLiteral("; "));
}

// The text form of a reply in log entries: address, status and header fields.
QString Describe(const QUrl& url, const UrlResponse& response)
{
    // With no HTTP status, the transport error text stands in for status and headers.
    if (!response.hasHttpStatus())
        return QStringLiteral("{ URL: ") + url.toString() + QStringLiteral(" } no HTTP reply: ") + response.errorString;
    return QStringLiteral("{ URL: ") + url.toString() + QStringLiteral(" } { Status Code: ")
           + QString::number(response.statusCode) + QStringLiteral(", Headers { ") + HeaderText(response)
           + QStringLiteral(" } }");
}

bool StatusSucceeded(const UrlResponse& response)
{
    // Only 2xx succeeds: 204 passes, 304 and 404 do not.
    return response.hasHttpStatus() && response.statusCode >= 200 && response.statusCode <= 299;
}

// A POST to the bookmark service with the bearer token.
QNetworkRequest BookmarkRequest(const QUrl& url, bool json)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(InsertTemplateHelper::RequestTimeoutMs);
    // The token comes from the installed Authorization callable for this URL.
    request.setRawHeader("Authorization", InsertTemplateHelper::AuthorizationFor(url));
    if (json)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    return request;
}

bool IsUtf8(const QByteArray& bytes)
{
    // Stateless decoding of the whole buffer; any invalid sequence sets hasError. An empty buffer
    // counts as UTF-8.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

// Paths and names

QString InsertTemplateHelper::TemplatesPath()
{
    // Computed once; a later change of UserDataPath is not seen.
    static const QString path = StaticHelper::UserDataPath() + QStringLiteral("/Templates");
    return path;
}

QString InsertTemplateHelper::EncodeQueryValue(const QString& word)
{
    static const char* const hex = "0123456789ABCDEF";
    const QByteArray bytes = word.toUtf8();
    QString encoded;
    encoded.reserve(bytes.size() * 3);
    auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                                || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += QLatin1Char(c);
        } else if (c == '%' && i + 2 < bytes.size() && isHex(bytes[i + 1]) && isHex(bytes[i + 2])) {
            encoded += QLatin1Char('%');
            encoded += QLatin1Char(bytes[i + 1]);
            encoded += QLatin1Char(bytes[i + 2]);
            i += 2;
        } else {
            // Cast to unsigned so bytes 0x80 to 0xFF index hex with 0 to 15 instead of a negative
            // shift result.
            const auto byte = static_cast<unsigned char>(c);
            encoded += QLatin1Char('%');
            encoded += QLatin1Char(hex[byte >> 4]);
            encoded += QLatin1Char(hex[byte & 0xF]);
        }
    }
    return encoded;
}

QString InsertTemplateHelper::LastPathSegment(const QUrl& url)
{
    // Splits the encoded path at its last '/', then decodes that segment, so "/a/My%20File.pptx"
    // gives "My File.pptx". A trailing '/' gives "", and a path with no '/' is taken whole (-1 + 1
    // = 0).
    const QString path = url.path(QUrl::FullyEncoded);
    const QString segment = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

QString InsertTemplateHelper::PathExtension(const QUrl& url)
{
    const QString segment = LastPathSegment(url);
    // The last dot counts: "a.tar.gz" gives "gz", and ".hidden" gives "hidden" with an empty stem.
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : segment.mid(dot + 1);
}

QString InsertTemplateHelper::NameWithoutExtension(const QUrl& url)
{
    const QString segment = LastPathSegment(url);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? segment : segment.left(dot);
}

std::optional<QString> InsertTemplateHelper::PlainFileName(const QString& stem, const QString& extension)
{
    // An empty extension still adds the dot: stem "42" with extension "" gives "42.".
    const QString name = stem + QLatin1Char('.') + extension;
    // Returns nullopt when the stem is "." or "..", or when the name holds '/', '\\' or NUL, so
    // the name cannot point outside the templates folder.
    if (stem == QLatin1String(".") || stem == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return std::nullopt;
    return name;
}

std::optional<QUrl> InsertTemplateHelper::ParseUrl(const QString& text)
{
    // StrictMode makes a malformed text invalid instead of letting it be repaired.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !UrlSession::IsFetchable(url))
        return std::nullopt;
    return url;
}

// Authorization and the pool

void InsertTemplateHelper::SetAuthorization(Authorization authorization)
{
    std::lock_guard lock(Shared().mutex);
    Shared().authorization = std::move(authorization);
}

QByteArray InsertTemplateHelper::AuthorizationFor(const QUrl& url)
{
    Authorization authorization;
    {
        std::lock_guard lock(Shared().mutex);
        // The callable is copied under the lock and called after the lock is released, so a slow
        // callback does not hold the shared lock.
        authorization = Shared().authorization;
    }
    return authorization ? authorization(url) : QByteArray("Bearer ");
}

QThreadPool& InsertTemplateHelper::pool()
{
    // Never deleted: tasks may still be waiting for the network while the
    // process ends.
    static QThreadPool* tasks = [] {
        auto* created = new QThreadPool;
        // At most 8 tasks run at once; more tasks wait in the pool's queue.
        created->setMaxThreadCount(8);
        created->setObjectName(QStringLiteral("zuvo-templates"));
        return created;
    }();
    return *tasks;
}

// The folder and the state

uint64_t InsertTemplateHelper::Generation()
{
    std::lock_guard lock(Shared().mutex);
    return Shared().generation;
}

uint64_t InsertTemplateHelper::FolderEpoch()
{
    std::lock_guard lock(Shared().mutex);
    return Shared().folderEpoch;
}

std::vector<ResponseObject::DocRef> InsertTemplateHelper::LastSearchedDocs()
{
    std::lock_guard lock(Shared().mutex);
    return Shared().docs;
}

void InsertTemplateHelper::Initialize()
{
    QDir().mkpath(TemplatesPath());
    ResetState();
}

void InsertTemplateHelper::ResetState()
{
    // Cancelled before the lock is taken. LastTask is main-thread only, so ResetState must run
    // there.
    if (auto& task = LastTask())
        task->cancel();
    std::lock_guard lock(Shared().mutex);
    ++Shared().generation;
    RecreateFolderLocked();
    // Clearing the documents makes DownloadPresentationAsync fail for ids from the earlier search.
    Shared().docs.clear();
}

void InsertTemplateHelper::DeleteOldData()
{
    std::lock_guard lock(Shared().mutex);
    // Unlike ResetState, the generation stays the same: documents are kept, and only downloads
    // that carry an epoch are superseded.
    RecreateFolderLocked();
}

UrlTask InsertTemplateHelper::DownloadFile(QNetworkRequest request, const QString& destination, qint64 bodyLimit,
                                           DownloadGuard guard,
                                           std::function<void(DownloadOutcome, const UrlResponse&)> done)
{
    // Caps the body at bodyLimit bytes for this request.
    UrlSession::SetBodyLimit(request, bodyLimit);
    // The body lands in a temporary file inside TemplatesPath, and the callback receives that
    // file's path.
    return UrlSession::shared().downloadTask(
        request, TemplatesPath(), [destination, guard, done](const UrlResponse& response, const QString& file) {
            // A body not moved into place is gone before the outcome is told:
            // whoever hears it may list the folder at once.
            const auto discard = [&file] {
                if (!file.isEmpty())
                    QFile::remove(file);
            };
            // Only a cancellation that came before any HTTP status counts as Cancelled.
            if (response.error == QNetworkReply::OperationCanceledError && !response.hasHttpStatus()) {
                discard();
                done(DownloadOutcome::Cancelled, response);
                return;
            }
            if (response.transportFailed() || response.error == QNetworkReply::UnknownContentError) {
                discard();
                done(DownloadOutcome::TransportFailed, response);
                return;
            }
            // Only exactly 200 is accepted here: a 204, which StatusSucceeded would pass, ends as
            // BadStatus.
            if (response.statusCode != 200) {
                discard();
                done(DownloadOutcome::BadStatus, response);
                return;
            }
            // An empty path means nothing was written, so there is nothing to discard.
            if (file.isEmpty()) {
                done(DownloadOutcome::NotWritten, response);
                return;
            }
            bool written = false;
            {
                std::lock_guard lock(Shared().mutex);
                // An absent guard field never supersedes, so the empty guard {} is checked against
                // nothing.
                if ((guard.generation && *guard.generation != Shared().generation)
                    || (guard.folderEpoch && *guard.folderEpoch != Shared().folderEpoch)) {
                    discard();
                    done(DownloadOutcome::Superseded, response);
                    return;
                }
                // The old destination is removed first because QFile::rename does not overwrite an
                // existing file.
                QFile::remove(destination);
                written = QFile::rename(file, destination);
            }
            if (!written)
                discard();
            done(written ? DownloadOutcome::Written : DownloadOutcome::NotWritten, response);
        });
}

// The search

std::optional<ResponseObject::Root> InsertTemplateHelper::getResult(const QString& searchString, bool,
                                                                    Cancellation* cancellation)
{
    // searchString goes after q= exactly as given. The result holds SearchRows rows sorted by id.
    const QString text = AuthenticationManager::SolrUrl() + QStringLiteral("/solr/zuvotemplates/select?rows=")
                         + QString::number(SearchRows) + QStringLiteral("&start=0&sort=id%20asc&q=") + searchString;
    const auto url = ParseUrl(text);
    if (!url) {
        Logger::Error(QStringLiteral("Url cannot be created"), false, GetResultFunction);
        return std::nullopt;
    }
    QNetworkRequest request(*url);
    request.setTransferTimeout(RequestTimeoutMs);
    request.setRawHeader("Authorization", AuthorizationFor(*url));
    const UrlResponse response =
        cancellation ? cancellation->send(request, "GET") : UrlSession::shared().send(request, "GET");
    // No status, or a 2xx that still carries a network error, returns nullopt without a log entry.
    if (!response.hasHttpStatus() || (StatusSucceeded(response) && response.error != QNetworkReply::NoError))
        return std::nullopt;
    if (!StatusSucceeded(response)) {
        Logger::Error(QStringLiteral("Solr Unsuccessful Status Code : ") + Describe(*url, response), false,
                      GetResultFunction);
        return std::nullopt;
    }
    auto decoded = ResponseObject::DecodeRoot(response.body);
    // Only the decoded value is returned; a decode error is not logged.
    return decoded.value;
}

namespace {

// Fetches every document's thumbnail at once and waits for all of them or
// for the cancellation.
void DownloadResults(const ResponseObject::Response& response, Cancellation& cancellation, uint64_t generation)
{
    // Shared ownership keeps the counter alive for callbacks that arrive after this function has
    // returned on cancellation.
    struct Pending {
        std::mutex mutex;
        std::condition_variable done;
        int running = 0;
    };
    auto pending = std::make_shared<Pending>();
    for (const auto& doc : response.docs) {
        // Documents without a first thumbnail URL or an id are skipped and not counted.
        if (doc->imgURL.isEmpty() || doc->imgURL.first().isEmpty() || doc->id.isEmpty())
            continue;
        const auto url = InsertTemplateHelper::ParseUrl(doc->imgURL.first());
        if (!url)
            continue;
        const auto name = InsertTemplateHelper::PlainFileName(doc->id, InsertTemplateHelper::PathExtension(*url));
        if (!name)
            continue;
        if (cancellation.isCancelled())
            break;
        {
            std::lock_guard lock(pending->mutex);
            // Counted before the download starts, so each callback's decrement always has a
            // matching increment.
            ++pending->running;
        }
        const UrlTask task = InsertTemplateHelper::DownloadFile(
            QNetworkRequest(*url), InsertTemplateHelper::TemplatesPath() + QLatin1Char('/') + *name,
            InsertTemplateHelper::MaxPictureBytes, {generation, std::nullopt},
            [pending](InsertTemplateHelper::DownloadOutcome, const UrlResponse&) {
                std::lock_guard lock(pending->mutex);
                --pending->running;
                pending->done.notify_all();
            });
        cancellation.onCancel([task, pending] {
            task.cancel();
            std::lock_guard lock(pending->mutex);
            // Notified under the lock, so the waiter cannot miss the wake-up between testing its
            // predicate and sleeping.
            pending->done.notify_all();
        });
    }
    std::unique_lock lock(pending->mutex);
    // Returns when every counted download has reported, or at once on cancellation; late callbacks
    // still reach the shared Pending.
    pending->done.wait(lock, [&] { return pending->running == 0 || cancellation.isCancelled(); });
}

// The search task's body: false only when it saw the cancellation.
bool SearchAsync(const QString& searchWord, Cancellation& cancellation, uint64_t generation)
{
    if (cancellation.isCancelled())
        return false;
    const auto root = InsertTemplateHelper::getResult(searchWord, false, &cancellation);
    // A failed query or an empty result still counts as finished, so it reports -1.
    if (!root || root->response.docs.empty())
        return true;
    {
        std::lock_guard lock(Shared().mutex);
        // Documents are stored only if no reset happened since this search started.
        if (Shared().generation == generation)
            Shared().docs = root->response.docs;
    }
    if (cancellation.isCancelled())
        return false;
    DownloadResults(root->response, cancellation, generation);
    return !cancellation.isCancelled();
}

} // namespace

void InsertTemplateHelper::Search(const QString& searchWord, CompletedDelegate completedDelegate)
{
    ResetState();
    auto task = std::make_shared<Cancellation>();
    // Read after the reset on the same thread, so the value includes this search's own bump.
    const uint64_t generation = Generation();
    LastTask() = task;
    pool().start([task, generation, searchWord, completedDelegate] {
        const bool finished = SearchAsync(searchWord, *task, generation);
        StaticHelper::ForceInvokeOnMainThread(false, [completedDelegate, finished] {
            if (completedDelegate != nullptr)
                completedDelegate(finished ? -1 : 0);
        });
    });
}

// The presentation

bool InsertTemplateHelper::DownloadPresentationAsync(int64_t docId)
{
    // A copy taken under the lock, so the loop needs no lock.
    const auto docs = LastSearchedDocs();
    ResponseObject::DocRef found;
    for (const auto& doc : docs) {
        bool ok = false;
        const qlonglong number = doc->id.toLongLong(&ok, 10);
        // toLongLong ignores surrounding spaces, so the trimmed comparison is what rejects " 42".
        // Id "42" matches docId 42; "042" matches it too.
        if (ok && doc->id.trimmed() == doc->id && number == docId) {
            found = doc;
            break;
        }
    }
    if (!found || found->pptURL.isEmpty() || found->id.isEmpty())
        return false;
    const auto url = ParseUrl(found->pptURL);
    if (!url)
        return false;
    const auto name = PlainFileName(found->id, PathExtension(*url));
    if (!name)
        return false;
    const QString destination = TemplatesPath() + QLatin1Char('/') + *name;
    // An existing file counts as success without a download.
    if (QFileInfo::exists(destination))
        return true;

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    DownloadOutcome outcome = DownloadOutcome::NotWritten;
    UrlResponse reply;
    // The empty guard means this download is never superseded. The wait below keeps the locals
    // captured by reference alive until the callback has set done.
    DownloadFile(QNetworkRequest(*url), destination, MaxPresentationBytes, {},
                 [&](DownloadOutcome result, const UrlResponse& response) {
                     std::lock_guard lock(mutex);
                     outcome = result;
                     reply = response;
                     done = true;
                     finished.notify_all();
                 });
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
    switch (outcome) {
    case DownloadOutcome::Written:
        return true;
    case DownloadOutcome::TransportFailed:
    case DownloadOutcome::Cancelled:
        Logger::Error(reply.errorString, false, DownloadFunction);
        return false;
    case DownloadOutcome::NotWritten:
        Logger::Error(QStringLiteral("The file could not be written: ") + destination, false, DownloadFunction);
        return false;
    // BadStatus and Superseded return false without a log entry.
    default:
        return false;
    }
}

void InsertTemplateHelper::DownloadPresentation(int64_t docId, CompletedDelegate completedDelegate)
{
    // Run on the pool because DownloadPresentationAsync blocks until the download ends.
    pool().start([docId, completedDelegate] {
        const bool written = DownloadPresentationAsync(docId);
        StaticHelper::ForceInvokeOnMainThread(false, [completedDelegate, written] {
            if (completedDelegate != nullptr)
                completedDelegate(written ? -1 : 0);
        });
    });
}

// The bookmark service

std::optional<ResponseObject::BookmarksSearchResponse> InsertTemplateHelper::getOnlineTemplatesResult(
    const QString& category, bool templates)
{
    const QUrl url(AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/Bookmarks/Search"), QUrl::StrictMode);
    if (!url.isValid() || !UrlSession::IsFetchable(url)) {
        Logger::Error(QStringLiteral("Url cannot be created"), false, SearchFunction);
        return std::nullopt;
    }
    nlohmann::ordered_json body;
    body["term"] = category.toStdString();
    // limit and pageSize are both 200. searchtype follows templates: "Template" or "SavedSlides".
    body["limit_to_public_domain"] = 1;
    body["limit"] = 200;
    body["offset"] = 0;
    body["page"] = 1;
    body["searchtype"] = templates ? "Template" : "SavedSlides";
    body["templates"] = templates;
    body["pageSize"] = 200;
    body["searchText"] = "";
    body["mode"] = "";
    // Serialised with an indent of 2; ordered_json keeps the keys in insertion order.
    const QByteArray bytes = QByteArray::fromStdString(body.dump(2));
    const UrlResponse response = UrlSession::shared().send(BookmarkRequest(url, true), "POST", bytes);
    if (!response.hasHttpStatus() || (StatusSucceeded(response) && response.error != QNetworkReply::NoError))
        return std::nullopt;
    // Checked before the status, so an error body is also logged to templates.txt when it is valid
    // UTF-8.
    if (IsUtf8(response.body))
        Logger::logToTextFile(QStringLiteral("dataString: ") + QString::fromUtf8(response.body) + QStringLiteral("\n\n"),
                              QStringLiteral("templates.txt"));
    if (!StatusSucceeded(response)) {
        Logger::Error(QStringLiteral("Custom Templates Error Status Code : ") + Describe(url, response), false,
                      SearchFunction);
        return std::nullopt;
    }
    return ResponseObject::DecodeBookmarksSearch(response.body).value;
}

bool InsertTemplateHelper::getPermission(bool templates)
{
    const QString word = templates ? QStringLiteral("true") : QStringLiteral("false");
    const QUrl url(AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/Bookmarks/GetPermission?templates=") + word,
                   QUrl::StrictMode);
    if (!url.isValid() || !UrlSession::IsFetchable(url)) {
        Logger::Error(QStringLiteral("URL cannot be created"), false, PermissionFunction);
        return false;
    }
    // The body is the bare word "true" or "false", the same word as in the query, sent with no
    // JSON content type.
    const UrlResponse response = UrlSession::shared().send(BookmarkRequest(url, false), "POST", word.toUtf8());
    if (!response.hasHttpStatus() || (StatusSucceeded(response) && response.error != QNetworkReply::NoError)) {
        Logger::Error(QStringLiteral("Error: ") + response.errorString, false, PermissionFunction);
        return false;
    }
    if (!StatusSucceeded(response)) {
        Logger::Error(QStringLiteral("HTTP Status Code: ") + Describe(url, response), false, PermissionFunction);
        return false;
    }
    const auto decoded = ResponseObject::DecodeBookmarkPermission(response.body);
    if (!decoded) {
        Logger::Error(QStringLiteral("Error: ") + decoded.error, false, PermissionFunction);
        return false;
    }
    // Any failure above gives false, the same as a refused permission.
    return decoded.value->permission;
}

QStringList InsertTemplateHelper::GetFileCategories(const QString& folderName, bool GetCategories,
                                                    bool GetSavedSlidesSubFolders)
{
    const QUrl url(AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/Bookmarks/GetFileCategories"),
                   QUrl::StrictMode);
    if (!url.isValid() || !UrlSession::IsFetchable(url)) {
        Logger::Error(QStringLiteral("URL cannot be created"), false, CategoriesFunction);
        return {};
    }
    nlohmann::ordered_json body;
    body["GetCategories"] = GetCategories;
    body["FolderName"] = folderName.toStdString();
    body["GetSavedSlidesSubFolders"] = GetSavedSlidesSubFolders;
    const UrlResponse response =
        UrlSession::shared().send(BookmarkRequest(url, true), "POST", QByteArray::fromStdString(body.dump(2)));
    if (!response.hasHttpStatus() || (StatusSucceeded(response) && response.error != QNetworkReply::NoError)) {
        Logger::Error(QStringLiteral("Error: ") + response.errorString, false, CategoriesFunction);
        return {};
    }
    if (!StatusSucceeded(response)) {
        Logger::Error(QStringLiteral("HTTP Status Code: ") + Describe(url, response), false, CategoriesFunction);
        return {};
    }
    const auto decoded = ResponseObject::DecodeBookmarkFileCategories(response.body);
    if (!decoded) {
        Logger::Error(QStringLiteral("Error: ") + decoded.error, false, CategoriesFunction);
        return {};
    }
    // A reply without Categories gives an empty list, the same as a failure.
    return decoded.value->Categories.value_or(QStringList());
}

} // namespace zuvo
