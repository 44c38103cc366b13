// The outline's nodes and model: adoption and its refusals (their lines
// compared byte for byte from the captured standard output), the searches,
// the payload and its decoding, and the moves.
#include "outline/AppModel.h"
#include "outline/TreeNode.h"

#include "CapturedOutput.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;
using Ptr = TreeNode::Ptr;

namespace {

// Collects the children's names in list order; an absent list and an empty one both give an empty
// result, so tests that must tell them apart check has_value themselves.
QStringList Names(const TreeNode::Children& children)
{
    QStringList names;
    if (children) {
        for (const Ptr& node : *children)
            names << node->name();
    }
    return names;
}

// The id of the node that many steps down the first children.
std::optional<QUuid> findAt(const Ptr& top, int depth)
{
    Ptr node = top;
    // Each step moves to the first child, and a node with no list or an empty one ends the walk
    // with null, which the return turns into nullopt; depth 0 gives top's own id.
    for (int i = 0; i < depth && node; ++i)
        node = node->children() && !node->children()->empty() ? node->children()->front() : nullptr;
    return node ? std::optional<QUuid>(node->id()) : std::nullopt;
}

// root ─ a ─ a1 ─ a11
//      └ b
struct Sample {
    // Built leaf first because each make takes children that already exist; the levels are passed
    // in by hand (3, 2, 1, 1), and root takes make's default.
    Ptr a11 = TreeNode::make(QStringLiteral("a11"), std::nullopt, 3);
    Ptr a1 = TreeNode::make(QStringLiteral("a1"), std::vector<Ptr>{a11}, 2);
    Ptr a = TreeNode::make(QStringLiteral("a"), std::vector<Ptr>{a1}, 1);
    Ptr b = TreeNode::make(QStringLiteral("b"), std::nullopt, 1);
    Ptr root = TreeNode::make(QStringLiteral("root"), std::vector<Ptr>{a, b});
};

TEST(TreeNode, TheInitialiserLinksItsChildrenAndKeepsTheirLevels)
{
    Sample s;
    // make links each child it is given back to the new node as its parent.
    EXPECT_EQ(s.a->parent(), s.root);
    EXPECT_EQ(s.b->parent(), s.root);
    EXPECT_EQ(s.a11->level(), 3);
    EXPECT_FALSE(s.b->children().has_value());
    EXPECT_EQ(TreeNode::make(QStringLiteral("x"), std::nullopt, 0, QStringLiteral("doc.text"))->icon(), QStringLiteral("doc.text"));
}

// Each case picks an adopter and a child from the test's own Sample and names the exact bytes the
// refusal writes; the self case's line carries a space before its newline, and that space is part
// of the comparison.
struct RefusalCase {
    const char* name;
    std::function<std::pair<Ptr, Ptr>(Sample&)> adopterAndChild;
    QByteArray line;
};

// Lets the test framework show the case name rather than the bytes of the whole struct.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> { };

TEST_P(Refusal, WritesItsLineAndChangesNothing)
{
    Sample s;
    const auto [adopter, child] = GetParam().adopterAndChild(s);
    // Started just before the adopt call so the compared text is that call's output.
    CapturedOutput output;
    adopter->adopt(child);
    EXPECT_EQ(output.text(), GetParam().line);
    // Each refusal leaves every list and parent link of the Sample as it was built.
    EXPECT_EQ(Names(s.root->children()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(Names(s.a->children()), QStringList{QStringLiteral("a1")});
    EXPECT_EQ(Names(s.a1->children()), QStringList{QStringLiteral("a11")});
    EXPECT_EQ(s.a->parent(), s.root);
}

// The parent and grandparent cases give the same line, so the refusal covers descendants at any
// depth, not just direct children.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(
        RefusalCase{"self", [](Sample& s) { return std::make_pair(s.a, s.a); },
                    "Rejecting adoption, of a - tried to adopt self \n"},
        RefusalCase{"parent", [](Sample& s) { return std::make_pair(s.a1, s.a); },
                    "Rejecting adoption, of a - tried to have one of its descendants adopt it\n"},
        RefusalCase{"grandparent", [](Sample& s) { return std::make_pair(s.a11, s.a); },
                    "Rejecting adoption, of a - tried to have one of its descendants adopt it\n"}));

TEST(TreeNode, AdoptionMovesTheSubtreeAndKeepsLevels)
{
    Sample s;
    // b adopts a: a leaves root's list, is appended to b's and gets b as parent, and its own
    // subtree comes along.
    s.b->adopt(s.a);
    EXPECT_EQ(Names(s.root->children()), QStringList{QStringLiteral("b")});
    EXPECT_EQ(Names(s.b->children()), QStringList{QStringLiteral("a")});
    EXPECT_EQ(s.a->parent(), s.b);
    EXPECT_EQ(Names(s.a->children()), QStringList{QStringLiteral("a1")});
    // Levels are not recomputed: a now sits two steps below root yet keeps level 1, and a11 keeps
    // 3.
    EXPECT_EQ(s.a->level(), 1);
    EXPECT_EQ(s.a11->level(), 3);
    // Its only child gone, a node keeps an empty list, not none.
    s.root->adopt(s.a11);
    ASSERT_TRUE(s.a1->children().has_value());
    EXPECT_TRUE(s.a1->children()->empty());
}

TEST(TreeNode, AdoptingAChildItHoldsMovesItToTheEnd)
{
    Sample s;
    // root already holds a at the front; adopting it again takes it out and appends it, so [a, b]
    // becomes [b, a].
    s.root->adopt(s.a);
    EXPECT_EQ(Names(s.root->children()), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

TEST(TreeNode, ObserversHearEachChangeBeforeAndAfterItIsStored)
{
    Sample s;
    QStringList heard;
    // Only root, b and a get observers; the order heard shows the old parent first, then the new
    // parent, then the moved node.
    for (const Ptr& node : {s.root, s.b, s.a}) {
        node->addObserver([&heard](TreeNode& n, TreeNode::Field field, TreeNode::Phase phase) {
            heard << QStringLiteral("%1 %2 %3 (%4 children)")
                         .arg(n.name())
                         .arg(static_cast<int>(field))
                         .arg(phase == TreeNode::Phase::willChange ? QStringLiteral("will") : QStringLiteral("did"))
                         .arg(n.children() ? n.children()->size() : 0);
        });
    }
    s.b->adopt(s.a);
    // Each change is reported will then did, and the child counts between them show the store
    // happens in between: root goes from 2 to 1 and b from 0 to 1, while a's own list is
    // untouched, so it reports 1 both times under a different field number.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("root 1 will (2 children)"), QStringLiteral("root 1 did (1 children)"),
                                  QStringLiteral("b 1 will (0 children)"), QStringLiteral("b 1 did (1 children)"),
                                  QStringLiteral("a 4 will (1 children)"), QStringLiteral("a 4 did (1 children)")}));
}

