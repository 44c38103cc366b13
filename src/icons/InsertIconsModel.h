#pragma once

#include "icons/IconTag.h"
#include "icons/IconsItemModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

namespace zuvo {

class Cancellation;

// The host's insert handler: the SVG file's path, the icon tag and the
// clicked cell's position among the results; called on the main thread.
using IconInsertHandler = std::function<void(const QString& path, const QString& tag, int32_t position)>;

// The insert-icons window's state and its two operations, the search and
// the insertion, without a widget. Lives on the main thread; the network
// work runs on the icon pool and comes back as one posted step, which a
// closed model drops (an insertion's new file is then removed).
class InsertIconsModel : public QObject {
    Q_OBJECT
public:
    InsertIconsModel(IconInsertHandler inserthandler, QString searchText, QStringList categories, QString mode,
                     QObject* parent = nullptr);
    ~InsertIconsModel() override;

    static constexpr double imgSize = 50;

    // Runs the search with the field's trimmed text, or the picked category
    // when the field is blank; nothing but emptying the grid when both are.
    void searchClicked();
    // Downloads the cell's SVG and hands it to the host.
    void insertIcon(const IconsItemModel& item);
    // The suggestion: the field takes the word, then the search runs.
    void followSuggestion();
    // The window has closed: everything still running is dropped.
    void close();

    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    const QString& selection() const { return selection_; }
    void setSelection(const QString& category);
    const QStringList& categories() const { return categories_; }
    const QString& mode() const { return mode_; }
    const QString& initialSearchText() const { return initialSearchText_; }
    const QList<IconsItemModel>& items() const { return items_; }
    const QList<IconPair>& tuples() const { return tuples_; }
    bool isLoading() const { return isLoading_; }
    bool isInserting() const { return isInserting_; }
    const QString& didYouMean() const { return didYouMean_; }
    bool firstSearchMade() const { return firstSearchMade_; }
    bool isError() const { return isError_; }
    // The alert was dismissed.
    void clearError();
    // Controls react only while nothing runs.
    bool isBusy() const { return isLoading_ || isInserting_; }

    // The result area's text when a finished search found nothing: the
    // connection text while the last check found no connection, else
    // "No Results Found!"; "" in every other state. Never waits: the check
    // runs on the pool when the state is entered and every
    // ConnectivityRecheckMs while it lasts.
    QString resultText() const;
    bool showsResultText() const { return !isLoading_ && items_.isEmpty() && firstSearchMade_; }
    static constexpr int ConnectivityRecheckMs = 5000;
    // Checks run so far (for tests and the host's report).
    int connectivityChecks() const { return connectivityChecks_; }

    static QString NoResultsText() { return QStringLiteral("No Results Found!"); }
    static QString OfflineText() { return QStringLiteral("Please check your internet connection and try again."); }

signals:
    // Any state change; the window redraws.
    void changed();
    // The results were replaced (also emptied).
    void itemsChanged();

private:
    void setItems(QList<IconsItemModel> items);
    void updateResultTextState();
    void startConnectivityCheck();

    IconInsertHandler inserthandler_;
    QList<IconPair> tuples_;
    QString searchText_;
    QString mode_;
    QList<IconsItemModel> items_;
    bool isLoading_ = false;
    bool isInserting_ = false;
    QString didYouMean_;
    bool firstSearchMade_ = false;
    bool isError_ = false;
    QString initialSearchText_;
    QStringList categories_;
    QString selection_;

    bool closed_ = false;
    // Aborts the requests of every search and insertion still running when
    // the window goes.
    std::shared_ptr<Cancellation> work_;
    quint64 searchGeneration_ = 0;
    bool offline_ = false;
    bool checking_ = false;
    int connectivityChecks_ = 0;
    QTimer recheck_;
};

} // namespace zuvo
