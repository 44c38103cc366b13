// The stand-alone tree view on its sample, offscreen, driven by simulated
// clicks, keys and drops (enter, move and drop events with text, delivered
// to the rows' viewport as a drag over it would be): where drops go and what
// they move, renaming, and which groups open and close.
#include "outline/ui/TreeUIView.h"

#include "CapturedOutput.h"
#include "TestSupport.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;
using NodeList = TreeUIViewModel::NodeList;

namespace {

// Collects the names of the given nodes in list order without descending into their children, so
// the sample's top level gives {"Root Node 1", "Root Node 2"}, which is how the drop tests read
// the top-level order.
QStringList TreeNames(const NodeList& nodes)
{
    QStringList names;
    for (const auto& node : nodes)
        names << node->name();
    return names;
}

// Every row in display order, inner rows after their group's own.
QModelIndexList TreeRows(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    QModelIndexList rows;
    // Walks the model rather than the view, so rows of closed groups are listed as well; only
    // column 0 is taken at each level.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows << index;
        rows << TreeRows(model, index);
    }
    return rows;
}

class StandAloneTree : public ::testing::Test {
protected:
    // Each test starts from a fresh view on its sample; a test may call show again to put another
    // widget in its place.
    void SetUp() override { show(new TreeUIView); }

    void show(QWidget* widget)
    {
        // reset deletes whatever window was shown before, so the sample view is gone once a test
        // shows its own content.
        window.reset(widget);
        window->resize(360, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The shown widget may be the content itself, as when a test shows a TreeUIViewContent, or
        // a wrapper holding one among its children, which findChild then finds.
        content = qobject_cast<TreeUIViewContent*>(window.get());
        if (content == nullptr)
            content = window->findChild<TreeUIViewContent*>();
        ASSERT_NE(content, nullptr);
    }

    // The nth (from 0) row showing that name.
    QModelIndex row(const QString& name, int nth = 0) const
    {
        // nth is decremented only when a name matches, because && stops early, and the old value
        // is the one compared: for row("Child Node 1.1", 1) the first match tests 1 == 0 and
        // leaves nth at 0, and the second match tests 0 == 0 and is returned.
        for (const QModelIndex& index : TreeRows(*content->model())) {
            if (index.data().toString() == name && nth-- == 0)
                return index;
        }
        // The failure is non-fatal and the invalid index lets the caller go on, so a single test
        // can report every row it did not find.
        ADD_FAILURE() << "no row " << name.toStdString();
        return {};
    }

    QWidget* viewport() const { return content->viewport(); }

    // Points are in viewport coordinates, the space that visualRect and nameRect report in.
    void doubleClick(QPoint at) { QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, at); }
    void doubleClickName(const QModelIndex& index) { doubleClick(content->nameRect(index).center()); }
    // The disclosure control left of the row.
    void clickDisclosure(const QModelIndex& index)
    {
        // Aims half an indentation left of the row's own rect, at its vertical middle: the middle
        // of the band where the disclosure control is drawn.
        const QRect rect = content->visualRect(index);
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(rect.left() - content->indentation() / 2, rect.center().y()));
    }

    // A drag of the payload entering the rows, moving to the point and
    // dropped there; true when the drop was taken.
    bool drop(QMimeData& payload, QPointF at)
    {
        // Each stage has to be accepted before the next one is sent, so false does not tell
        // whether the enter, the move or the drop was refused. Both copy and move are offered.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &move);
        if (!move.isAccepted())
            return false;
        // The drop event keeps the fractional point, so a y such as 12.5 reaches the view as
        // given, while enter and move get the rounded point.
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &dropped);
        return dropped.isAccepted();
    }
    // y is measured in pixels down from the row's top edge, and x sits 12 pixels in from its left
    // edge.
    bool dropText(const QString& text, const QModelIndex& on, double y)
    {
        QMimeData payload;
        payload.setText(text);
        const QRect rect = content->visualRect(on);
        return drop(payload, QPointF(rect.left() + 12, rect.top() + y));
    }

    // Null while no line edit is open for that row.
    QLineEdit* field(const QModelIndex& index) const { return qobject_cast<QLineEdit*>(content->nameField(index)); }

    // The window owns the shown widget; content only points into it and changes whenever show is
    // called.
    std::unique_ptr<QWidget> window;
    TreeUIViewContent* content = nullptr;
};

