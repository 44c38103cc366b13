/*
 * Shows the outline in a tree view over OutlineRows, with rename fields kept as persistent
 * editors. The delegate reports a field's edits and Return to the rows model and never lets Qt
 * commit or close the field. syncFields opens and closes fields to match what the model says is
 * shown. OutlineList turns a pointer position into a drop place, either between rows or onto a
 * folder, highlights the folder under a drag, and drags only the pressed row. ContentView_Tree
 * keeps the selection as node ids so it survives rows being rebuilt.
 */
#include "outline/ui/ContentView_Tree.h"

#include "outline/ui/OutlineRows.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace zuvo {

namespace {

// Only Return commits; Escape neither commits nor closes.
class OutlineRenameField final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The field handles the key first, so Return still emits returnPressed; accepting it
        // afterwards keeps these keys from reaching the tree view behind the field.
        QLineEdit::keyPressEvent(event);
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            event->accept();
    }
};

// Draws the rows and makes their rename fields. A field is never committed
// by Qt's delegate rules (focus lost, Tab, Escape): only its own Return.
class OutlineRowDelegate final : public QStyledItemDelegate {
public:
    OutlineRowDelegate(OutlineRows& rows, QObject* parent) : QStyledItemDelegate(parent), rows(rows) { }

    QRect textRect(const QStyleOptionViewItem& base, const QModelIndex& index, const QWidget* widget) const
    {
        QStyleOptionViewItem option(base);
        initStyleOption(&option, index);
        // The options pass through this delegate's initStyleOption, so the rect follows how the
        // row is drawn, with or without its field.
        return widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    }

    QRect decorationRect(const QStyleOptionViewItem& base, const QModelIndex& index, const QWidget* widget) const
    {
        QStyleOptionViewItem option(base);
        initStyleOption(&option, index);
        return widget->style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, widget);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* field = new OutlineRenameField(parent);
        field->setPlaceholderText(QStringLiteral("Enter name"));
        // Drops over a field are the row's, as over its label.
        field->setAcceptDrops(false);
        // The field opens with the text the rows model hands out for it.
        field->setText(rows.fieldOpened(index));
        // The persistent index follows the row through moves, and the validity checks drop edits
        // for a row that is gone. The field is the connections' context, so they end with it.
        const QPersistentModelIndex at(index);
        OutlineRows* model = &rows;
        QObject::connect(field, &QLineEdit::textEdited, field, [model, at](const QString& text) {
            if (at.isValid())
                model->fieldEdited(at, text);
        });
        QObject::connect(field, &QLineEdit::returnPressed, field, [model, at, field] {
            if (at.isValid())
                model->commitField(at, field->text());
        });
        return field;
    }

    // The field keeps what the user typed, whatever the node does meanwhile.
    void setEditorData(QWidget*, const QModelIndex&) const override { }
    // Closing a field never writes to the model; a name changes only through commitField.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override { }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A folder's field takes its whole label; a document's, its name.
        const QRect area = rows.form(index) == OutlineRows::Form::folder ? option.rect : textRect(option, index, editor->parentWidget());
        // Inset by FieldInset on the left and right, at full row height.
        editor->setGeometry(area.adjusted(OutlineList::FieldInset, 0, -OutlineList::FieldInset, 0));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every row is tall enough for a field, so rows keep one height.
        static const int fieldHeight = OutlineRenameField().sizeHint().height();
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), fieldHeight));
        return size;
    }

protected:
    // Returning false without calling the base passes every key and focus event straight to the
    // field.
    bool eventFilter(QObject*, QEvent*) override { return false; }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The icon's place is kept also when no picture could be read.
        option->features |= QStyleOptionViewItem::HasDecoration;
        // Example: a row with no picture keeps an empty 16 by 16 space, so its name lines up with
        // its siblings' names.
        if (option->decorationSize.isEmpty())
            option->decorationSize = QSize(16, 16);
        if (!index.data(OutlineRows::FieldShownRole).toBool())
            return;
        // Under the field: no title; a folder's field replaces its icon too.
        option->text.clear();
        if (rows.form(index) == OutlineRows::Form::folder) {
            option->icon = QIcon();
            option->features &= ~QStyleOptionViewItem::HasDecoration;
        }
    }

private:
    OutlineRows& rows;
};

} // namespace

OutlineList::OutlineList(OutlineRows& rows, QWidget* parent) : QTreeView(parent), rows(rows)
{
    // The delegate is parented to the view, which deletes it.
    setModel(&rows);
    setItemDelegate(new OutlineRowDelegate(rows, this));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // No user action opens a field; fields appear only as persistent editors from syncFields.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Each expand and collapse is reported to the rows model.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { this->rows.setExpanded(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { this->rows.setExpanded(index, false); });
}