TEST(TreeNode, SearchesGoByIdDepthFirstAndStrictly)
{
    Sample s;
    Sample other;
    // A missing id finds nothing; the nodes passed in are searched themselves, so root's id finds
    // root, and later tops are searched when earlier ones miss.
    EXPECT_EQ(TreeNode::findDescendant(std::nullopt, {s.root}), nullptr);
    EXPECT_EQ(TreeNode::findDescendant(s.root->id(), {s.root}), s.root);
    EXPECT_EQ(TreeNode::findDescendant(s.a11->id(), {other.root, s.root}), s.a11);
    EXPECT_EQ(TreeNode::findDescendant(QUuid::createUuid(), {s.root}), nullptr);
    EXPECT_EQ(TreeNode::findDescendant(s.a->id(), {}), nullptr);
    // isDescendantOf is strict: a node is not its own descendant, and a node with no list has
    // none.
    EXPECT_FALSE(s.a->isDescendantOf(*s.a));
    EXPECT_FALSE(s.a->isDescendantOf(*s.b)); // b has no list
    EXPECT_TRUE(s.a11->isDescendantOf(*s.root));
    // True when any listed node is an ancestor; an empty list gives false.
    EXPECT_TRUE(s.a11->isDescendantOfAnyOf({s.b, s.a}));
    EXPECT_FALSE(s.a11->isDescendantOfAnyOf({}));
}