// One drop case: name labels it, group names the row dropped on, y is the offset down from that
// row's top, lines is the exact captured output, and swapped says whether the two roots should end
// up reversed.
struct TreeDropCase {
    const char* name;
    const char* group;
    double y;
    QByteArray lines;
    bool swapped;
};

// Lets gtest print the case by its name instead of as raw bytes.
void PrintTo(const TreeDropCase& c, std::ostream* os)
{
    *os << c.name;
}

class StandAloneTreeDrop : public StandAloneTree, public ::testing::WithParamInterface<TreeDropCase> { };

TEST_P(StandAloneTreeDrop, GoesToTheRowUnderThePointerMeasuredFromItsTop)
{
    const TreeDropCase& c = GetParam();
    // The largest y in the table is 12.5, so a row at least 14 pixels high keeps every drop point
    // inside its row.
    ASSERT_GT(content->visualRect(row(QStringLiteral("Root Node 1"))).height(), 13) << "rows too low for the table";
    // A leaf the user opened stays open through a move.
    const QModelIndex leaf = row(QStringLiteral("Child Node 2.2"));
    // Opens a row that has no children, so the later checks show that an open state the user set
    // survives the reorder.
    content->expand(leaf);
    CapturedOutput output;
    // The text itself plays no part in these cases; only the row and the offset choose the
    // outcome.
    EXPECT_TRUE(dropText(QStringLiteral("anything at all"), row(QString::fromLatin1(c.group)), c.y));
    // Two lines are expected: the receiving row's name, then the offset and the index. Going by
    // the table, Root Node 2 at 3 gives index 0 and moves it first, at 12.5 gives index 1 and
    // nothing changes; Root Node 1 at 0.1 gives 0 and stays, at 5 gives 1 and goes behind.
    EXPECT_EQ(output.text(), c.lines);
    EXPECT_EQ(TreeNames(content->treeData()), c.swapped ? (QStringList{QStringLiteral("Root Node 2"), QStringLiteral("Root Node 1")})
                                                     : (QStringList{QStringLiteral("Root Node 1"), QStringLiteral("Root Node 2")}));
    // The rows follow the list, and keep their open states.
    EXPECT_EQ(content->model()->index(0, 0).data().toString(), content->treeData()[0]->name());
    EXPECT_TRUE(content->isExpanded(row(QStringLiteral("Child Node 2.2"))));
    EXPECT_TRUE(content->isExpanded(row(QStringLiteral("Root Node 1"))));
    // The third row named "Child Node 1.1" is open, like the first root.
    EXPECT_TRUE(content->isExpanded(row(QStringLiteral("Child Node 1.1"), 2)));
    // A leaf nobody opened stays closed through the move.
    EXPECT_FALSE(content->isExpanded(row(QStringLiteral("Child Node 2.1"))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandAloneTreeDrop,
    ::testing::Values(
        TreeDropCase{"SecondRootThreePointsDownGoesFirst", "Root Node 2", 3, "Root Node 2\nDrop location: 3.0, To index: 0\n", true},
        TreeDropCase{"SecondRootLowerStays", "Root Node 2", 12.5, "Root Node 2\nDrop location: 12.5, To index: 1\n", false},
        TreeDropCase{"FirstRootNearItsTopStays", "Root Node 1", 0.1, "Root Node 1\nDrop location: 0.1, To index: 0\n", false},
        TreeDropCase{"FirstRootFivePointsDownGoesBehind", "Root Node 1", 5, "Root Node 1\nDrop location: 5.0, To index: 1\n", true},
        TreeDropCase{"AChildWritesBothLinesAndMovesNothing", "Child Node 2.1", 3,
                 "Child Node 2.1\nDrop location: 3.0, To index: 0\n", false},
        TreeDropCase{"AGrandchildIsTheInnermostGroup", "Grandchild Node 1.1.2", 6,
                 "Grandchild Node 1.1.2\nDrop location: 6.0, To index: 1\n", false}));

TEST_F(StandAloneTree, TheGroupThatReceivesMovesNotTheOneDragged)
{
    const QModelIndex first = row(QStringLiteral("Root Node 1"));
    // The caller owns the returned mime data, and the unique_ptr frees it at the end of the test.
    std::unique_ptr<QMimeData> payload(content->model()->mimeData({first}));
    ASSERT_TRUE(payload);
    // The payload is the node's UUID in upper case without braces: 32 hex digits and 4 hyphens, so
    // 36 characters.
    const QString id = content->treeData()[0]->id().toString(QUuid::WithoutBraces).toUpper();
    EXPECT_EQ(payload->text(), id);
    EXPECT_EQ(payload->text().size(), 36);
    const QRect target = content->visualRect(row(QStringLiteral("Root Node 2")));
    CapturedOutput output;
    // The dragged Root Node 1 is dropped 3 pixels into Root Node 2, and the output names Root Node
    // 2, which moves to index 0, just as plain text dropped there would.
    EXPECT_TRUE(drop(*payload, QPointF(target.left() + 4, target.top() + 3)));
    EXPECT_EQ(output.text(), QByteArray("Root Node 2\nDrop location: 3.0, To index: 0\n"));
    EXPECT_EQ(TreeNames(content->treeData()), (QStringList{QStringLiteral("Root Node 2"), QStringLiteral("Root Node 1")}));
    // The dragged node is still where it was in its own group's sense: only
    // the order of the top level changed, and no node changed its parent.
    EXPECT_EQ(content->treeData()[1]->id().toString(QUuid::WithoutBraces).toUpper(), id);
    // Root Node 1 keeps its two children after the reorder.
    EXPECT_EQ(content->model()->rowCount(row(QStringLiteral("Root Node 1"))), 2);
}

TEST_F(StandAloneTree, APayloadOfAnInnerRowIsThatRowsId)
{
    // The second of the rows named "Child Node 1.1"; its payload is its own id and not that of the
    // root above it.
    const QModelIndex inner = row(QStringLiteral("Child Node 1.1"), 1);
    std::unique_ptr<QMimeData> payload(content->model()->mimeData({inner}));
    ASSERT_TRUE(payload);
    const auto node = content->itemModel()->nodeAt(inner);
    EXPECT_EQ(payload->text(), node->id().toString(QUuid::WithoutBraces).toUpper());
    EXPECT_NE(payload->text(), content->treeData()[0]->id().toString(QUuid::WithoutBraces).toUpper());
}

TEST_F(StandAloneTree, WhatOffersNoTextIsRefusedAndABlankStretchTakesNothing)
{
    CapturedOutput output;
    QMimeData pictureOnly;
    pictureOnly.setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    const QRect rect = content->visualRect(row(QStringLiteral("Root Node 2")));
    // Data with no text is refused before it can print or move anything.
    EXPECT_FALSE(drop(pictureOnly, QPointF(rect.left() + 4, rect.top() + 3)));
    // Below the last row no group is under the pointer.
    const QRect last = content->visualRect(row(QStringLiteral("Child Node 2.2")));
    // The point 20 pixels under the last row has to lie inside the viewport, so the drop lands on
    // blank space and not outside the widget.
    ASSERT_LT(last.bottom() + 20, viewport()->height());
    QMimeData text;
    text.setText(QStringLiteral("words"));
    EXPECT_FALSE(drop(text, QPointF(last.left(), last.bottom() + 20)));
    // Neither refused drop printed a line or changed the top-level order.
    EXPECT_EQ(output.text(), QByteArray());
    EXPECT_EQ(TreeNames(content->treeData()), (QStringList{QStringLiteral("Root Node 1"), QStringLiteral("Root Node 2")}));
}

TEST_F(StandAloneTree, TextFromOutsideIsTakenAsACopySoItsSourceKeepsIt)
{
    CapturedOutput output;
    QMimeData text;
    text.setText(QStringLiteral("a paragraph of someone's document"));
    const QRect rect = content->visualRect(row(QStringLiteral("Root Node 2")));
    // The events are built here by hand, so that only the drop carries the Shift modifier.
    const QPointF at(rect.left() + 12, rect.top() + 3);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &move);
    // Shift proposes a move, as the window system does.
    QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::ShiftModifier);
    // Confirms that the platform made Shift propose a move, so the copy checked below is the
    // view's own answer and not just the default.
    ASSERT_EQ(dropped.proposedAction(), Qt::MoveAction);
    QCoreApplication::sendEvent(viewport(), &dropped);
    EXPECT_EQ(output.text(), QByteArray("Root Node 2\nDrop location: 3.0, To index: 0\n"));
    ASSERT_TRUE(dropped.isAccepted());
    // A move would have the source delete the text it offered.
    EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
}

