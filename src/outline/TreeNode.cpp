/*
 * Implements the outline node: nodes held by shared pointer, with parent links held weakly so a
 * parent's list owns its children and no cycle forms. Every setter goes through publish, which
 * tells the node's observers before and after the field is stored. adopt is the one move
 * operation: it rewrites the old parent's list, appends the child here and repoints its parent,
 * each step published. Searches and the destructor walk children with explicit stacks, so depth
 * never grows the call stack.
 */
#include "outline/TreeNode.h"

#include <QByteArray>

#include <algorithm>
#include <cstdio>

namespace zuvo {

void WriteOutlineLine(const QString& line)
{
    // The newline is joined first so line and end go out in one write, and the flush keeps later
    // output from landing ahead of it.
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
}

TreeNode::Ptr TreeNode::make(const QString& name, Children children, qint64 level)
{
    Ptr node(new TreeNode);
    node->nodeName = name;
    node->nodeChildren = std::move(children);
    node->nodeLevel = level;
    if (node->nodeChildren) {
        for (const Ptr& child : *node->nodeChildren) {
            // setParent publishes, but a new node has no observers yet, so only the child's own
            // observers hear it; null entries stay in the list unlinked.
            if (child)
                child->setParent(node);
        }
    }
    return node;
}

TreeNode::Ptr TreeNode::make(const QString& name, Children children, qint64 level, const QString& icon)
{
    Ptr node(new TreeNode);
    node->nodeName = name;
    node->nodeChildren = std::move(children);
    node->nodeLevel = level;
    node->nodeIcon = icon;
    if (node->nodeChildren) {
        for (const Ptr& child : *node->nodeChildren) {
            if (child)
                child->setParent(node);
        }
    }
    return node;
}

TreeNode::~TreeNode()
{
    if (!nodeChildren)
        return;
    // Children held only by this list go with it; their own lists are
    // emptied into `dying` first, so no destructor recurses. A child held
    // elsewhere keeps its subtree.
    std::vector<Ptr> dying = std::move(*nodeChildren);
    nodeChildren.reset();
    while (!dying.empty()) {
        Ptr node = std::move(dying.back());
        dying.pop_back();
        // A use count of 1 means only this loop holds the node. Its children move to `dying` and
        // its list is reset, so when `node` is released at the end of the iteration its destructor
        // returns at once. Example: a chain of a million single-child nodes is freed one node per
        // pass.
        if (node && node.use_count() == 1 && node->nodeChildren) {
            for (Ptr& child : *node->nodeChildren)
                dying.push_back(std::move(child));
            node->nodeChildren.reset();
        }
    }
}

void TreeNode::announce(Field field, Phase phase)
{
    // An observer may remove itself or another while being told.
    const auto current = observers;
    // An observer added during the announcement is not told this time, and one removed by an
    // earlier observer is skipped.
    for (const auto& [key, observer] : current) {
        if (observers.count(key) > 0)
            observer(*this, field, phase);
    }
}

template <class T>
void TreeNode::publish(T& field, T value, Field which)
{
    announce(which, Phase::willChange);
    field = std::move(value);
    announce(which, Phase::didChange);
}

void TreeNode::setName(const QString& name) { publish(nodeName, name, Field::name); }
void TreeNode::setChildren(Children children) { publish(nodeChildren, std::move(children), Field::children); }
void TreeNode::setIcon(const QString& icon) { publish(nodeIcon, icon, Field::icon); }
void TreeNode::setLevel(qint64 level) { publish(nodeLevel, level, Field::level); }
void TreeNode::setParent(const Ptr& parent) { publish(nodeParent, std::weak_ptr<TreeNode>(parent), Field::parent); }
void TreeNode::setIsEditing(bool isEditing) { publish(editing, isEditing, Field::isEditing); }
void TreeNode::setNewName(const QString& newName) { publish(nodeNewName, newName, Field::newName); }

void TreeNode::adopt(const Ptr& child)
{
    if (!child)
        return;
    if (child->nodeId == nodeId) {
        WriteOutlineLine(QStringLiteral("Rejecting adoption, of %1 - tried to adopt self ").arg(child->nodeName));
        return;
    }
    if (isDescendantOf(*child)) {
        WriteOutlineLine(
            QStringLiteral("Rejecting adoption, of %1 - tried to have one of its descendants adopt it").arg(child->nodeName));
        return;
    }
    // Held here: the old list may hold the child's last reference.
    const Ptr keep = child;
    // When the child is already here, old is this node: its list is rewritten first, so `mine`
    // below reads it without the child and the child lands once, at the end.
    if (const Ptr old = child->parent(); old && old->nodeChildren) {
        std::vector<Ptr> rest;
        for (const Ptr& node : *old->nodeChildren) {
            if (!node || node->nodeId != child->nodeId)
                rest.push_back(node);
        }
        old->setChildren(std::move(rest));
    }
    // A node with no list gets a one-child list.
    std::vector<Ptr> mine = nodeChildren.value_or(std::vector<Ptr>{});
    mine.push_back(keep);
    setChildren(std::move(mine));
    keep->setParent(shared_from_this());
}

bool TreeNode::isDescendant(const TreeNode& item, const TreeNode& node)
{
    if (!node.nodeChildren)
        return false;
    // Only the children are searched, so a node is never its own descendant.
    return findDescendant(item.nodeId, *node.nodeChildren) != nullptr;
}

bool TreeNode::isDescendantOf(const TreeNode& node) const
{
    return isDescendant(*this, node);
}

bool TreeNode::isDescendantOfAnyOf(const std::vector<Ptr>& nodes) const
{
    return std::any_of(nodes.begin(), nodes.end(), [this](const Ptr& node) { return node && isDescendantOf(*node); });
}

TreeNode::Ptr TreeNode::findDescendant(const std::optional<QUuid>& id, const std::vector<Ptr>& roots)
{
    if (!id)
        return nullptr;
    for (const Ptr& root : roots) {
        // Pre-order with an explicit stack, children pushed last first.
        std::vector<Ptr> stack{root};
        while (!stack.empty()) {
            Ptr node = std::move(stack.back());
            stack.pop_back();
            if (!node)
                continue;
            if (node->nodeId == *id)
                return node;
            if (node->nodeChildren) {
                // Reversed pushes make the first child pop next, giving pre-order. Example: A
                // holding B and C visits A, B, B's subtree, then C.
                for (auto it = node->nodeChildren->rbegin(); it != node->nodeChildren->rend(); ++it)
                    stack.push_back(*it);
            }
        }
    }
    return nullptr;
}

std::vector<TreeNode::Ptr> TreeNode::findAncestors(const Ptr& item, const Ptr& root)
{
    std::vector<Ptr> ancestors;
    Ptr parent = item ? item->parent() : nullptr;
    while (parent) {
        ancestors.push_back(parent);
        // Example: for an item under B under A with root A, the result is [B, A]; a root not above
        // the item gives every ancestor up to the top.
        if (root && parent->nodeId == root->nodeId)
            break;
        parent = parent->parent();
    }
    return ancestors;
}

int TreeNode::addObserver(Observer observer)
{
    // Keys start at 1 and only grow, so a stale key does not remove a later observer.
    const int key = nextObserver++;
    observers.emplace(key, std::move(observer));
    return key;
}

void TreeNode::removeObserver(int key)
{
    observers.erase(key);
}

} // namespace zuvo
