/*
 * Shows a tree of named nodes in a Qt tree view: TreeUIViewItemModel maps each node to its place,
 * TreeUIViewNameDelegate supplies rename fields, and TreeUIViewContent handles mouse, drag and
 * drop. The item model walks the top-level list once per change and caches each node's parent and
 * row in places, which index(), parent() and indexOf() all read. The node's own signals drive
 * updates: nameChanged refreshes one row, childrenChanged rebuilds the whole map. Rename fields
 * are persistent editors opened by double click, and only Return commits through the delegate's
 * committed signal. Drops hand the row's node and the pointer's height to
 * TreeUIViewModel::DragDropDelegate, which can replace the list through binding().
 */
#include "outline/ui/TreeUIView.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace zuvo {

namespace {

// Name of the dynamic property on each rename field that holds its row as a QPersistentModelIndex,
// so eventFilter can find the row from the field alone.
const char* const EditedRowProperty = "zuvoTreeRow";

} // namespace

// ---------------------------------------------------------------- item model

TreeUIViewItemModel::TreeUIViewItemModel(NodeList treeData, QObject* parent)
    : QAbstractItemModel(parent), list(std::move(treeData))
{
    // The map must exist before any index is made, since index(), parent() and data() all read
    // places.
    mapNodes();
}

// Rebuilds places from scratch, reconnecting each node's signals. Run it between begin/end reset
// or layout-change calls, because every cached row and parent changes here.
void TreeUIViewItemModel::mapNodes()
{
    // Drops the connections made by the previous walk, so a node that stays gets one pair of
    // connections, not a second copy.
    for (const auto& [node, place] : places)
        QObject::disconnect(node, nullptr, this, nullptr);
    places.clear();
    // Iterative: a deep chain must not exhaust the stack.
    std::vector<std::pair<const TreeUIViewNode*, const NodeList*>> pending{{nullptr, &list}};
    // The stack holds pairs of the holder node (nullptr for the top level) and the list it owns. A
    // whole list is placed before any of its children's lists are walked.
    while (!pending.empty()) {
        const auto [holder, nodes] = pending.back();
        pending.pop_back();
        for (int row = 0; row < static_cast<int>(nodes->size()); ++row) {
            const NodePtr& node = (*nodes)[static_cast<std::size_t>(row)];
            // A null entry is skipped, and a node met a second time keeps its first place, so each
            // node maps to one place only.
            if (!node || places.count(node.get()) > 0)
                continue;
            places[node.get()] = Place{holder, row, node};
            const TreeUIViewNode* raw = node.get();
            // The lambda captures the raw pointer and looks the index up when the signal arrives,
            // because the node's row can change after this walk.
            connect(raw, &TreeUIViewNode::nameChanged, this, [this, raw] {
                const QModelIndex at = indexOf(raw);
                emit dataChanged(at, at, {Qt::DisplayRole});
            });
            // A node's own list seldom changes here (no user action does it):
            // the rows are laid out anew.
            connect(raw, &TreeUIViewNode::childrenChanged, this, [this] {
                // Any change to a child list resets the whole model. Open groups are restored by
                // the view's keepGroupsOpen on modelReset.
                beginResetModel();
                mapNodes();
                endResetModel();
            });
            if (node->children())
                pending.emplace_back(raw, &*node->children());
        }
    }
}