TEST_F(StandAloneTree, RenamingOneOfThreeLikeNamedNodesChangesOnlyThatOne)
{
    // The second of the three rows named "Child Node 1.1"; its node and id are kept to show that
    // the rename touches this same node and nothing else.
    const QModelIndex second = row(QStringLiteral("Child Node 1.1"), 1);
    const auto node = content->itemModel()->nodeAt(second);
    const QUuid id = node->id();
    doubleClickName(second);
    QLineEdit* edit = field(second);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Child Node 1.1"));
    EXPECT_EQ(edit->placeholderText(), QStringLiteral("Enter name"));
    EXPECT_EQ(edit->accessibleName(), QStringLiteral("Enter name"));
    EXPECT_TRUE(edit->hasFocus());
    // The name opens selected, so the typed text replaces it entirely and leaves "Middle".
    TypeText(edit, QStringLiteral("Middle"));
    PressKey(edit, Qt::Key_Return);
    EXPECT_FALSE(content->isEditing(second));
    EXPECT_EQ(node->name(), QStringLiteral("Middle"));
    EXPECT_EQ(node->id(), id);
    EXPECT_EQ(second.data().toString(), QStringLiteral("Middle"));
    // The first like-named row is untouched, and the one that is now second in order, formerly the
    // third, is a child of the renamed node.
    EXPECT_EQ(row(QStringLiteral("Child Node 1.1"), 0).data().toString(), QStringLiteral("Child Node 1.1"));
    EXPECT_EQ(row(QStringLiteral("Child Node 1.1"), 1).parent().data().toString(), QStringLiteral("Middle"));
}

