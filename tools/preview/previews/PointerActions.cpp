// Script actions on the rows of any list or tree of the previews' windows,
// found by the text they show (the first match, front window first, in the
// order the rows are shown):
//
//   double-click <row>               a double click in the middle of the row
//   double-click <row> on its name   ... in the middle of the row's text, as
//                                    the style sets it (after an icon)
//   open <row> / close <row>         a click on the row's disclosure arrow
//                                    (only when it is closed / open)
//   select <row>[, <row>...]         a click on the first, Command-clicks on
//                                    the others
//   drag <row> onto|before <row>     the first row's drag (its model's drag
//                                    data) carried over the second row and
//                                    dropped on its middle ("onto") or its
//                                    top edge ("before")
//   drop-text <text> onto <row>      plain text from outside dropped on the
//                                    middle of the row
//   ... onto <row> at <y>            either drop <y> points (a fraction
//                                    allowed) below the row's top instead
//
// A drag is delivered as the window system delivers one (enter, moves, drop
// or leave to the view's viewport): Qt's own drag loop needs a real pointer.
#include "Previews.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

struct RowAt {
    QPointer<QAbstractItemView> view;
    QPersistentModelIndex index;
};

QList<QWidget*> ShownWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && type != Qt::ToolTip && type != Qt::Popup)
            windows.append(widget);
    }
    std::stable_partition(windows.begin(), windows.end(), [](QWidget* w) { return w->isActiveWindow(); });
    return windows;
}

bool Hidden(const QAbstractItemView* view, const QModelIndex& index)
{
    if (auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->isRowHidden(index.row(), index.parent());
    return false;
}

// The first shown row with that text, in display order (a tree's open rows
// with their children). Iterative: an outline may be deep.
std::optional<QModelIndex> FindShownRow(const QAbstractItemView* view, const QString& text)
{
    const QAbstractItemModel* model = view->model();
    if (model == nullptr)
        return std::nullopt;
    const auto* tree = qobject_cast<const QTreeView*>(view);
    std::vector<QModelIndex> stack;
    for (int row = model->rowCount(view->rootIndex()) - 1; row >= 0; --row)
        stack.push_back(model->index(row, 0, view->rootIndex()));
    while (!stack.empty()) {
        const QModelIndex index = stack.back();
        stack.pop_back();
        if (Hidden(view, index))
            continue;
        if (index.data(Qt::DisplayRole).toString() == text)
            return index;
        if (tree != nullptr && tree->isExpanded(index)) {
            for (int row = model->rowCount(index) - 1; row >= 0; --row)
                stack.push_back(model->index(row, 0, index));
        }
    }
    return std::nullopt;
}

std::optional<RowAt> FindRow(const QString& text)
{
    for (QWidget* window : ShownWindows()) {
        for (auto* view : window->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible())
                continue;
            if (const auto index = FindShownRow(view, text))
                return RowAt{view, QPersistentModelIndex(*index)};
        }
    }
    return std::nullopt;
}

void PostMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // As the window system does, to the innermost widget there: a row's
    // rename field takes the clicks on it, not the list under it.
    QWidget* target = widget;
    QPoint local = at;
    if (QWidget* child = widget->childAt(at)) {
        target = child;
        local = child->mapFrom(widget, at);
    }
    QCoreApplication::postEvent(target, new QMouseEvent(type, local, widget->mapToGlobal(at), Qt::LeftButton, buttons,
                                                        modifiers));
}