TEST(TreeNode, AncestorsRunUpToTheRootOrTheTop)
{
    Sample s;
    EXPECT_TRUE(TreeNode::findAncestors(s.root, nullptr).empty());
    // The walk runs from the node's parent upward, nearest first, and includes the given top: a11
    // up to a gives a1 then a.
    const auto upToA = TreeNode::findAncestors(s.a11, s.a);
    ASSERT_EQ(upToA.size(), 2u);
    EXPECT_EQ(upToA[0], s.a1);
    EXPECT_EQ(upToA[1], s.a);
    // When the top is not on the path the walk goes on to the top-most ancestor: a1, a, root.
    EXPECT_EQ(TreeNode::findAncestors(s.a11, s.b).size(), 3u); // b is no ancestor: up to the top
}

TEST(TreeNode, ADeepChainIsSearchedWithoutExhaustingTheStack)
{
    // The chain is linked with setChildren and setParent directly, not adopt, 200000 nodes deep,
    // so a search that recursed once per level would run out of stack.
    Ptr top = TreeNode::make(QStringLiteral("0"));
    Ptr last = top;
    for (int i = 1; i < 200000; ++i) {
        Ptr next = TreeNode::make(QString::number(i));
        last->setChildren(std::vector<Ptr>{next});
        next->setParent(last);
        last = next;
    }
    EXPECT_EQ(TreeNode::findDescendant(last->id(), {top}), last);
    EXPECT_TRUE(last->isDescendantOf(*top));
    // Every node but last is an ancestor of it: 199999.
    EXPECT_EQ(TreeNode::findAncestors(last, nullptr).size(), 199999u);
    // Unlinked from the bottom up: the chain's own destruction would recurse.
    while (last != top) {
        // Each pass drops the parent's list; the node below is then held only by last, and freeing
        // it on reassignment touches no children because its own list was cleared the pass before.
        Ptr parent = last->parent();
        parent->setChildren(std::nullopt);
        last = parent;
    }
}

TEST(TreeNode, ADeepChainIsReleasedWithoutExhaustingTheStack)
{
    Ptr top = TreeNode::make(QStringLiteral("0"));
    Ptr last = top;
    for (int i = 1; i < 200000; ++i) {
        Ptr next = TreeNode::make(QString::number(i));
        // Here the chain is linked with adopt, so each node has a parent link as well as its
        // child.
        last->adopt(next);
        last = next;
    }
    // A node still held elsewhere keeps its own subtree when the rest goes.
    const Ptr kept = TreeNode::findDescendant(findAt(top, 100), {top});
    ASSERT_NE(kept, nullptr);
    std::weak_ptr<TreeNode> gone = top;
    // Dropping top and last leaves kept and the nodes under it as the only ones still owned.
    top.reset();
    last.reset();
    EXPECT_TRUE(gone.expired());
    ASSERT_TRUE(kept->children().has_value());
    ASSERT_EQ(kept->children()->size(), 1u);
    EXPECT_EQ(kept->children()->front()->name(), QStringLiteral("101"));
    // The walk up from 101 stops at kept, so kept no longer leads to any freed node above it.
    EXPECT_EQ(TreeNode::findAncestors(kept->children()->front(), nullptr).size(), 1u);
}

TEST(AppModel, AnEmptyModelHasABootstrapRootWithoutAList)
{
    // With no top-level nodes the root is created without a list, not with an empty one.
    AppModel model({});
    EXPECT_EQ(model.bootstrapRoot()->name(), QStringLiteral("__BOOTSTRAP_ROOT_ITEM"));
    EXPECT_FALSE(model.bootstrapRoot()->children().has_value());
}