TEST_F(StandAloneTree, EscapeAndALostFocusNeitherCommitNorClose)
{
    const QModelIndex leaf = row(QStringLiteral("Child Node 1.2"));
    doubleClickName(leaf);
    QLineEdit* edit = field(leaf);
    ASSERT_NE(edit, nullptr);
    // The name opens selected, as a rename field does.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Child Node 1.2"));
    // End drops the selection, so the typed text is appended and gives "Child Node 1.2 draft".
    PressKey(edit, Qt::Key_End);
    TypeText(edit, QStringLiteral(" draft"));
    PressKey(edit, Qt::Key_Escape);
    // Another row's name takes the focus into its own field.
    doubleClickName(row(QStringLiteral("Root Node 2")));
    ASSERT_NE(field(row(QStringLiteral("Root Node 2"))), nullptr);
    EXPECT_FALSE(edit->hasFocus());
    ASSERT_EQ(field(leaf), edit);
    EXPECT_EQ(edit->text(), QStringLiteral("Child Node 1.2 draft"));
    EXPECT_EQ(content->itemModel()->nodeAt(leaf)->name(), QStringLiteral("Child Node 1.2"));
    // Return in one field commits that one only.
    edit->setFocus();
    PressKey(edit, Qt::Key_Return);
    EXPECT_EQ(content->itemModel()->nodeAt(leaf)->name(), QStringLiteral("Child Node 1.2 draft"));
    EXPECT_EQ(content->itemModel()->nodeAt(row(QStringLiteral("Root Node 2")))->name(), QStringLiteral("Root Node 2"));
    EXPECT_NE(field(row(QStringLiteral("Root Node 2"))), nullptr);
}

TEST_F(StandAloneTree, AnEmptyFieldGivesAnEmptyName)
{
    const QModelIndex root = row(QStringLiteral("Root Node 1"));
    doubleClickName(root);
    QLineEdit* edit = field(root);
    ASSERT_NE(edit, nullptr);
    // With the whole name selected on opening, a single Backspace clears it, and Return commits
    // the empty text.
    PressKey(edit, Qt::Key_Backspace);
    PressKey(edit, Qt::Key_Return);
    EXPECT_EQ(content->treeData()[0]->name(), QString());
    EXPECT_EQ(root.data().toString(), QString());
    // Its label still opens the field again.
    doubleClickName(root);
    EXPECT_NE(field(root), nullptr);
}

TEST_F(StandAloneTree, AReopenedFieldShowsTheNameOfNowNotTheTextTypedBefore)
{
    const QModelIndex leaf = row(QStringLiteral("Child Node 2.1"));
    doubleClickName(leaf);
    ASSERT_NE(field(leaf), nullptr);
    // Typing replaces the selected "Child Node 2.1", and Return commits it and closes the field,
    // so field returns null.
    TypeText(field(leaf), QStringLiteral("First"));
    PressKey(field(leaf), Qt::Key_Return);
    ASSERT_EQ(field(leaf), nullptr);
    // Renamed meanwhile by other means, the row shows it at once.
    content->itemModel()->nodeAt(leaf)->setName(QStringLiteral("Second"));
    EXPECT_EQ(leaf.data().toString(), QStringLiteral("Second"));
    doubleClickName(leaf);
    ASSERT_NE(field(leaf), nullptr);
    EXPECT_EQ(field(leaf)->text(), QStringLiteral("Second"));
}

