/*
 * Exposes a FavFeaturesList to Qt views and turns clicks and keys on a row into check toggles. The
 * model reads each row straight from the list's items. It sends check changes to
 * FavFeaturesList::setChecked, which also updates the window's favourites. The delegate reads the
 * row's current check through the model, flips it and writes it back through setData, which emits
 * dataChanged for that single row.
 */
#include "settings/ui/FavFeaturesItemModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace zuvo {

FavFeaturesItemModel::FavFeaturesItemModel(std::unique_ptr<FavFeaturesList> list, QObject* parent)
    : QAbstractListModel(parent), rows(std::move(list))
{
}

int FavFeaturesItemModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has children.
    return parent.isValid() ? 0 : rows->size();
}

QVariant FavFeaturesItemModel::data(const QModelIndex& index, int role) const
{
    // A row past the list's end gives an empty variant instead of indexing out of range.
    if (!index.isValid() || index.row() >= rows->size())
        return {};
    const CheckboxListItem& item = rows->list()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return item.Label;
    case Qt::CheckStateRole:
        return item.isChecked ? Qt::Checked : Qt::Unchecked;
    // UserRole yields the command id rather than the label.
    case Qt::UserRole:
        return item.id;
    default:
        return {};
    }
}

bool FavFeaturesItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.row() >= rows->size())
        return false;
    // Any value but Qt::Checked, Qt::PartiallyChecked included, unchecks the row.
    rows->setChecked(index.row(), value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags FavFeaturesItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

bool CheckboxRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    // A row that is not checkable, or is disabled, passes the event on, so a disabled list never
    // toggles.
    if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    auto toggle = [&] {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Taken, so that the press selects the row without a second toggle.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
               option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint()) &&
               event->type() == QEvent::MouseButtonDblClick;
    // The toggle happens when the left button is released inside the row; a release outside it, as
    // after dragging away, does nothing.
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        return toggle();
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Space and Select toggle; other keys go on to the view, for example for navigation.
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        return toggle();
    }
    default:
        return false;
    }
}

} // namespace zuvo
