// The stand-alone tree view's node and drop rule, without windows: the
// receiving group's node moves to trunc(y / 5) held within the top-level
// list, the lines each drop writes (byte for byte), and the y text.
#include "outline/TreeUIViewModel.h"

#include "CapturedOutput.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zuvo;
using namespace zuvo::test;
using Model = TreeUIViewModel;
using NodePtr = Model::NodePtr;
using NodeList = Model::NodeList;

namespace {

// Names of the given nodes only, without descending into their children.
QStringList TreeUINames(const NodeList& nodes)
{
    QStringList names;
    for (const NodePtr& node : nodes)
        names << node->name();
    return names;
}

// The top-level list a view would own, with a count of the assignments made
// through its binding.
struct OwnedTopLevel {
    NodeList nodes;
    int assignments = 0;

    // The getter hands back the held list by reference and the setter counts each call before
    // replacing the list; both capture this, so the binding works only while this object stays in
    // place.
    Model::Binding binding()
    {
        return {[this]() -> const NodeList& { return nodes; },
                [this](NodeList value) {
                    ++assignments;
                    nodes = std::move(value);
                }};
    }
};

// Depth first, parent before children, returning the first match; the sample repeats the name
// Child Node 1.1, and this gives the outermost one. Nodes without a list are not entered.
NodePtr FindByName(const NodeList& nodes, const QString& name)
{
    for (const NodePtr& node : nodes) {
        if (node->name() == name)
            return node;
        if (node->children()) {
            if (NodePtr found = FindByName(*node->children(), name))
                return found;
        }
    }
    return nullptr;
}

// group names the node that receives the drop; lines is the captured text, order the top-level
// names afterwards, and assignments how many times the setter ran.
struct SampleDropCase {
    const char* name;
    const char* group;
    double y;
    QByteArray lines;
    QStringList order;
    int assignments;
};

void PrintTo(const SampleDropCase& c, std::ostream* os)
{
    *os << c.name;
}

class SampleDrop : public ::testing::TestWithParam<SampleDropCase> { };

TEST_P(SampleDrop, WritesItsLinesAndMovesTheReceivingTopLevelNode)
{
    const SampleDropCase& c = GetParam();
    // A fresh sample per case, so moves in one case never reach another.
    OwnedTopLevel list{Model::SampleTree()};
    const NodePtr group = FindByName(list.nodes, QString::fromLatin1(c.group));
    ASSERT_TRUE(group);
    Model::DragDropDelegate delegate(group, list.binding());
    CapturedOutput output;
    // performDrop reports the drop as handled in every case here.
    EXPECT_TRUE(delegate.performDrop(c.y));
    EXPECT_EQ(output.text(), c.lines);
    EXPECT_EQ(TreeUINames(list.nodes), c.order);
    EXPECT_EQ(list.assignments, c.assignments);
}

const QStringList SampleOrder{QStringLiteral("Root Node 1"), QStringLiteral("Root Node 2")};
const QStringList SwappedOrder{QStringLiteral("Root Node 2"), QStringLiteral("Root Node 1")};

// Index is trunc(y / 5) held to the two top-level places: y 3 gives 0.6, so 0, and Root Node 2
// moves to the front; y 40 gives 8, held to 1; -12.5 gives -2.5, truncated to -2 and held to 0. A
// top-level receiver costs one assignment even when it lands where it was. Child and grandchild
// receivers still write both lines with their index but, not being in the top-level list, cause no
// assignment.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleDrop,
    ::testing::Values(
        SampleDropCase{"SecondRootNearItsTopGoesToTheFront", "Root Node 2", 3,
                 "Root Node 2\nDrop location: 3.0, To index: 0\n", SwappedOrder, 1},
        SampleDropCase{"SecondRootFarDownIsHeldToTheLastPlace", "Root Node 2", 40,
                 "Root Node 2\nDrop location: 40.0, To index: 1\n", SampleOrder, 1},
        SampleDropCase{"FirstRootWithinItsTopFivePointsStays", "Root Node 1", 4.99,
                 "Root Node 1\nDrop location: 4.99, To index: 0\n", SampleOrder, 1},
        SampleDropCase{"FirstRootFivePointsDownGoesBehind", "Root Node 1", 5,
                 "Root Node 1\nDrop location: 5.0, To index: 1\n", SwappedOrder, 1},
        SampleDropCase{"AboveTheTopIsHeldToTheFront", "Root Node 2", -12.5,
                 "Root Node 2\nDrop location: -12.5, To index: 0\n", SwappedOrder, 1},
        SampleDropCase{"AChildWritesBothLinesAndMovesNothing", "Child Node 2.1", 3,
                 "Child Node 2.1\nDrop location: 3.0, To index: 0\n", SampleOrder, 0},
        SampleDropCase{"AGrandchildFarDownMovesNothing", "Grandchild Node 1.1.2", 12.5,
                 "Grandchild Node 1.1.2\nDrop location: 12.5, To index: 1\n", SampleOrder, 0}));