TEST_F(StandAloneTree, OnlyADoubleClickOnTheNameOpensTheField)
{
    const QModelIndex root = row(QStringLiteral("Root Node 2"));
    const QRect name = content->nameRect(root);
    // A point 20 pixels past the name's right edge must still be on the row, so the click hits the
    // row but misses the name.
    ASSERT_LT(name.right() + 20, content->visualRect(root).right());
    doubleClick(QPoint(name.right() + 20, name.center().y()));
    EXPECT_FALSE(content->isEditing(root));
    // Nor does a double click on the disclosure control open anything.
    doubleClick(QPoint(content->visualRect(root).left() - content->indentation() / 2, name.center().y()));
    EXPECT_FALSE(content->isEditing(root));
    EXPECT_TRUE(content->isExpanded(root));
    // The padding is the name's.
    doubleClick(QPoint(name.left() + 1, name.center().y()));
    EXPECT_TRUE(content->isEditing(root));
}

TEST_F(StandAloneTree, AlwaysOpenGroupsDoNotCloseAndLeavesOpenToNothing)
{
    // The four groups that have children: both roots and the first and third "Child Node 1.1".
    // Each has to start open and stay open after a disclosure click and after Left.
    for (const QModelIndex& group : {row(QStringLiteral("Root Node 1")), row(QStringLiteral("Root Node 2")),
                                     row(QStringLiteral("Child Node 1.1"), 0), row(QStringLiteral("Child Node 1.1"), 2)}) {
        ASSERT_TRUE(content->isExpanded(group));
        clickDisclosure(group);
        EXPECT_TRUE(content->isExpanded(group)) << group.data().toString().toStdString();
        content->setCurrentIndex(group);
        // The view needs the focus and a current row for Left to act on that row.
        content->setFocus();
        PressKey(content, Qt::Key_Left);
        EXPECT_TRUE(content->isExpanded(group)) << group.data().toString().toStdString();
    }
    // The second "Grandchild Node 1.1.1" is a leaf that starts closed; clicks open and close it,
    // Right opens it, and it still has no rows inside.
    const QModelIndex leaf = row(QStringLiteral("Grandchild Node 1.1.1"), 1);
    EXPECT_FALSE(content->isExpanded(leaf));
    clickDisclosure(leaf);
    EXPECT_TRUE(content->isExpanded(leaf));
    EXPECT_EQ(content->model()->rowCount(leaf), 0);
    clickDisclosure(leaf);
    EXPECT_FALSE(content->isExpanded(leaf));
    content->setCurrentIndex(leaf);
    PressKey(content, Qt::Key_Right);
    EXPECT_TRUE(content->isExpanded(leaf));
    // Twelve rows in all: nothing appeared inside the leaf.
    EXPECT_EQ(TreeRows(*content->model()).size(), 12);
}

TEST_F(StandAloneTree, ATopLevelNodeWithoutAListAndAChildWithAnEmptyOneStayOpen)
{
    // "Bare top" has no child list, "Holder" has two children, "Empty list" has an empty list and
    // "No list" has none.
    NodeList list{TreeUIViewModel::MakeNode(QStringLiteral("Bare top")),
                  TreeUIViewModel::MakeNode(QStringLiteral("Holder"),
                                            NodeList{TreeUIViewModel::MakeNode(QStringLiteral("Empty list"), NodeList{}),
                                                     TreeUIViewModel::MakeNode(QStringLiteral("No list"))})};
    // Replaces the sample view with bare content built from this list; show finds it by casting
    // the widget itself.
    show(new TreeUIViewContent(list));
    for (const char* name : {"Bare top", "Holder", "Empty list"}) {
        const QModelIndex group = row(QString::fromLatin1(name));
        EXPECT_TRUE(content->isExpanded(group)) << name;
        // Only Holder has rows; the other two are open although they hold nothing.
        EXPECT_EQ(content->model()->rowCount(group), name == std::string("Holder") ? 2 : 0);
        clickDisclosure(group);
        EXPECT_TRUE(content->isExpanded(group)) << name;
    }
    // A child with no list starts closed, unlike the top-level node with none.
    EXPECT_FALSE(content->isExpanded(row(QStringLiteral("No list"))));
}

} // namespace