struct Outline {
    Ptr mail1 = TreeNode::make(QStringLiteral("Mail 1"), std::nullopt, 1);
    Ptr inbox = TreeNode::make(QStringLiteral("Inbox"), std::vector<Ptr>{mail1}, 0);
    Ptr work = TreeNode::make(QStringLiteral("Work"), std::vector<Ptr>{}, 0);
    Ptr trash = TreeNode::make(QStringLiteral("Trash"), std::nullopt, 0);
    // Declared after the nodes, so they are built before the model that takes them.
    AppModel model{{inbox, work, trash}};
};

TEST(AppModel, TheTopLevelNodesAreTheRootsChildrenInOrder)
{
    Outline o;
    EXPECT_EQ(Names(o.model.bootstrapRoot()->children()),
              (QStringList{QStringLiteral("Inbox"), QStringLiteral("Work"), QStringLiteral("Trash")}));
    // The model makes each given node a child of its bootstrap root, in the given order.
    EXPECT_EQ(o.work->parent(), o.model.bootstrapRoot());
    o.work->adopt(o.trash);
    // Still 3 though the root now holds only Inbox and Work, so itemsAtTopLevel does not follow
    // the root's current list.
    EXPECT_EQ(o.model.itemsAtTopLevel().size(), 3u);
}

TEST(AppModel, ThePayloadIsTheUpperCaseUuidText)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{6a99f998-5d8e-47ea-8e0b-9bceea545a05}"));
    // The encoding is the uuid text in upper case, without braces.
    EXPECT_EQ(AppModel::providerEncode(id), QStringLiteral("6A99F998-5D8E-47EA-8E0B-9BCEEA545A05"));
}

