#pragma once

#include "outline/TreeUIViewModel.h"

#include <QAbstractItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>

#include <unordered_map>

namespace zuvo {

// The rows of the stand-alone tree view over its top-level list, which it
// owns. A node is shown at one place only. Every row offers children, so
// every group shows a disclosure control; a node without a list has none to
// show. The drag payload of a row is its node's id as upper-case UUID text.
class TreeUIViewItemModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using NodePtr = TreeUIViewModel::NodePtr;
    using NodeList = TreeUIViewModel::NodeList;

    explicit TreeUIViewItemModel(NodeList treeData, QObject* parent = nullptr);

    const NodeList& treeData() const { return list; }
    // One assignment of the whole list. A new order of the same nodes keeps
    // every row (open groups and rename fields stay with their nodes).
    void setTreeData(NodeList treeData);
    TreeUIViewModel::Binding binding();

    NodePtr nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(const TreeUIViewNode* node) const;
    // Top-level groups, and groups whose node has a list (even an empty
    // one), never close; the others are closed until the user opens them.
    bool isAlwaysOpen(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    // The payload of the first index's node only.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

private:
    struct Place {
        const TreeUIViewNode* parent = nullptr;
        int row = 0;
        NodePtr node;
    };
    void mapNodes();

    NodeList list;
    std::unordered_map<const TreeUIViewNode*, Place> places;
};

// The rename field of a row: "Enter name", holding the node's name as it
// comes into view. Only Return commits; Escape and a lost focus neither
// commit nor close it.
class TreeUIViewNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr const char* Placeholder = "Enter name";

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    // Return in the field of that row.
    void committed(const QModelIndex& index, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The list of top-level groups (TreeUIView::ContentView), without
// selection. A double click on a row's name (its padding included) opens
// that row's rename field; each row has its own. A drag carries the pressed
// row's payload; a drop of any text goes to the innermost group under the
// pointer, which is the row there, with y measured from that row's top.
class TreeUIViewContent : public QTreeView {
    Q_OBJECT
public:
    explicit TreeUIViewContent(TreeUIViewModel::NodeList treeData, QWidget* parent = nullptr);

    TreeUIViewItemModel* itemModel() const { return items; }
    const TreeUIViewModel::NodeList& treeData() const { return items->treeData(); }

    // Where the name of that row shows, its padding included.
    QRect nameRect(const QModelIndex& index) const;
    bool isEditing(const QModelIndex& index) const { return isPersistentEditorOpen(index); }
    // The rename field of that row, or nullptr.
    QWidget* nameField(const QModelIndex& index) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void keepGroupsOpen();
    void toggleEditing(const QModelIndex& index);
    void commit(const QModelIndex& index, const QString& text);
    QModelIndex groupAt(const QPointF& position) const;

    TreeUIViewItemModel* items = nullptr;
    TreeUIViewNameDelegate* names = nullptr;
    QPersistentModelIndex pressedRow;
    QPoint pressedAt;
};

// The stand-alone tree view: a fresh sample tree shown in a ContentView,
// with no frame, padding or title of its own. Only its preview builds it.
class TreeUIView : public QWidget, public TreeUIViewModel {
    Q_OBJECT
public:
    using ContentView = TreeUIViewContent;

    explicit TreeUIView(QWidget* parent = nullptr);

    ContentView* contentView() const { return content; }

private:
    ContentView* content = nullptr;
};

} // namespace zuvo
