/*
 * Keeps the outline's top-level nodes under one invisible bootstrap root, so every lookup is a
 * single search from that root. A drag payload is built from a node's id text, and providerDecode
 * reads a comma-joined payload back into nodes through ParseId and itemFindInTrees. itemsToMove
 * picks either the dragged node or the whole selection, then keeps only the topmost nodes.
 * itemsMove checks the ids with itemsToMoveIsValid, drops repeats and nodes already directly in
 * the target, has the target adopt the rest on the main thread, then emits changed.
 */
#include "outline/AppModel.h"

#include "core/MainThread.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace zuvo {

AppModel::AppModel(std::vector<TreeNode::Ptr> items, QObject* parent)
    : QObject(parent), topLevel(std::move(items)), root(TreeNode::make(QString::fromLatin1(BootstrapRootName)))
{
    // Adoption gives each item the root as its parent, so a top-level item has a parent and
    // itemsToMoveIsValid accepts it.
    for (const TreeNode::Ptr& item : topLevel)
        root->adopt(item);
}

QString AppModel::providerEncode(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> AppModel::ParseId(const QString& item)
{
    // QUuid::fromString also takes braces; the payload never has them.
    static const QRegularExpression form(QStringLiteral(
        "\\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\z"));
    if (item.size() != 36 || !form.match(item).hasMatch())
        return std::nullopt;
    const QUuid id = QUuid::fromString(item);
    if (id.isNull() && item != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

std::vector<TreeNode::Ptr> AppModel::providerDecode(const std::optional<QString>& loadedString) const
{
    std::vector<TreeNode::Ptr> nodes;
    if (!loadedString)
        return nodes;
    for (const QString& item : loadedString->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<QUuid> id = ParseId(item);
        if (!id)
            continue;
        if (TreeNode::Ptr node = itemFindInTrees(*id))
            nodes.push_back(std::move(node));
    }
    return nodes;
}

TreeNode::Ptr AppModel::itemFindInTrees(const QUuid& id) const
{
    return TreeNode::findDescendant(id, {root});
}

std::vector<TreeNode::Ptr> AppModel::itemsFind(const std::set<QUuid>& ids) const
{
    std::vector<TreeNode::Ptr> nodes;
    for (const QUuid& id : ids) {
        if (TreeNode::Ptr node = itemFindInTrees(id))
            nodes.push_back(std::move(node));
    }
    return nodes;
}

namespace {

// Only the topmost: a node below another of the list travels with it.
std::vector<TreeNode::Ptr> Topmost(const std::vector<TreeNode::Ptr>& nodes)
{
    std::vector<TreeNode::Ptr> kept;
    for (const TreeNode::Ptr& node : nodes) {
        // Example: with folder A and its child B both listed, B is left out and moves inside A.
        if (!node->isDescendantOfAnyOf(nodes))
            kept.push_back(node);
    }
    return kept;
}

} // namespace

std::vector<TreeNode::Ptr> AppModel::itemsToMove(const QUuid& dragItemId, const std::set<QUuid>& selectionIds) const
{
    // Example: dragging X with selection {Y, Z} moves X alone, while {X, Y} moves both; an empty
    // selection always means X alone.
    const std::set<QUuid> ids = !selectionIds.empty() && selectionIds.count(dragItemId) > 0 ? selectionIds
                                                                                            : std::set<QUuid>{dragItemId};
    return Topmost(itemsFind(ids));
}

std::vector<QUuid> AppModel::itemIdsToMove(const QUuid& dragItemId, const std::set<QUuid>& selectionIds) const
{
    std::vector<QUuid> ids;
    for (const TreeNode::Ptr& node : itemsToMove(dragItemId, selectionIds))
        ids.push_back(node->id());
    return ids;
}

bool AppModel::itemsToMoveIsValid(const std::vector<QUuid>& ids, const TreeNode& target) const
{
    for (const QUuid& id : ids) {
        if (id == target.id())
            return false;
        const TreeNode::Ptr node = itemFindInTrees(id);
        // A node without a parent, such as the bootstrap root, refuses the whole move, not just
        // itself.
        if (!node || !node->parent())
            return false;
    }
    return true;
}

void AppModel::itemsMove(const std::vector<QUuid>& ids, const TreeNode::Ptr& target)
{
    if (!target || !itemsToMoveIsValid(ids, *target))
        return;
    // Each id once, in the order it first occurs.
    std::vector<TreeNode::Ptr> nodes;
    for (const QUuid& id : ids) {
        const TreeNode::Ptr node = itemFindInTrees(id);
        if (node && std::none_of(nodes.begin(), nodes.end(), [&](const TreeNode::Ptr& n) { return n->id() == id; }))
            nodes.push_back(node);
    }
    std::vector<TreeNode::Ptr> outside;
    for (const TreeNode::Ptr& node : nodes) {
        const TreeNode::Ptr parent = node->parent();
        // A node already directly in the target stays where it is, because adopting it would move
        // it to the end of the target's children.
        if (!parent || parent->id() != target->id())
            outside.push_back(node);
    }
    // The target and the nodes are captured by shared pointer, so they live until the deferred
    // call runs. The QPointer skips the signal if the model is gone by then. Topmost runs after
    // the filter, so a node below another moving node is not adopted on its own.
    StaticHelper::ForceInvokeOnMainThread(false, [self = QPointer<AppModel>(this), target, moving = Topmost(outside)] {
        for (const TreeNode::Ptr& node : moving)
            target->adopt(node);
        if (self)
            emit self->changed();
    });
}

} // namespace zuvo