// Sorting both copies compares the lists as multisets of node pointers. For example, [A, B]
// becoming [B, A] counts as the same nodes, while [A, B] becoming [A, C] does not.
void TreeUIViewItemModel::setTreeData(NodeList treeData)
{
    NodeList sortedOld = list;
    NodeList sortedNew = treeData;
    std::sort(sortedOld.begin(), sortedOld.end());
    std::sort(sortedNew.begin(), sortedNew.end());
    // Different nodes: a full reset, which discards persistent indexes, open editors included.
    if (sortedOld != sortedNew) {
        beginResetModel();
        list = std::move(treeData);
        mapNodes();
        endResetModel();
        return;
    }
    // Same nodes in a new order: a layout change, so persistent indexes (rename fields, the
    // pressed row) follow their nodes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    list = std::move(treeData);
    mapNodes();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after << indexOf(static_cast<const TreeUIViewNode*>(index.internalPointer()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

TreeUIViewModel::Binding TreeUIViewItemModel::binding()
{
    // The getter returns the live list by reference. The setter goes through setTreeData, so every
    // write picks a reset or a layout change.
    return {[this]() -> const NodeList& { return list; }, [this](NodeList value) { setTreeData(std::move(value)); }};
}

TreeUIViewItemModel::NodePtr TreeUIViewItemModel::nodeAt(const QModelIndex& index) const
{
    // An index from another model could carry an unrelated pointer, so it is refused before the
    // lookup.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const auto found = places.find(static_cast<const TreeUIViewNode*>(index.internalPointer()));
    return found == places.end() ? nullptr : found->second.node;
}

QModelIndex TreeUIViewItemModel::indexOf(const TreeUIViewNode* node) const
{
    const auto found = places.find(node);
    if (found == places.end())
        return {};
    // The internal pointer of every index is the node itself, which is the key into places.
    return createIndex(found->second.row, 0, const_cast<TreeUIViewNode*>(node));
}

bool TreeUIViewItemModel::isAlwaysOpen(const QModelIndex& index) const
{
    const auto found = places.find(static_cast<const TreeUIViewNode*>(index.internalPointer()));
    if (!index.isValid() || found == places.end())
        return false;
    // A null key never enters places, so the invalid index's null pointer is never found here.
    return found->second.parent == nullptr || found->second.node->children().has_value();
}

QModelIndex TreeUIViewItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const NodeList* nodes = &list;
    if (parent.isValid()) {
        const NodePtr holder = nodeAt(parent);
        if (!holder || !holder->children())
            return {};
        nodes = &*holder->children();
    }
    if (row >= static_cast<int>(nodes->size()))
        return {};
    // Rows past the end, negative rows and any column but 0 give the invalid index.
    return createIndex(row, 0, (*nodes)[static_cast<std::size_t>(row)].get());
}

QModelIndex TreeUIViewItemModel::parent(const QModelIndex& child) const
{
    const auto found = places.find(static_cast<const TreeUIViewNode*>(child.internalPointer()));
    // Top-level nodes have a null holder, so their parent is the invalid root index.
    if (!child.isValid() || found == places.end() || found->second.parent == nullptr)
        return {};
    return indexOf(found->second.parent);
}

int TreeUIViewItemModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(list.size());
    const NodePtr node = nodeAt(parent);
    // A node without a list has no rows, though hasChildren still reports true for it.
    return node && node->children() ? static_cast<int>(node->children()->size()) : 0;
}

int TreeUIViewItemModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool TreeUIViewItemModel::hasChildren(const QModelIndex& parent) const
{
    // Every group has a disclosure control, even with nothing inside.
    return parent.isValid() ? nodeAt(parent) != nullptr : !list.empty();
}

QVariant TreeUIViewItemModel::data(const QModelIndex& index, int role) const
{
    const NodePtr node = nodeAt(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return node->name();
    return {};
}

// No item is selectable or editable through Qt's triggers. Rename fields open only as persistent
// editors from toggleEditing.
Qt::ItemFlags TreeUIViewItemModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the empty viewport, which accepts drops too.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList TreeUIViewItemModel::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData* TreeUIViewItemModel::mimeData(const QModelIndexList& indexes) const
{
    const NodePtr node = indexes.isEmpty() ? nullptr : nodeAt(indexes.first());
    if (!node)
        return nullptr;
    // The caller owns the returned object. A QDrag takes it over in startDrag.
    auto* payload = new QMimeData;
    // The payload is the node id without braces, in upper case.
    payload->setText(node->id().toString(QUuid::WithoutBraces).toUpper());
    return payload;
}

Qt::DropActions TreeUIViewItemModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

Qt::DropActions TreeUIViewItemModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// ------------------------------------------------------------- rename field

QWidget* TreeUIViewNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // A fresh field is made for each row that opens one. The view installs the delegate as the
    // field's event filter, which is how eventFilter sees its keys.
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(tr(Placeholder));
    field->setFrame(true);
    field->setAccessibleName(tr(Placeholder));
    // The field takes the node's name as it comes into view, never later.
    field->setText(index.data().toString());
    // The row is kept as a persistent index so it stays correct if a layout change reorders rows
    // while the field is open.
    field->setProperty(EditedRowProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    return field;
}

void TreeUIViewNameDelegate::setEditorData(QWidget*, const QModelIndex&) const
{
    // The field keeps what the user typed: it took the name when it opened.
}

void TreeUIViewNameDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // Only Return stores the text (see eventFilter); Qt's own commits, on a
    // lost focus, store nothing.
}

bool TreeUIViewNameDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Only the line edits this delegate creates are handled. Anything else gets the base
    // behaviour.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr)
        return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const auto row = field->property(EditedRowProperty).value<QPersistentModelIndex>();
            // A row whose node has since left the model is invalid, so the key is eaten without
            // committing anything.
            if (row.isValid())
                emit committed(row, field->text());
            return true;
        }
        // No cancel: Escape leaves the field as it is.
        if (key == Qt::Key_Escape)
            return true;
    }
    // Everything else (a lost focus, Tab) is the field's own: Qt's delegate
    // would commit and close here.
    return false;
}

// -------------------------------------------------------------- content view

TreeUIViewContent::TreeUIViewContent(TreeUIViewModel::NodeList treeData, QWidget* parent)
    : QTreeView(parent), items(new TreeUIViewItemModel(std::move(treeData), this)),
      names(new TreeUIViewNameDelegate(this))
{
    // NoEditTriggers and expandsOnDoubleClick off leave a double click to mouseDoubleClickEvent
    // alone. NoSelection is why drags are started by hand in mouseMoveEvent.
    setObjectName(QStringLiteral("TreeUIView.ContentView"));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setModel(items);
    setItemDelegate(names);
    connect(names, &TreeUIViewNameDelegate::committed, this, &TreeUIViewContent::commit);
    // An always-open group that something closed opens again at once.
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        // Only always-open groups are reopened. Other groups close normally.
        if (items->isAlwaysOpen(index))
            expand(index);
    });
    // A reset or layout change loses expansion state, so the always-open groups are opened again
    // afterwards.
    connect(items, &QAbstractItemModel::modelReset, this, &TreeUIViewContent::keepGroupsOpen);
    connect(items, &QAbstractItemModel::layoutChanged, this, &TreeUIViewContent::keepGroupsOpen);
    keepGroupsOpen();
}