TEST(AppModel, DecodingTakesExactUuidTextsOfNodesInOrder)
{
    Outline o;
    const QString inbox = AppModel::providerEncode(o.inbox->id());
    const QString work = AppModel::providerEncode(o.work->id());
    struct Case {
        std::optional<QString> text;
        QStringList names;
    };
    // Empty input and empty pieces between commas are skipped; a repeated id gives its node twice;
    // the text must be exactly a uuid, so a leading space or braces fail, while lower case is
    // accepted; an id of no node is dropped; the bootstrap root itself can be decoded.
    const Case cases[] = {
        {std::nullopt, {}},
        {QString(), {}},
        {QStringLiteral(","), {}},
        {inbox, {QStringLiteral("Inbox")}},
        {inbox + QStringLiteral(",") + work, {QStringLiteral("Inbox"), QStringLiteral("Work")}},
        {work + QStringLiteral(",,") + inbox + QStringLiteral(","), {QStringLiteral("Work"), QStringLiteral("Inbox")}},
        {inbox + QStringLiteral(",") + inbox, {QStringLiteral("Inbox"), QStringLiteral("Inbox")}},
        {QStringLiteral(" ") + inbox, {}},
        {inbox.toLower(), {QStringLiteral("Inbox")}},
        {QStringLiteral("{") + inbox + QStringLiteral("}"), {}},
        {QStringLiteral("not a uuid"), {}},
        {AppModel::providerEncode(QUuid::createUuid()), {}},
        {AppModel::providerEncode(o.model.bootstrapRoot()->id()), {QStringLiteral("__BOOTSTRAP_ROOT_ITEM")}},
    };
    for (const Case& c : cases) {
        QStringList names;
        for (const Ptr& node : o.model.providerDecode(c.text))
            names << node->name();
        EXPECT_EQ(names, c.names) << c.text.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(AppModel, ItemsToMoveAreTheTopmostOfASelectionHoldingTheDraggedNode)
{
    Outline o;
    const auto names = [&](const QUuid& drag, const std::set<QUuid>& selection) {
        QStringList list;
        for (const Ptr& node : o.model.itemsToMove(drag, selection))
            list << node->name();
        // Sorted because the tests check which nodes come back, not their order.
        list.sort();
        return list;
    };
    EXPECT_EQ(names(o.work->id(), {}), QStringList{QStringLiteral("Work")});
    // When the dragged node is not in the selection, it alone moves and the selection is ignored.
    EXPECT_EQ(names(o.work->id(), {o.inbox->id(), o.trash->id()}), QStringList{QStringLiteral("Work")});
    // When it is, the selection moves minus any node below another selected one: Mail 1 is left
    // out, as Inbox already carries it.
    EXPECT_EQ(names(o.inbox->id(), {o.inbox->id(), o.mail1->id(), o.trash->id()}),
              (QStringList{QStringLiteral("Inbox"), QStringLiteral("Trash")}));
    EXPECT_EQ(o.model.itemIdsToMove(o.work->id(), {}), std::vector<QUuid>{o.work->id()});
}

TEST(AppModel, AMoveIsValidOnlyForNodesOtherThanTheTargetAndTheRoot)
{
    Outline o;
    // An empty list is valid; the set is invalid once it holds the target, the bootstrap root, or
    // an id of no node.
    EXPECT_TRUE(o.model.itemsToMoveIsValid({}, *o.work));
    EXPECT_TRUE(o.model.itemsToMoveIsValid({o.inbox->id(), o.mail1->id()}, *o.work));
    EXPECT_FALSE(o.model.itemsToMoveIsValid({o.inbox->id(), o.work->id()}, *o.work));
    EXPECT_FALSE(o.model.itemsToMoveIsValid({o.model.bootstrapRoot()->id()}, *o.work));
    EXPECT_FALSE(o.model.itemsToMoveIsValid({QUuid::createUuid()}, *o.work));
}

TEST(AppModel, MovesRunOnALaterPassAndLeaveTheTargetsChildren)
{
    Outline o;
    // Work gets Trash first so the check can see the target's existing child kept in front.
    o.work->adopt(o.trash);
    int changes = 0;
    QObject::connect(&o.model, &AppModel::changed, [&] { ++changes; });
    o.model.itemsMove({o.trash->id(), o.mail1->id(), o.mail1->id()}, o.work);
    // Right after itemsMove nothing has changed yet; the move shows only after Pump.
    EXPECT_EQ(Names(o.work->children()), QStringList{QStringLiteral("Trash")});
    Pump();
    // Mail 1 is appended once although listed twice, Trash stays first, and the whole batch emits
    // changed a single time.
    EXPECT_EQ(Names(o.work->children()), (QStringList{QStringLiteral("Trash"), QStringLiteral("Mail 1")}));
    EXPECT_EQ(changes, 1);
}

TEST(AppModel, ARefusedAdoptionDoesNotStopTheOthers)
{
    Outline o;
    CapturedOutput output;
    // Mail 1 lies below Inbox: Inbox cannot move into it; Trash can.
    o.model.itemsMove({o.inbox->id(), o.trash->id()}, o.mail1);
    Pump();
    // Inbox's refusal writes the descendant line, and Trash, next in the list, is still adopted by
    // Mail 1.
    EXPECT_EQ(output.text(), QByteArray("Rejecting adoption, of Inbox - tried to have one of its descendants adopt it\n"));
    EXPECT_EQ(Names(o.mail1->children()), QStringList{QStringLiteral("Trash")});
    // Inbox stays where it was, under the root.
    EXPECT_EQ(o.inbox->parent(), o.model.bootstrapRoot());
}

TEST(AppModel, AnInvalidMoveDoesNothing)
{
    Outline o;
    // The target Work is in the list, so the whole set is invalid and even Trash stays put.
    o.model.itemsMove({o.work->id(), o.trash->id()}, o.work);
    Pump();
    EXPECT_EQ(Names(o.model.bootstrapRoot()->children()),
              (QStringList{QStringLiteral("Inbox"), QStringLiteral("Work"), QStringLiteral("Trash")}));
}

} // namespace