TEST(TreeUIViewDrop, OnlyTheReceivingNodeMovesAndKeepsItsIdentity)
{
    // C has an empty list so the last check can see it survives the moves.
    OwnedTopLevel list{{Model::MakeNode(QStringLiteral("A")), Model::MakeNode(QStringLiteral("B")),
                    Model::MakeNode(QStringLiteral("C"), NodeList{})}};
    const NodeList before = list.nodes;
    {
        CapturedOutput quiet;
        // y 0.1 gives index 0, so C moves from the end to the front; the scoped capture keeps its
        // lines out of the test output.
        Model::DragDropDelegate(list.nodes[2], list.binding()).performDrop(0.1);
    }
    EXPECT_EQ(TreeUINames(list.nodes), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    // The very objects, not copies: rows keep showing the same nodes.
    EXPECT_EQ(list.nodes[0], before[2]);
    EXPECT_EQ(list.nodes[1], before[0]);
    {
        CapturedOutput quiet;
        // C, now first, gets y 7, which gives index 1, and moves behind A.
        Model::DragDropDelegate(list.nodes[0], list.binding()).performDrop(7);
    }
    EXPECT_EQ(TreeUINames(list.nodes), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
    ASSERT_TRUE(list.nodes[1]->children().has_value());
}

TEST(TreeUIViewDrop, ANodeOutsideTheListChangesNothingAndStillCountsAsHandled)
{
    OwnedTopLevel list{Model::SampleTree()};
    Model::DragDropDelegate delegate(Model::MakeNode(QStringLiteral("Stray")), list.binding());
    CapturedOutput output;
    // A receiver absent from the list still writes its lines, with index 0 here, and reports the
    // drop handled, but the setter never runs.
    EXPECT_TRUE(delegate.performDrop(0));
    EXPECT_EQ(output.text(), QByteArray("Stray\nDrop location: 0.0, To index: 0\n"));
    EXPECT_EQ(list.assignments, 0);
    EXPECT_EQ(TreeUINames(list.nodes), SampleOrder);
}

TEST(TreeUIViewDrop, AnEmptyListGivesIndexMinusOneAndNoMove)
{
    OwnedTopLevel list;
    Model::DragDropDelegate delegate(Model::MakeNode(QStringLiteral("Lone")), list.binding());
    CapturedOutput output;
    // With no nodes the held range is empty and the index comes out -1.
    EXPECT_TRUE(delegate.performDrop(20));
    EXPECT_EQ(output.text(), QByteArray("Lone\nDrop location: 20.0, To index: -1\n"));
    EXPECT_EQ(list.assignments, 0);
}

struct DropIndexCase {
    double y;
    std::size_t count;
    int index;
};

void PrintTo(const DropIndexCase& c, std::ostream* os)
{
    *os << "y " << c.y << " of " << c.count;
}

class DropIndex : public ::testing::TestWithParam<DropIndexCase> { };

TEST_P(DropIndex, TruncatesAFifthAndHoldsItInTheList)
{
    EXPECT_EQ(Model::DropIndex(GetParam().y, GetParam().count), GetParam().index);
}

// Truncation is toward zero, so -4.999 gives 0 and -5 gives -1 before being held to 0; huge values
// and infinity are held to the last place, NaN gives 0, one node always gives 0, and no nodes give
// -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropIndex,
    ::testing::Values(DropIndexCase{0, 4, 0}, DropIndexCase{4.999, 4, 0}, DropIndexCase{5, 4, 1}, DropIndexCase{14.9, 4, 2},
                      DropIndexCase{15, 4, 3}, DropIndexCase{16, 4, 3}, DropIndexCase{1000, 4, 3}, DropIndexCase{-0.5, 4, 0},
                      DropIndexCase{-4.999, 4, 0}, DropIndexCase{-5, 4, 0}, DropIndexCase{1e300, 4, 3}, DropIndexCase{-1e300, 4, 0},
                      DropIndexCase{std::numeric_limits<double>::infinity(), 4, 3},
                      DropIndexCase{std::numeric_limits<double>::quiet_NaN(), 4, 0}, DropIndexCase{3, 1, 0},
                      DropIndexCase{3, 0, -1}));

struct YTextCase {
    double y;
    const char* text;
};

void PrintTo(const YTextCase& c, std::ostream* os)
{
    *os << c.text;
}

class FormatY : public ::testing::TestWithParam<YTextCase> { };

TEST_P(FormatY, IsTheShortestTextThatReadsBack)
{
    const QString text = Model::FormatY(GetParam().y);
    EXPECT_EQ(text, QString::fromLatin1(GetParam().text));
    // Only finite values are read back; the text must parse to exactly the same double.
    if (std::isfinite(GetParam().y)) {
        EXPECT_EQ(text.toDouble(), GetParam().y);
    }
}

// Whole numbers get a .0; other values take their shortest round-trip digits, as
// 0.30000000000000004 for 0.1 + 0.2; 0.00001 and 1e16 switch to exponent form, while
// 4503599627370496 keeps fixed form.
INSTANTIATE_TEST_SUITE_P(Cases, FormatY,
                         ::testing::Values(YTextCase{3, "3.0"}, YTextCase{12.5, "12.5"}, YTextCase{0.1, "0.1"},
                                           YTextCase{0, "0.0"}, YTextCase{-2, "-2.0"}, YTextCase{100000, "100000.0"},
                                           YTextCase{0.1 + 0.2, "0.30000000000000004"},
                                           YTextCase{123.456, "123.456"}, YTextCase{0.0001, "0.0001"},
                                           YTextCase{0.00001, "1e-05"}, YTextCase{1e16, "1e+16"},
                                           YTextCase{9007199254740992.0 / 2, "4503599627370496.0"}));

TEST(TreeUIViewDrop, TheLocationLineJoinsTheYTextAndTheIndex)
{
    // The location line is FormatY's text followed by the index as a plain integer, -1 included.
    EXPECT_EQ(Model::DropLocationLine(12.5, 2), QStringLiteral("Drop location: 12.5, To index: 2"));
    EXPECT_EQ(Model::DropLocationLine(7, -1), QStringLiteral("Drop location: 7.0, To index: -1"));
}

TEST(TreeUIViewNode, NodesOfOneNameAndChildrenAreNotEqual)
{
    const NodePtr a = Model::MakeNode(QStringLiteral("Same"), NodeList{});
    const NodePtr b = Model::MakeNode(QStringLiteral("Same"), NodeList{});
    // Equality goes by identity: two nodes with the same name and an empty list each are unequal
    // and carry different ids.
    EXPECT_FALSE(*a == *b);
    EXPECT_NE(a->id(), b->id());
    EXPECT_TRUE(*a == *a);
    // Renamed, a node is still itself.
    const QUuid id = a->id();
    a->setName(QStringLiteral("Other"));
    EXPECT_EQ(a->id(), id);
}

TEST(TreeUIViewNode, AnnouncesEachChangeBeforeItIsStoredAndAfter)
{
    const NodePtr node = Model::MakeNode(QStringLiteral("Old"));
    QStringList heard;
    QObject::connect(node.get(), &Model::TreeNode::willChange, [&] {
        heard << QStringLiteral("will: %1 %2").arg(node->name()).arg(node->children().has_value());
    });
    QObject::connect(node.get(), &Model::TreeNode::nameChanged, [&] { heard << QStringLiteral("name: %1").arg(node->name()); });
    QObject::connect(node.get(), &Model::TreeNode::childrenChanged,
                     [&] { heard << QStringLiteral("children: %1").arg(node->children().has_value()); });
    // The setters announce willChange while the old value is still stored, then the field's own
    // signal once the new one is: the name reads Old then New, and the children go from no list to
    // an empty one.
    node->setName(QStringLiteral("New"));
    node->setChildren(NodeList{});
    EXPECT_EQ(heard, (QStringList{QStringLiteral("will: Old 0"), QStringLiteral("name: New"),
                                  QStringLiteral("will: New 0"), QStringLiteral("children: 1")}));
}

TEST(TreeUIViewNode, ADeepChainIsReleasedWithoutExhaustingTheStack)
{
    NodePtr chain = Model::MakeNode(QStringLiteral("leaf"));
    NodePtr held;
    for (int i = 1; i < 200000; ++i) {
        // Each new node takes the previous chain as its only child, so the last made is the top
        // and node 100 holds node 99.
        chain = Model::MakeNode(QString::number(i), NodeList{chain});
        if (i == 100)
            held = chain;
    }
    std::weak_ptr<Model::TreeNode> gone = chain;
    // Dropping the only owner of the top must free it without recursing 200000 levels deep; gone
    // expiring shows the top was freed.
    chain.reset();
    EXPECT_TRUE(gone.expired());
    // A node held elsewhere keeps its children.
    ASSERT_TRUE(held->children().has_value());
    ASSERT_EQ(held->children()->size(), 1u);
    EXPECT_EQ(held->children()->front()->name(), QStringLiteral("99"));
}

TEST(TreeUIViewNode, TheSampleHasTwoRootsAndAThreeDeepChainOfDistinctNodes)
{
    const NodeList sample = Model::SampleTree();
    ASSERT_EQ(TreeUINames(sample), SampleOrder);
    const NodePtr& first = sample[0];
    ASSERT_TRUE(first->children());
    ASSERT_EQ(TreeUINames(*first->children()), (QStringList{QStringLiteral("Child Node 1.1"), QStringLiteral("Child Node 1.2")}));
    // Child Node 1.2 has no list at all.
    EXPECT_FALSE((*first->children())[1]->children().has_value());
    // Each "Child Node 1.1" holds a leaf "Grandchild Node 1.1.1" and the next
    // one; the last holds two leaves.
    std::vector<QUuid> ids;
    // Each pass records a Child Node 1.1 and its first grandchild, then steps to the second child,
    // three levels deep; the last level's second child is the leaf Grandchild Node 1.1.2.
    NodePtr chain = (*first->children())[0];
    for (int depth = 0; depth < 3; ++depth) {
        ASSERT_EQ(chain->name(), QStringLiteral("Child Node 1.1"));
        ids.push_back(chain->id());
        ASSERT_TRUE(chain->children());
        ASSERT_EQ(chain->children()->size(), 2U);
        const NodePtr& grandchild = (*chain->children())[0];
        EXPECT_EQ(grandchild->name(), QStringLiteral("Grandchild Node 1.1.1"));
        EXPECT_FALSE(grandchild->children().has_value());
        ids.push_back(grandchild->id());
        if (depth < 2)
            chain = (*chain->children())[1];
    }
    const NodePtr& last = (*chain->children())[1];
    EXPECT_EQ(last->name(), QStringLiteral("Grandchild Node 1.1.2"));
    EXPECT_FALSE(last->children().has_value());
    std::sort(ids.begin(), ids.end());
    // Six ids, all different although names repeat: after sorting, unique removes nothing.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    ASSERT_TRUE(sample[1]->children());
    // The second root holds two children of its own.
    EXPECT_EQ(TreeUINames(*sample[1]->children()), (QStringList{QStringLiteral("Child Node 2.1"), QStringLiteral("Child Node 2.2")}));
    // A fresh sample is made of fresh nodes.
    EXPECT_NE(Model::SampleTree()[0]->id(), first->id());
}

} // namespace
