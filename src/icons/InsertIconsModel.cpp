/*
 * Holds the insert-icons window's state on the main thread and runs its search, insertion and
 * connectivity check on the icon pool through IconsHelper::RunTask. Each task's result comes back
 * as one ForceInvokeOnMainThread step, which first checks a QPointer so that a destroyed model is
 * skipped. close() and the destructor cancel the shared work_, which aborts pending requests, and
 * closed_ then stops new searches and insertions and drops their returning steps. A search
 * generation counter lets only the latest search's reply change the state. Every state change
 * emits changed(), and replaced results also emit itemsChanged().
 */
#include "icons/InsertIconsModel.h"

#include "core/Cancellation.h"
#include "core/Connectivity.h"
#include "core/MainThread.h"
#include "icons/IconsHelper.h"

#include <QFile>

namespace zuvo {

// Initialisers run in the header's declaration order, and this code relies on it: searchText_
// copies searchText before initialSearchText_ moves it, and selection_ reads categories_ after it
// is filled, taking the first category or none for an empty list.
InsertIconsModel::InsertIconsModel(IconInsertHandler inserthandler, QString searchText, QStringList categories,
                                   QString mode, QObject* parent)
    : QObject(parent)
    , inserthandler_(std::move(inserthandler))
    , searchText_(searchText)
    , mode_(std::move(mode))
    , initialSearchText_(std::move(searchText))
    , categories_(std::move(categories))
    , selection_(categories_.isEmpty() ? QString() : categories_.front())
    , work_(std::make_shared<Cancellation>())
{
    // The timer repeats every ConnectivityRecheckMs, but only updateResultTextState starts it, and
    // only while the no-results text shows.
    recheck_.setInterval(ConnectivityRecheckMs);
    connect(&recheck_, &QTimer::timeout, this, &InsertIconsModel::startConnectivityCheck);
}

// Tasks still on the pool hold their own share of work_, so the Cancellation outlives the model
// that cancels it here.
InsertIconsModel::~InsertIconsModel()
{
    closed_ = true;
    work_->cancel();
}

// Unlike the destructor, this also stops the recheck timer, since the model may outlive its
// window; closed_ keeps later searches and insertions from starting.
void InsertIconsModel::close()
{
    closed_ = true;
    recheck_.stop();
    work_->cancel();
}

void InsertIconsModel::setSearchText(const QString& text)
{
    // An unchanged value emits nothing.
    if (text == searchText_)
        return;
    searchText_ = text;
    emit changed();
}

void InsertIconsModel::setSelection(const QString& category)
{
    if (category == selection_)
        return;
    selection_ = category;
    emit changed();
}

void InsertIconsModel::clearError()
{
    if (!isError_)
        return;
    isError_ = false;
    emit changed();
}

void InsertIconsModel::setItems(QList<IconsItemModel> items)
{
    items_ = std::move(items);
    emit itemsChanged();
}

void InsertIconsModel::searchClicked()
{
    if (closed_)
        return;
    // The grid empties first, even when there turns out to be nothing to search.
    setItems({});
    QString term = searchText_.trimmed();
    if (term.isEmpty()) {
        // Blank field and no category: only the result-text state is refreshed, no request is made
        // and isLoading_ stays false.
        if (selection_.isEmpty()) {
            updateResultTextState();
            emit changed();
            return;
        }
        term = selection_;
    }
    // The field shows the term actually searched: "  cat " becomes "cat", and a blank field
    // becomes the category name.
    searchText_ = term;
    isLoading_ = true;
    // Each search takes a new generation, and a reply from an older one is dropped. Setting
    // isLoading_ hides the result text, so updateResultTextState stops the recheck timer.
    const quint64 generation = ++searchGeneration_;
    updateResultTextState();
    emit changed();

    QPointer<InsertIconsModel> self(this);
    // The task captures copies of the term, the mode and work_, so it reads no model member off
    // the main thread.
    IconsHelper::RunTask([self, generation, term, mode = mode_, work = work_] {
        const IconSearchResponse reply = IconsHelper::GetIconsFromServerAsync(term, mode, work.get());
        QList<IconsItemModel> cells;
        cells.reserve(static_cast<qsizetype>(reply.Icons.size()));
        for (const IconResponse& icon : reply.Icons) {
            // Icons whose addresses fail Make are skipped, so the grid can hold fewer cells than
            // the reply has icons.
            if (auto cell = IconsItemModel::Make(icon.PngUrl, icon.SvgUrl))
                cells.push_back(std::move(*cell));
        }
        StaticHelper::ForceInvokeOnMainThread(
            [self, generation, suggestion = reply.SuggestedKeyword, cells = std::move(cells)]() mutable {
                // When a newer search is running, this reply is ignored and isLoading_ stays as
                // the newer search set it.
                if (self.isNull() || self->closed_ || generation != self->searchGeneration_)
                    return;
                self->didYouMean_ = suggestion;
                self->setItems(std::move(cells));
                self->isLoading_ = false;
                // From now on an empty result shows the result text instead of the empty page.
                self->firstSearchMade_ = true;
                self->updateResultTextState();
                emit self->changed();
            });
    });
}

void InsertIconsModel::followSuggestion()
{
    // The suggestion replaces the field text without emitting; searchClicked emits changed
    // afterwards.
    if (didYouMean_.isEmpty())
        return;
    searchText_ = didYouMean_;
    searchClicked();
}

void InsertIconsModel::insertIcon(const IconsItemModel& item)
{
    if (closed_)
        return;
    // isInserting_ makes isBusy true, which is what the view uses to disable its controls.
    isInserting_ = true;
    emit changed();

    QPointer<InsertIconsModel> self(this);
    IconsHelper::RunTask([self, item, work = work_] {
        const std::optional<QString> file = IconsHelper::DownloadIconAsync(item.SVG, work.get());
        // One step on the main thread: the hand-over, then the end state.
        StaticHelper::ForceInvokeOnMainThread([self, item, path = file.value_or(QString())] {
            if (self.isNull() || self->closed_) {
                // Nobody will insert it any more.
                if (!path.isEmpty())
                    QFile::remove(path);
                return;
            }
            // Only a downloaded path counts as success, even when no handler is set.
            bool failed = true;
            if (!path.isEmpty()) {
                // The pairs, the tag and the position are taken from the items as they stand when
                // the download ends, not when the cell was clicked.
                self->tuples_ = IconTag::PairsOf(self->items_);
                const QString tag = IconTag::Text(self->tuples_);
                const int position = IconTag::PositionOf(self->items_, item);
                if (self->inserthandler_)
                    self->inserthandler_(path, tag, position);
                failed = false;
            }
            // The handler may have closed the window.
            if (self.isNull())
                return;
            self->isInserting_ = false;
            // The view shows isError_ as an alert until clearError is called.
            if (failed)
                self->isError_ = true;
            emit self->changed();
        });
    });
}

QString InsertIconsModel::resultText() const
{
    if (!showsResultText())
        return QString();
    return offline_ ? OfflineText() : NoResultsText();
}

void InsertIconsModel::updateResultTextState()
{
    // Entering the no-results state runs one check at once and starts the repeating timer; leaving
    // it, or closing, stops the timer. An active timer is not restarted, so repeated calls keep
    // its schedule.
    if (showsResultText() && !closed_) {
        if (!recheck_.isActive()) {
            startConnectivityCheck();
            recheck_.start();
        }
    } else {
        recheck_.stop();
    }
}

void InsertIconsModel::startConnectivityCheck()
{
    // Only one check runs at a time: a timeout while a check is pending is skipped, and checking_
    // clears only when the answer comes back.
    if (checking_ || closed_)
        return;
    checking_ = true;
    // Counts checks started, not checks finished.
    ++connectivityChecks_;
    QPointer<InsertIconsModel> self(this);
    IconsHelper::RunTask([self] {
        const bool online = StaticHelper::InternetAvailable();
        StaticHelper::ForceInvokeOnMainThread([self, online] {
            if (self.isNull())
                return;
            self->checking_ = false;
            // An unchanged answer emits nothing, and a change redraws only while the result text
            // is on screen.
            if (self->offline_ == !online)
                return;
            self->offline_ = !online;
            if (self->showsResultText())
                emit self->changed();
        });
    });
}

} // namespace zuvo