QRect OutlineList::nameRect(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return static_cast<OutlineRowDelegate*>(itemDelegate())->textRect(option, index, this);
}

QRect OutlineList::iconRect(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return static_cast<OutlineRowDelegate*>(itemDelegate())->decorationRect(option, index, this);
}

void OutlineList::mousePressEvent(QMouseEvent* event)
{
    // Recorded before the base handler, which may start a drag; dragData reads this value.
    pressed = indexAt(event->position().toPoint());
    QTreeView::mousePressEvent(event);
}

void OutlineList::focusField(const QModelIndex& index)
{
    // The caret in the double-clicked row's field, its name selected.
    if (auto* field = qobject_cast<QLineEdit*>(indexWidget(index))) {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
    }
}

void OutlineList::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QPersistentModelIndex index(indexAt(at));
    if (!index.isValid())
        return;
    // The disclosure arrow takes its own clicks.
    if (at.x() < visualRect(index).left()) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    // A double-click on a document's name opens that document's field. Elsewhere on a document, or
    // on a folder, it toggles the field of the folder itself or of the document's parent. A
    // top-level document has no parent folder, so that case does nothing.
    if (rows.form(index) == OutlineRows::Form::document && !rows.isFieldShown(index) && nameRect(index).contains(at)) {
        rows.toggleRunEditing(index);
        // focusField does nothing when the row has no field widget yet.
        focusField(index);
        return;
    }
    const QPersistentModelIndex folder(rows.form(index) == OutlineRows::Form::folder ? QModelIndex(index) : index.parent());
    if (!folder.isValid())
        return;
    rows.toggleFolderEditing(folder);
    focusField(folder);
}

QMimeData* OutlineList::dragData() const
{
    // The row the drag began on, whatever else is selected.
    const QModelIndex index = pressed.isValid() ? QModelIndex(pressed) : currentIndex();
    // Example: with rows A and B selected, pressing on B and dragging drags B alone. With no
    // pressed row the current row is used, and with neither nothing is dragged.
    return index.isValid() ? rows.mimeData({index}) : nullptr;
}

void OutlineList::startDrag(Qt::DropActions supportedActions)
{
    QMimeData* data = dragData();
    if (data == nullptr)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Move is the default action; the QDrag, parented to the view, takes the data.
    drag->exec(supportedActions, Qt::MoveAction);
}

OutlineList::DropPlace OutlineList::dropPlaceAt(QPoint point) const
{
    DropPlace place;
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) {
        // Over no row, the edge is the top-level row count.
        place.edge = rows.rowCount();
        return place;
    }
    const QRect rect = visualRect(index);
    const int y = point.y() - rect.top();
    const int height = rect.height();
    if (rows.form(index) == OutlineRows::Form::document) {
        place.run = index.parent();
        // Example: for a row 20 pixels high, y from 0 to 9 drops before the document and 10 to 19
        // after it.
        place.edge = y < height / 2 ? index.row() : index.row() + 1;
        return place;
    }
    // Example: a height of 20 gives a margin of 5. Then y below 5 is before the folder, 15 or more
    // is after it (or into it when open), and 5 to 14 is onto it. Short rows still get 2 pixels.
    const int margin = std::max(2, height / 4);
    if (y < margin) {
        place.run = index.parent();
        place.edge = index.row();
    } else if (y >= height - margin) {
        // Below an open folder's label is before its first row.
        if (isExpanded(index)) {
            place.run = index;
            place.edge = 0;
        } else {
            place.run = index.parent();
            place.edge = index.row() + 1;
        }
    } else {
        place.onFolder = true;
        place.folder = index;
    }
    return place;
}

void OutlineList::setTarget(const QModelIndex& folder)
{
    // Only a change of target clears the old folder's highlight and sets the new one.
    if (QModelIndex(targeted) == folder)
        return;
    if (targeted.isValid())
        rows.setTargeted(targeted, false);
    if (folder.isValid())
        rows.setTargeted(folder, true);
    targeted = folder;
}

void OutlineList::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is the first move: the same acceptance and target.
    dragMoveEvent(event);
}

void OutlineList::dragMoveEvent(QDragMoveEvent* event)
{
    // Payloads without text are refused before any folder is highlighted.
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const DropPlace place = dropPlaceAt(event->position().toPoint());
    // Between rows, no folder stays highlighted.
    setTarget(place.onFolder ? QModelIndex(place.folder) : QModelIndex());
}

void OutlineList::dragLeaveEvent(QDragLeaveEvent* event)
{
    setTarget(QModelIndex());
    event->accept();
}

