#pragma once

#include "commands/RibbonItem.h"

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QPixmap>
#include <QPointF>
#include <QStyledItemDelegate>

#include <optional>

namespace zuvo {

// The rows of the search bar: one per command shown, in order. A row shows
// the command's picture ("/UIResources/<image name>.png", none when the file
// does not load), its name and its shortcut text; a screen reader reads the
// shortcut as the row's description.
class SearchBarItemsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SearchBarItemsModel(QObject* parent = nullptr);

    void setItems(const QList<RibbonItemRef>& items);
    const QList<RibbonItemRef>& items() const { return rows; }
    RibbonItemRef item(int row) const;
    // The row of the command (by id), or -1.
    int rowOf(const RibbonItemRef& item) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The picture of an image name: loaded once per model, null when missing.
    QPixmap picture(const QString& imgName) const;

private:
    QList<RibbonItemRef> rows;
    mutable QHash<QString, QPixmap> pictures;
};

// How one row is drawn: the command's picture 15 points wide, its name, its
// shortcut text at the trailing edge, 5 points of padding around them, and
// behind them a rounded gray highlight when the row is the highlighted one
// (the selected row of the view).
class SearchBarItemUINew : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the pointer was when a row last took the highlight; its first
    // value is the pointer's location when first read. Shared by all rows for
    // the life of the process.
    static std::optional<QPointF> lastMouseLocation;
    // The rule for the pointer entering a row at mouseLocation: true (and the
    // location remembered) when the pointer really moved since a row last
    // took the highlight, so that rows sliding under a still pointer never
    // take it.
    static bool TakesHover(QPointF mouseLocation);
};

// The list of rows: it reports the pointer entering a row and leaves the
// keyboard focus to the search field.
class SearchBarListView : public QListView {
    Q_OBJECT
public:
    explicit SearchBarListView(QWidget* parent = nullptr);

signals:
    // The pointer entered the row, at that screen location.
    void rowEntered(int row, QPointF globalPosition);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void reset() override;

private:
    int enteredRow = -1;
};

} // namespace zuvo