// A posted press is not the window system's: Qt gives no focus for it. The
// widget clicked takes it (a rename field over its row), else the view.
void FocusAt(QAbstractItemView* view, QPoint at)
{
    QWidget* child = view->viewport()->childAt(at);
    if (child != nullptr && (child->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
        child->setFocus(Qt::MouseFocusReason);
    else
        view->setFocus(Qt::MouseFocusReason);
}

void PostClick(QAbstractItemView* view, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    FocusAt(view, at);
    PostMouse(view->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    PostMouse(view->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
}

QRect ShownRect(const RowAt& row)
{
    row.view->scrollTo(row.index);
    return row.view->visualRect(row.index);
}

// The point of a tree row's disclosure arrow: in the indentation just left
// of the row's own rectangle.
QPoint ArrowPoint(const QTreeView* tree, const QRect& rect)
{
    return QPoint(rect.left() - tree->indentation() / 2, rect.center().y());
}

bool OpenOrClose(const QString& text, bool open)
{
    const auto row = FindRow(text.trimmed());
    if (!row)
        return false;
    auto* tree = qobject_cast<QTreeView*>(row->view.data());
    if (tree == nullptr || !tree->model()->hasChildren(row->index))
        return false;
    if (tree->isExpanded(row->index) == open)
        return true;
    PostClick(tree, ArrowPoint(tree, ShownRect(*row)));
    return true;
}

// One drag, target side: the data enters the view at `from`, moves to `to`
// and is dropped there. Refused at the entry, it goes no further, as with a
// real pointer.
class DragDelivery {
public:
    explicit DragDelivery(std::unique_ptr<QMimeData> data) : data(std::move(data)) { }

    ~DragDelivery()
    {
        if (over)
            leave();
    }

    void moveTo(QAbstractItemView* view, QPoint at)
    {
        if (over != view) {
            if (over)
                leave();
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view->viewport(), &enter);
            if (!enter.isAccepted())
                return;
            over = view;
            accepted = true;
        }
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        accepted = move.isAccepted();
    }

    // A view that refuses the data sees no drop, as with a real pointer.
    void drop(QAbstractItemView* view, QPointF at)
    {
        moveTo(view, at.toPoint());
        if (over != view || !accepted)
            return;
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &drop);
        over = nullptr;
    }

private:
    void leave()
    {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(over->viewport(), &event);
        over = nullptr;
    }

    std::unique_ptr<QMimeData> data;
    QPointer<QAbstractItemView> over;
    bool accepted = false;
};

struct DropRequest {
    QString source;
    bool before = false;
    QString target;
    std::optional<double> y;
};

std::optional<DropRequest> ParseDrop(const QString& argument, bool allowBefore)
{
    static const QRegularExpression form(QStringLiteral("^(.+?) (onto|before) (.+)$"));
    const QRegularExpressionMatch match = form.match(argument.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const bool before = match.captured(2) == QLatin1String("before");
    if (before && !allowBefore)
        return std::nullopt;
    DropRequest drop{match.captured(1), before, match.captured(3), std::nullopt};
    static const QRegularExpression at(QStringLiteral("^(.+) at (-?[0-9]+(?:\\.[0-9]+)?)$"));
    if (const QRegularExpressionMatch where = at.match(drop.target); where.hasMatch() && !before) {
        drop.target = where.captured(1);
        drop.y = where.captured(2).toDouble();
    }
    return drop;
}

QPointF DropPoint(const QRect& rect, const DropRequest& drop)
{
    if (drop.y)
        return QPointF(rect.center().x(), rect.top() + *drop.y);
    return drop.before ? QPointF(rect.center().x(), rect.top()) : QPointF(rect.center());
}

// The middle of the text a row shows, where the view's style sets it: in
// from the left by the style's text margin, and after the row's icon.
QPoint NamePoint(const QAbstractItemView* view, const QModelIndex& index, const QRect& rect)
{
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    int left = rect.left() + margin;
    if (index.data(Qt::DecorationRole).isValid())
        left += view->iconSize().width() + 2 * margin;
    const int width = view->fontMetrics().horizontalAdvance(index.data().toString());
    return QPoint(std::min(left + width / 2, rect.right()), rect.center().y());
}

} // namespace

ZUVO_PREVIEW_ACTION("double-click")
{
    static const QRegularExpression onName(QStringLiteral("^(.+) on its name$"));
    const QRegularExpressionMatch named = onName.match(argument.trimmed());
    const auto row = FindRow(named.hasMatch() ? named.captured(1) : argument.trimmed());
    if (!row)
        return false;
    QAbstractItemView* view = row->view;
    const QRect rect = ShownRect(*row);
    const QPoint at = named.hasMatch() ? NamePoint(view, row->index, rect) : rect.center();
    FocusAt(view, at);
    // What the window system delivers for a double click.
    PostMouse(view->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::NoModifier);
    PostMouse(view->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::NoModifier);
    PostMouse(view->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::NoModifier);
    PostMouse(view->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::NoModifier);
    PostMouse(view->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::NoModifier);
    return true;
}

ZUVO_PREVIEW_ACTION("open")
{
    return OpenOrClose(argument, true);
}

ZUVO_PREVIEW_ACTION("close")
{
    return OpenOrClose(argument, false);
}

ZUVO_PREVIEW_ACTION("select")
{
    const QStringList names = argument.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return false;
    std::vector<RowAt> rows;
    for (const QString& name : names) {
        const auto row = FindRow(name.trimmed());
        if (!row)
            return false;
        rows.push_back(*row);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        PostClick(rows[i].view, ShownRect(rows[i]).center(), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    return true;
}

ZUVO_PREVIEW_ACTION("drag")
{
    const auto drop = ParseDrop(argument, true);
    if (!drop)
        return false;
    const auto source = FindRow(drop->source.trimmed());
    const auto target = FindRow(drop->target.trimmed());
    if (!source || !target)
        return false;
    std::unique_ptr<QMimeData> data(source->view->model()->mimeData({QModelIndex(source->index)}));
    if (!data)
        return false;
    // The pointer picks the row up where it is, then goes to the target.
    const QPoint from = ShownRect(*source).center();
    DragDelivery drag(std::move(data));
    drag.moveTo(source->view, from);
    drag.drop(target->view, DropPoint(ShownRect(*target), *drop));
    return true;
}

ZUVO_PREVIEW_ACTION("drop-text")
{
    const auto drop = ParseDrop(argument, false);
    if (!drop)
        return false;
    const auto target = FindRow(drop->target.trimmed());
    if (!target)
        return false;
    auto data = std::make_unique<QMimeData>();
    data->setText(drop->source);
    DragDelivery drag(std::move(data));
    drag.drop(target->view, DropPoint(ShownRect(*target), *drop));
    return true;
}