void TreeUIViewContent::keepGroupsOpen()
{
    // An iterative walk from the root. It descends only into always-open groups, since nothing
    // under a closed group needs opening.
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = 0; row < items->rowCount(parent); ++row) {
            const QModelIndex index = items->index(row, 0, parent);
            if (items->isAlwaysOpen(index)) {
                expand(index);
                pending.push_back(index);
            }
        }
    }
}

QRect TreeUIViewContent::nameRect(const QModelIndex& index) const
{
    const QRect row = visualRect(index);
    if (!row.isValid())
        return {};
    // The margin the style sets the text in from either side.
    const int padding = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int width = fontMetrics().horizontalAdvance(index.data().toString()) + 2 * padding;
    return QRect(row.left(), row.top(), std::min(width, row.width()), row.height());
}

QWidget* TreeUIViewContent::nameField(const QModelIndex& index) const
{
    return isPersistentEditorOpen(index) ? indexWidget(index) : nullptr;
}

void TreeUIViewContent::toggleEditing(const QModelIndex& index)
{
    // The same call opens and closes a row's field. commit uses it to close the field after a
    // rename.
    if (isPersistentEditorOpen(index)) {
        closePersistentEditor(index);
        return;
    }
    openPersistentEditor(index);
    if (QWidget* field = indexWidget(index))
        field->setFocus(Qt::MouseFocusReason);
}

void TreeUIViewContent::commit(const QModelIndex& index, const QString& text)
{
    const TreeUIViewModel::NodePtr node = items->nodeAt(index);
    if (!node)
        return;
    // setName fires nameChanged, which refreshes the row's text through the connection made in
    // mapNodes.
    node->setName(text);
    // The row is found again from the node, so the field that closes is the one at the node's
    // current place.
    toggleEditing(items->indexOf(node.get()));
}

void TreeUIViewContent::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only the left button inside the name's rectangle toggles the field. Other double clicks get
    // the base behaviour.
    if (event->button() == Qt::LeftButton && index.isValid() && nameRect(index).contains(event->position().toPoint())) {
        toggleEditing(index);
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void TreeUIViewContent::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms a drag. Any other button clears the pressed row.
    pressedRow = event->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                                                   : QPersistentModelIndex();
    pressedAt = event->position().toPoint();
    QTreeView::mousePressEvent(event);
}

void TreeUIViewContent::mouseMoveEvent(QMouseEvent* event)
{
    // Without selection Qt starts no drag of its own: the pressed row is
    // what is dragged.
    if (pressedRow.isValid() && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        startDrag(Qt::CopyAction);
        // Cleared after exec returns, so one press starts at most one drag.
        pressedRow = QPersistentModelIndex();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void TreeUIViewContent::mouseReleaseEvent(QMouseEvent* event)
{
    pressedRow = QPersistentModelIndex();
    QTreeView::mouseReleaseEvent(event);
}

// The requested actions are ignored: a drag always offers copy, matching supportedDragActions.
void TreeUIViewContent::startDrag(Qt::DropActions)
{
    if (!pressedRow.isValid())
        return;
    QMimeData* payload = items->mimeData({pressedRow});
    if (payload == nullptr)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    drag->exec(Qt::CopyAction);
}

QModelIndex TreeUIViewContent::groupAt(const QPointF& position) const
{
    // Every group starts with its own row: the row under the pointer is the
    // innermost group there.
    return indexAt(position.toPoint());
}

void TreeUIViewContent::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeUIViewContent::dragMoveEvent(QDragMoveEvent* event)
{
    // Dragging over empty space below the rows is refused, because a drop needs a row to go to.
    if (event->mimeData()->hasText() && groupAt(event->position()).isValid())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeUIViewContent::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void TreeUIViewContent::dropEvent(QDropEvent* event)
{
    const QModelIndex group = groupAt(event->position());
    const TreeUIViewModel::NodePtr node = items->nodeAt(group);
    if (!event->mimeData()->hasText() || !node) {
        event->ignore();
        return;
    }
    // y is measured from the top of the row under the pointer. The drop receives the binding so it
    // can read and replace the top-level list through setTreeData.
    const double y = event->position().y() - visualRect(group).top();
    TreeUIViewModel::DragDropDelegate(node, items->binding()).performDrop(y);
    // Text from elsewhere is copied: a move would have its source delete it.
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

// ---------------------------------------------------------------- the view

TreeUIView::TreeUIView(QWidget* parent) : QWidget(parent), content(new ContentView(SampleTree(), this))
{
    setObjectName(QStringLiteral("TreeUIView"));
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the content view fill the widget, with no padding of its own.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

} // namespace zuvo
