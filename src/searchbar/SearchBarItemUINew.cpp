#include "searchbar/SearchBarItemUINew.h"

#include "core/Paths.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zuvo {

namespace {

constexpr int Padding = 5;
constexpr int PictureWidth = 15;
constexpr int TrailingPadding = 5;
constexpr qreal CornerRadius = 10;

QSize PictureSize(const QPixmap& picture)
{
    if (picture.isNull() || picture.width() <= 0)
        return {};
    return QSize(PictureWidth, qRound(PictureWidth * qreal(picture.height()) / picture.width()));
}

} // namespace

std::optional<QPointF> SearchBarItemUINew::lastMouseLocation;

SearchBarItemsModel::SearchBarItemsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void SearchBarItemsModel::setItems(const QList<RibbonItemRef>& items)
{
    beginResetModel();
    rows = items;
    endResetModel();
}

RibbonItemRef SearchBarItemsModel::item(int row) const
{
    return row >= 0 && row < rows.size() ? rows[row] : nullptr;
}

int SearchBarItemsModel::rowOf(const RibbonItemRef& item) const
{
    if (!item)
        return -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (*rows[i] == *item)
            return i;
    }
    return -1;
}

int SearchBarItemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QPixmap SearchBarItemsModel::picture(const QString& imgName) const
{
    const auto found = pictures.constFind(imgName);
    if (found != pictures.constEnd())
        return *found;
    QPixmap pixmap;
    // An image name is one file name of the picture folder, never a path.
    if (!imgName.isEmpty() && !imgName.contains(QLatin1Char('/')) && imgName != QLatin1String("..")
        && imgName != QLatin1String("."))
        pixmap.load(StaticHelper::UIResources() + QLatin1Char('/') + imgName + QStringLiteral(".png"));
    pictures.insert(imgName, pixmap);
    return pixmap;
}

QVariant SearchBarItemsModel::data(const QModelIndex& index, int role) const
{
    const RibbonItemRef row = item(index.row());
    if (!row || index.parent().isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->Name;
    case Qt::AccessibleTextRole:
        return row->Name;
    case Qt::AccessibleDescriptionRole:
        return row->UserReadableString;
    case Qt::DecorationRole: {
        const QPixmap pixmap = picture(row->ImgName);
        return pixmap.isNull() ? QVariant() : QVariant(pixmap);
    }
    default:
        return {};
    }
}

void SearchBarItemUINew::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;
    if (option.state & QStyle::State_Selected) {
        QColor gray(142, 142, 147);
        gray.setAlphaF(0.2f);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect), CornerRadius, CornerRadius);
        painter->fillPath(path, gray);
    }

    QRect content = rect.adjusted(Padding, Padding, -Padding, -Padding);
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    constexpr int Spacing = 8;
    if (!picture.isNull()) {
        const QSize size = PictureSize(picture);
        const QRect target(content.left(), content.top() + (content.height() - size.height()) / 2, size.width(),
                           size.height());
        painter->drawPixmap(target, picture);
        content.setLeft(target.right() + 1 + Spacing);
    }
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    const QString shortcut = index.data(Qt::AccessibleDescriptionRole).toString();
    const QRect shortcutRect = content.adjusted(0, 0, -TrailingPadding, 0);
    painter->drawText(shortcutRect, Qt::AlignRight | Qt::AlignVCenter, shortcut);
    const int shortcutWidth = option.fontMetrics.horizontalAdvance(shortcut) + TrailingPadding + Spacing;
    const QRect nameRect = content.adjusted(0, 0, -shortcutWidth, 0);
    const QString name = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                       nameRect.width());
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    painter->restore();
}

QSize SearchBarItemUINew::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    const int height = std::max(option.fontMetrics.height(), PictureSize(picture).height());
    return QSize(option.rect.width() > 0 ? option.rect.width() : 100, height + 2 * Padding);
}

bool SearchBarItemUINew::TakesHover(QPointF mouseLocation)
{
    if (!lastMouseLocation)
        lastMouseLocation = mouseLocation;
    if (*lastMouseLocation == mouseLocation)
        return false;
    lastMouseLocation = mouseLocation;
    return true;
}

SearchBarListView::SearchBarListView(QWidget* parent)
    : QListView(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSpacing(0);
    // The column of rows sits 10 points inside the list.
    setViewportMargins(10, 10, 10, 10);
}

void SearchBarListView::mouseMoveEvent(QMouseEvent* event)
{
    const int row = indexAt(event->position().toPoint()).row();
    if (row != enteredRow) {
        enteredRow = row;
        if (row >= 0)
            emit rowEntered(row, event->globalPosition());
    }
    QListView::mouseMoveEvent(event);
}

void SearchBarListView::leaveEvent(QEvent* event)
{
    enteredRow = -1;
    QListView::leaveEvent(event);
}

void SearchBarListView::reset()
{
    // New rows: the pointer has entered none of them yet.
    enteredRow = -1;
    QListView::reset();
}

} // namespace zuvo
