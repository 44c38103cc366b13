/*
 * Backs the insert-template window: it holds the chosen source and category, runs category
 * searches on the helper's pool and applies their results in one main-thread step, and downloads a
 * clicked tile's presentation into the templates folder before handing its path to the host's
 * handler. The counter searchToken is the state shared between steps: each search, source change
 * and close bumps it, and a search result is applied only while its captured token still matches.
 * A download is tied to its Download handle, whose mutex orders the worker's start of the request
 * against cancel(). The folder epoch captured at the click lets DownloadFile drop the file if the
 * folder was emptied in the meantime.
 */
#include "templates/InsertTemplateModel.h"

#include "core/AuthenticationManager.h"
#include "core/Logger.h"
#include "core/MainThread.h"
#include "templates/InsertTemplateHelper.h"

#include <QPointer>

namespace zuvo {

const QString InsertTemplateModel::ClickMe = QStringLiteral("Click Me");
const QString InsertTemplateModel::BuiltInSource = QStringLiteral("zuvo Templates");
const QString InsertTemplateModel::CustomSource = QStringLiteral("Custom Templates");

namespace {
const QString SelectionFunction = QStringLiteral("SelectionChanged()");
const QString BookmarkRoute = QStringLiteral("api/Bookmarks/DownloadBookmark");
} // namespace

std::optional<TemplateItemModel> TemplateItemModel::Make(const QString& pptx, const QString& jpg)
{
    const auto presentation = InsertTemplateHelper::ParseUrl(pptx);
    const auto picture = InsertTemplateHelper::ParseUrl(jpg);
    if (!presentation || !picture)
        return std::nullopt;
    return TemplateItemModel{InsertTemplateHelper::NameWithoutExtension(*presentation), *presentation, *picture};
}

bool TemplateItemModel::isAuthorisedRoute() const
{
    // This is a substring test on the fully encoded address, so the route matches wherever it
    // appears, query included.
    return PPTX.toString(QUrl::FullyEncoded).contains(BookmarkRoute);
}

std::optional<QString> TemplateItemModel::fileName() const
{
    QString extension = InsertTemplateHelper::PathExtension(PPTX);
    if (isAuthorisedRoute() && extension.isEmpty())
        extension = QStringLiteral("pptx");
    return InsertTemplateHelper::PlainFileName(Name, extension);
}

const QStringList& InsertTemplateModel::BuiltInCategories()
{
    // ClickMe is the placeholder pick that SelectionChanged ignores. The remaining entries are
    // sent as the ppt_type of the built-in search.
    static const QStringList categories{ClickMe,
                                        QStringLiteral("BulletsAndLists"),
                                        QStringLiteral("Central"),
                                        QStringLiteral("Chart"),
                                        QStringLiteral("Column"),
                                        QStringLiteral("Diagrams"),
                                        QStringLiteral("Framework"),
                                        QStringLiteral("Matrix"),
                                        QStringLiteral("OtherTypes"),
                                        QStringLiteral("Process"),
                                        QStringLiteral("Pyramid"),
                                        QStringLiteral("Quote"),
                                        QStringLiteral("Table"),
                                        QStringLiteral("TeamsAndCVs"),
                                        QStringLiteral("Timeline"),
                                        QStringLiteral("Venn")};
    return categories;
}

// Both picker lists start with the placeholder. The window opens on the built-in source with
// nothing searched.
InsertTemplateModel::InsertTemplateModel(bool hasPermission, const QStringList& categories, QObject* parent)
    : QObject(parent), hasPermission(hasPermission), onlineCategories(QStringList{ClickMe} + categories),
      SelectedItem(ClickMe), SelectedSource(BuiltInSource), PickerItems(BuiltInCategories())
{
}

void InsertTemplateModel::setSelectedItem(const QString& item)
{
    // Re-picking the current item starts no second search.
    if (item == SelectedItem)
        return;
    SelectedItem = item;
    SelectionChanged();
    emit changed();
}

void InsertTemplateModel::setSelectedSource(const QString& source)
{
    if (source == SelectedSource)
        return;
    SelectedSource = source;
    SourceChanged();
    emit changed();
}

void InsertTemplateModel::setInserting(bool inserting)
{
    if (inserting == IsInserting)
        return;
    IsInserting = inserting;
    emit changed();
}

// IsLoading clears only when the list really differs. No signal is sent here; callers emit changed
// themselves.
void InsertTemplateModel::setItems(std::vector<TemplateItemModel> items)
{
    if (items != Items)
        IsLoading = false;
    Items = std::move(items);
}

void InsertTemplateModel::SourceChanged()
{
    FirstSearchMade = false;
    // A search still running reports nothing now, and loading ends.
    ++searchToken;
    IsLoading = false;
    setItems({});
    // For an unknown source, the items and token are reset, but the picker, the online flag and
    // the selection stay as they were.
    if (SelectedSource == CustomSource) {
        PickerItems = onlineCategories;
        OnlineTemplates = true;
    } else if (SelectedSource == BuiltInSource) {
        PickerItems = BuiltInCategories();
        OnlineTemplates = false;
    } else {
        return;
    }
    // SelectionChanged returns at once for ClickMe, so a source change never starts a search.
    // setSelectedSource emits changed afterwards.
    if (SelectedItem != ClickMe) {
        SelectedItem = ClickMe;
        SelectionChanged();
    }
}

void InsertTemplateModel::SelectionChanged()
{
    if (SelectedItem == ClickMe)
        return;
    IsLoading = true;
    // Values are copied before the hop so the worker never reads the model. The new token makes
    // any earlier search's result stale.
    const uint64_t token = ++searchToken;
    const QString category = SelectedItem;
    const bool online = OnlineTemplates;
    QPointer<InsertTemplateModel> self(this);
    InsertTemplateHelper::pool().start([self, token, category, online] {
        std::vector<TemplateItemModel> found;
        bool nothing = false;
        if (!online) {
            // The category goes into the query raw, next to the already-encoded "%20" separators,
            // because getResult puts the text into the address as given.
            const QString query = QStringLiteral("ppt_type:") + category + QStringLiteral("%20AND%20slidetags:**");
            const auto reply = InsertTemplateHelper::getResult(query, false);
            if (!reply) {
                Logger::Error(QStringLiteral("Insert Templates UI: Error fetching results"), false, SelectionFunction);
                nothing = true;
            } else if (reply->response.docs.empty()) {
                nothing = true;
                Logger::Error(QStringLiteral("Insert Templates UI: no documents found in the response."), false,
                              SelectionFunction);
            } else {
                // Entries without a picture are skipped, and only the first picture is used. Make
                // silently drops entries whose addresses are not valid.
                for (const auto& doc : reply->response.docs) {
                    if (doc->imgURL.isEmpty())
                        continue;
                    if (auto item = TemplateItemModel::Make(doc->pptURL, doc->imgURL.first()))
                        found.push_back(std::move(*item));
                }
            }
        } else {
            const auto reply = InsertTemplateHelper::getOnlineTemplatesResult(category, true);
            if (!reply) {
                Logger::Error(QStringLiteral("Insert Templates UI: Error fetching online templates"), false,
                              SelectionFunction);
                nothing = true;
            } else {
                Logger::Info(QStringLiteral("Insert Templates UI: raw response from server: ")
                                 + QString::fromLatin1(ResponseObject::BookmarksSearchResponseTypeName),
                             SelectionFunction);
                Logger::Info(QStringLiteral("Insert Templates UI: bookmarks count: ")
                                 + QString::number(reply->Bookmarks.size()),
                             SelectionFunction);
                // An empty list marks nothing; the loop below then adds no items.
                if (reply->Bookmarks.empty()) {
                    Logger::Error(QStringLiteral("Insert Templates UI: bookmarks from server: 0"), false, SelectionFunction);
                    nothing = true;
                }
                for (const auto& bookmark : reply->Bookmarks) {
                    // Bookmark addresses are relative to the server API URL and are joined as
                    // plain text before parsing.
                    const QString base = AuthenticationManager::ServerApiUrl();
                    if (auto item = TemplateItemModel::Make(base + bookmark.PptUrl, base + bookmark.PngUrl))
                        found.push_back(std::move(*item));
                }
            }
        }
        // nothing is set only on a failed request or an empty response. If every entry was
        // dropped, the result is empty items with FirstSearchMade left false.
        StaticHelper::ForceInvokeOnMainThread(false, [self, token, found = std::move(found), nothing]() mutable {
            // Example: picking "Chart" sets token 1 and then "Venn" sets token 2, so Chart's late
            // result carries 1 ≠ 2 and is discarded.
            if (self.isNull() || self->closed || token != self->searchToken)
                return;
            self->setItems(std::move(found));
            self->IsLoading = false;
            self->FirstSearchMade = nothing;
            emit self->changed();
        });
    });
}

void InsertTemplateModel::Download::cancel()
{
    UrlTask running;
    {
        std::lock_guard lock(mutex);
        // exchange lets only the first cancel act. Reading task under the mutex means that either
        // the worker has not yet started and will see cancelled, or its task is already stored
        // here.
        if (cancelled.exchange(true))
            return;
        running = task;
    }
    // The task is cancelled outside the lock.
    running.cancel();
    // The completion will not come: the inserting state ends here.
    if (whenCancelled)
        StaticHelper::ForceInvokeOnMainThread(false, whenCancelled);
}

std::shared_ptr<InsertTemplateModel::Download> InsertTemplateModel::insert(const TemplateItemModel& item,
                                                                           TemplateInsertHandler handler)
{
    auto download = std::make_shared<Download>();
    QPointer<InsertTemplateModel> self(this);
    // One step on the main thread hands the outcome over; a cancelled or
    // closed window's download reports nothing.
    auto report = [self, download, handler](std::optional<QString> path) {
        StaticHelper::ForceInvokeOnMainThread(false, [self, download, handler, path] {
            if (self.isNull())
                return;
            // A cancelled or closed download only ends the inserting state; the handler is not
            // called.
            if (download->cancelled || self->closed) {
                self->setInserting(false);
                return;
            }
            if (path) {
                // On success the handler runs before inserting ends; on failure the state ends
                // first and then "a" with -1 is passed.
                if (handler != nullptr)
                    handler(reinterpret_cast<const char16_t*>(path->utf16()), static_cast<int32_t>(path->size()));
                self->setInserting(false);
            } else {
                self->setInserting(false);
                static const char16_t failure[] = u"a";
                if (handler != nullptr)
                    handler(failure, -1);
            }
        });
    };
    const auto name = item.fileName();
    // When the name is not a plain file name, the inserting state is never entered, and the
    // failure still arrives in a later main-thread step.
    if (!name) {
        report(std::nullopt);
        return download;
    }
    setInserting(true);
    download->whenCancelled = [self] {
        if (!self.isNull())
            self->setInserting(false);
    };
    // The epoch is taken at the click. Only emptying the folder stops the download, since no
    // generation is given, so a search reset alone does not.
    const uint64_t epoch = InsertTemplateHelper::FolderEpoch();
    const QString destination = InsertTemplateHelper::TemplatesPath() + QLatin1Char('/') + *name;
    const bool authorised = item.isAuthorisedRoute();
    const QUrl url = item.PPTX;
    const QString function = authorised ? QStringLiteral("downloadOnlinetemplates()") : QStringLiteral("ClickAction()");
    // The token may wait for a refresh: never on the main thread.
    InsertTemplateHelper::pool().start([download, url, authorised, destination, function, report, epoch] {
        // The mutex is held until task is stored, so cancel() waits for the request to start
        // rather than missing it.
        std::lock_guard lock(download->mutex);
        if (download->cancelled)
            return;
        QNetworkRequest request(url);
        // Only the authorised route gets the timeout and the token; other addresses are fetched
        // without an Authorization header.
        if (authorised) {
            request.setTransferTimeout(InsertTemplateHelper::RequestTimeoutMs);
            request.setRawHeader("Authorization", InsertTemplateHelper::AuthorizationFor(url));
        }
        download->task = InsertTemplateHelper::DownloadFile(
            request, destination, InsertTemplateHelper::MaxPresentationBytes, {std::nullopt, epoch},
            [destination, function, report](InsertTemplateHelper::DownloadOutcome outcome, const UrlResponse& response) {
                using Outcome = InsertTemplateHelper::DownloadOutcome;
                // Only transport and write failures are logged. Cancelled, BadStatus and
                // Superseded outcomes report failure silently.
                if (outcome == Outcome::TransportFailed)
                    Logger::Error(response.errorString, false, function);
                else if (outcome == Outcome::NotWritten)
                    Logger::Error(QStringLiteral("The file could not be written: ") + destination, false, function);
                report(outcome == Outcome::Written ? std::optional<QString>(destination) : std::nullopt);
            });
    });
    return download;
}

void InsertTemplateModel::close()
{
    // Pending downloads check closed when they report. Bumping the token drops a search that is
    // still in flight.
    closed = true;
    ++searchToken;
}

} // namespace zuvo
