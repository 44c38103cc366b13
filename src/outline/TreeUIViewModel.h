#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

// A node of the stand-alone tree view (TreeUIView::TreeNode): shared by the
// top-level list, its parent and the rows that show it. No list of children
// marks a leaf; an empty list differs. willChange is announced before the
// name or the children change, the other signals after (for Qt's models).
class TreeUIViewNode : public QObject {
    Q_OBJECT
public:
    using NodeList = std::vector<std::shared_ptr<TreeUIViewNode>>;
    using Children = std::optional<NodeList>;

    TreeUIViewNode(const QString& name, Children children);
    // Releases the subtree without recursing: a deep chain must not exhaust
    // the stack.
    ~TreeUIViewNode() override;

    QUuid id() const { return nodeId; }
    const QString& name() const { return nodeName; }
    const Children& children() const { return nodeChildren; }

    void setName(const QString& name);
    void setChildren(Children children);

    // Same id; names and children take no part.
    friend bool operator==(const TreeUIViewNode& a, const TreeUIViewNode& b) { return a.nodeId == b.nodeId; }

signals:
    void willChange();
    void nameChanged();
    void childrenChanged();

private:
    const QUuid nodeId = QUuid::createUuid();
    QString nodeName;
    Children nodeChildren;
};

// What the stand-alone tree view is made of, without windows: its node, the
// drop handler of one group and its rule. The view (outline/ui/TreeUIView.h)
// derives from this, so these read as TreeUIView::TreeNode and so on. Main
// thread only.
class TreeUIViewModel {
public:
    using NodePtr = std::shared_ptr<TreeUIViewNode>;
    using NodeList = std::vector<NodePtr>;
    using Children = std::optional<NodeList>;

    // A node of the view; see TreeUIViewNode below.
    using TreeNode = TreeUIViewNode;

    static NodePtr MakeNode(const QString& name, Children children = std::nullopt);

    // Two-way access to the top-level list the view owns; the handler keeps
    // no copy of it.
    struct Binding {
        std::function<const NodeList&()> get;
        std::function<void(NodeList)> set;
    };

    // The drop handler of one group.
    class DragDropDelegate {
    public:
        DragDropDelegate(NodePtr node, Binding treeData);

        const NodePtr& node() const { return groupNode; }

        // A drop y points below the group's top: writes the node's name and
        // the drop location on standard output, then, when the node is a
        // top-level one, moves it to DropIndex(y) in one assignment. What
        // was dropped is never read, and every drop counts as handled.
        bool performDrop(double y);

    private:
        NodePtr groupNode;
        Binding treeData;
    };

    // trunc(y / 5) held within 0 and count - 1 (count 0 gives -1). A y out
    // of an integer's range, or not a number, is held within too.
    static int DropIndex(double y, std::size_t count);
    // y as the shortest text that reads back as the same double, a whole
    // number with ".0" ("12.0", "12.5", "0.1"); very large or small ones in
    // exponent form ("1e-05", "1e+16").
    static QString FormatY(double y);
    // "Drop location: <y>, To index: <index>".
    static QString DropLocationLine(double y, int index);

    // The sample the view shows: "Root Node 1" (a three-deep chain of "Child
    // Node 1.1" and "Child Node 1.2") and "Root Node 2" (two leaves).
    static NodeList SampleTree();
};

} // namespace zuvo
