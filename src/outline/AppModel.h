#pragma once

#include "outline/TreeNode.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>
#include <set>
#include <vector>

namespace zuvo {

// The outline's model: its nodes under one invisible bootstrap root, the drag
// payload (a node's id as upper-case UUID text) and its decoding, and a
// validated move of several nodes into a target. Main thread only.
class AppModel : public QObject {
    Q_OBJECT
public:
    // The bootstrap root adopts each item in order.
    explicit AppModel(std::vector<TreeNode::Ptr> items, QObject* parent = nullptr);

    // The nodes the model was made with; never changed by moves.
    const std::vector<TreeNode::Ptr>& itemsAtTopLevel() const { return topLevel; }
    bool isDragging() const { return dragging; }
    const TreeNode::Ptr& bootstrapRoot() const { return root; }

    static constexpr const char* BootstrapRootName = "__BOOTSTRAP_ROOT_ITEM";

    // The payload of a drag: the id's 36-character upper-case UUID text.
    static QString providerEncode(const QUuid& id);
    // Texts joined by ",": empty items dropped, the others taken as they
    // are; an item that is not exactly 36 characters in 8-4-4-4-12 hex
    // digits, or names no node, is skipped. Nodes in text order, repeats kept.
    std::vector<TreeNode::Ptr> providerDecode(const std::optional<QString>& loadedString) const;
    // An item of the payload as an id: 8-4-4-4-12 hex digits of either case,
    // nothing around them.
    static std::optional<QUuid> ParseId(const QString& item);

    TreeNode::Ptr itemFindInTrees(const QUuid& id) const;
    // Ids of no node skipped; in the set's order.
    std::vector<TreeNode::Ptr> itemsFind(const std::set<QUuid>& ids) const;
    // The whole selection when it holds the dragged id, else the dragged
    // node alone; nodes below another of the list left out.
    std::vector<TreeNode::Ptr> itemsToMove(const QUuid& dragItemId, const std::set<QUuid>& selectionIds) const;
    std::vector<QUuid> itemIdsToMove(const QUuid& dragItemId, const std::set<QUuid>& selectionIds) const;
    // False for the target's own id, an id of no node, or the bootstrap root.
    bool itemsToMoveIsValid(const std::vector<QUuid>& ids, const TreeNode& target) const;
    // On a later pass of the main loop, the target adopts the valid ids'
    // nodes (in the order they first occur), but those already directly in
    // it or below another moved node.
    void itemsMove(const std::vector<QUuid>& ids, const TreeNode::Ptr& target);

signals:
    // After a move has run: views redraw.
    void changed();

private:
    std::vector<TreeNode::Ptr> topLevel;
    bool dragging = false;
    TreeNode::Ptr root;
};

} // namespace zuvo