void OutlineList::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // Outside text is copied: a move would have its source delete it.
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
    const QString text = event->mimeData()->text();
    const DropPlace place = dropPlaceAt(event->position().toPoint());
    if (place.onFolder) {
        setTarget(place.folder);
        // The folder stays targeted: only an enter or exit changes that.
        targeted = QPersistentModelIndex();
        // The dropped text goes to the rows model unparsed.
        rows.dropOnFolder(place.folder, text);
    } else {
        setTarget(QModelIndex());
        // The edge counts positions among the children of run.
        rows.dropBetween(place.run, place.edge, text);
    }
}

ContentView_Tree::ContentView_Tree(AppModel& appModel, QWidget* parent) : QWidget(parent), model(appModel)
{
    outlineRows = new OutlineRows(appModel, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    outlineList = new OutlineList(*outlineRows, this);
    layout->addWidget(outlineList);

    // Rows that go because their node moved leave the selection to the ids;
    // a row shown again for a selected id is selected again.
    connect(outlineRows, &OutlineRows::restructuring, this, [this] { ++restructuring; });
    connect(outlineRows, &OutlineRows::restructured, this, [this] { --restructuring; });
    connect(outlineList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // While rows are rebuilt or reselected, the id set stays as it is; at other times it is
        // rebuilt from the rows now selected.
        if (restructuring > 0)
            return;
        selection.clear();
        for (const QModelIndex& index : outlineList->selectionModel()->selectedRows())
            selection.insert(index.data(OutlineRows::NodeIdRole).toUuid());
    });
    const auto reselect = [this](const QModelIndex& parent, int first, int last) {
        // Not the user's choice: the ids stay as they are.
        ++restructuring;
        // Rebuilding the set during this loop would drop ids whose rows are not shown yet, such as
        // rows inside a closed folder.
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = outlineRows->index(row, 0, parent);
            if (selection.count(index.data(OutlineRows::NodeIdRole).toUuid()) > 0)
                outlineList->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        --restructuring;
    };
    connect(outlineRows, &QAbstractItemModel::rowsInserted, this, reselect);
    // A folder's rows are made when it first opens.
    connect(outlineList, &QTreeView::expanded, this,
            [this, reselect](const QModelIndex& folder) { reselect(folder, 0, outlineRows->rowCount(folder) - 1); });
    connect(outlineRows, &OutlineRows::fieldsChanged, this, &ContentView_Tree::syncFields);
}

void ContentView_Tree::syncFields(const QModelIndex& run)
{
    const int count = outlineRows->rowCount(run);
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = outlineRows->index(row, 0, run);
        const bool shown = outlineRows->isFieldShown(index);
        // Only rows whose state differs are touched, so an open field keeps its typed text.
        if (shown != outlineList->isPersistentEditorOpen(index)) {
            if (shown)
                outlineList->openPersistentEditor(index);
            else
                outlineList->closePersistentEditor(index);
        }
    }
}

AppModel* ContentView_Tree::MakeSample(QObject* parent)
{
    using Children = TreeNode::Children;
    using List = std::vector<TreeNode::Ptr>;
    // Levels are given by hand, because make links parents but computes no level.
    const auto leaf = [](const char* name, qint64 level) { return TreeNode::make(QString::fromUtf8(name), std::nullopt, level); };
    const TreeNode::Ptr fbook = TreeNode::make(QStringLiteral("FBook"),
                                               Children(List{leaf("Mostly harmless", 2), leaf("Re: Mostly harmless", 2)}));
    const TreeNode::Ptr friends = TreeNode::make(
        QStringLiteral("Friends"), Children(List{fbook, leaf("Birthday party", 1), leaf("Re: Birthday party", 1)}), 1);
    const TreeNode::Ptr work =
        TreeNode::make(QStringLiteral("Work"), Children(List{leaf("Next meeting", 2), leaf("Team building", 2)}), 1);
    const TreeNode::Ptr inbox = TreeNode::make(
        QStringLiteral("Inbox"), Children(List{friends, work, leaf("Holidays!", 1), leaf("Report needed", 1)}));
    const TreeNode::Ptr spam = TreeNode::make(
        QStringLiteral("Spam"), Children(List{leaf("[SPAM] Open now!", 1), leaf("[SPAM] Limited time offer", 1)}));
    // Trash gets an empty list, which differs from a leaf's absent one.
    const TreeNode::Ptr trash = TreeNode::make(QStringLiteral("Trash"), Children(List{}));
    // When a parent is given, the model is deleted along with it through QObject parenting.
    return new AppModel({inbox, spam, trash}, parent);
}

} // namespace zuvo
