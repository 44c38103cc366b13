#pragma once

#include "settings/FavFeaturesList.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <memory>

namespace zuvo {

// The rows of FavFeaturesList for a list view: the label as the text, the
// check as a check box. Checking through the view checks the list's row.
class FavFeaturesItemModel : public QAbstractListModel {
    Q_OBJECT
public:
    FavFeaturesItemModel(std::unique_ptr<FavFeaturesList> list, QObject* parent = nullptr);

    FavFeaturesList& list() const { return *rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::unique_ptr<FavFeaturesList> rows;
};

// A check box row: a click anywhere on it toggles it, as a click on a check
// box's title does.
class CheckboxRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace zuvo
