#pragma once

#include <QString>
#include <QUuid>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

// One node of the outline: a named item with an ordered list of children
// (none and an empty list differ) and its parent, held weakly (the parent is
// always held by its own parent's list or by the model). Observers hear each
// change of a published field twice: before it is stored, and after. Main
// thread only.
class TreeNode : public std::enable_shared_from_this<TreeNode> {
public:
    using Ptr = std::shared_ptr<TreeNode>;
    using Children = std::optional<std::vector<Ptr>>;

    enum class Field { name, children, icon, level, parent, isEditing, newName };
    enum class Phase { willChange, didChange };
    using Observer = std::function<void(TreeNode& node, Field field, Phase phase)>;

    // Links each given child's parent to the new node, in order; their
    // levels, and their places in other lists, stay as they were.
    static Ptr make(const QString& name, Children children = std::nullopt, qint64 level = 0);
    static Ptr make(const QString& name, Children children, qint64 level, const QString& icon);

    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    // Releases the subtree without recursing: a deep chain must not exhaust
    // the stack.
    ~TreeNode();

    QUuid id() const { return nodeId; }
    const QString& name() const { return nodeName; }
    const Children& children() const { return nodeChildren; }
    const QString& icon() const { return nodeIcon; }
    qint64 level() const { return nodeLevel; }
    Ptr parent() const { return nodeParent.lock(); }
    bool isEditing() const { return editing; }
    const QString& newName() const { return nodeNewName; }

    void setName(const QString& name);
    void setChildren(Children children);
    void setIcon(const QString& icon);
    void setLevel(qint64 level);
    void setParent(const Ptr& parent);
    void setIsEditing(bool isEditing);
    void setNewName(const QString& newName);

    // Moves child, with its subtree, to the end of this node's children; a
    // child of this node moves to the end. Refuses, with a line on standard
    // output and no change, the node itself (same id) and any node this one
    // lies below.
    void adopt(const Ptr& child);

    // Strictly below node (by id); never below itself.
    bool isDescendantOf(const TreeNode& node) const;
    bool isDescendantOfAnyOf(const std::vector<Ptr>& nodes) const;
    static bool isDescendant(const TreeNode& item, const TreeNode& node);
    // Depth first, pre-order, roots in order (a root is a candidate); the
    // first match. Iterative: a deep chain does not exhaust the stack.
    static Ptr findDescendant(const std::optional<QUuid>& id, const std::vector<Ptr>& roots);
    // From the nearest parent up to root (included when met), else to the top.
    static std::vector<Ptr> findAncestors(const Ptr& item, const Ptr& root);

    // Returns a key for removeObserver.
    int addObserver(Observer observer);
    void removeObserver(int key);

    friend bool operator==(const TreeNode& a, const TreeNode& b) { return a.nodeId == b.nodeId; }

private:
    TreeNode() = default;
    void announce(Field field, Phase phase);
    template <class T>
    void publish(T& field, T value, Field which);

    QUuid nodeId = QUuid::createUuid();
    QString nodeName;
    Children nodeChildren;
    QString nodeIcon;
    qint64 nodeLevel = 0;
    std::weak_ptr<TreeNode> nodeParent;
    bool editing = false;
    QString nodeNewName;
    std::map<int, Observer> observers;
    int nextObserver = 1;
};

// The outline's lines on standard output: one line, written whole and
// flushed (the preview program prints its own lines between them).
void WriteOutlineLine(const QString& line);

} // namespace zuvo
