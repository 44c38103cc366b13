// The outline window on the mail-folder sample, offscreen: its rows and
// their forms, renaming, drags and drops delivered as the window system
// delivers them, the lines written to standard output (captured, byte for
// byte) and the tree afterwards.
#include "outline/ui/ContentView_Tree.h"
#include "outline/ui/OutlineRows.h"

#include "CapturedOutput.h"
#include "TestSupport.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace zuvo;
using namespace zuvo::test;
using Ptr = TreeNode::Ptr;
using Form = OutlineRows::Form;

namespace {

// The node of that name under root, depth first.
Ptr FindNode(const Ptr& root, const QString& name)
{
    // Iterative depth-first search; children are pushed in reverse, so they pop in their own order
    // and the first match in pre-order wins. Returns null when no node has the name.
    std::vector<Ptr> stack{root};
    while (!stack.empty()) {
        Ptr node = stack.back();
        stack.pop_back();
        if (node->name() == name)
            return node;
        // A node without a child list is a leaf and pushes nothing.
        if (node->children()) {
            for (auto it = node->children()->rbegin(); it != node->children()->rend(); ++it)
                stack.push_back(*it);
        }
    }
    return nullptr;
}

// Names of the node's direct children, in order; empty for a node without a child list.
QStringList Names(const Ptr& node)
{
    QStringList names;
    if (node->children()) {
        for (const Ptr& child : *node->children())
            names << child->name();
    }
    return names;
}

class OutlineWindow : public ::testing::Test {
protected:
    void SetUp() override { show(ContentView_Tree::MakeSample()); }

    // The view is built on *model before the model is parented to it. Resetting the view therefore
    // deletes the model too, which is what lets a test replace the sample with its own AppModel.
    void show(AppModel* appModel)
    {
        model = appModel;
        view = std::make_unique<ContentView_Tree>(*model);
        model->setParent(view.get());
        view->resize(400, 700);
        view->show();
        // An ASSERT inside a helper only returns from the helper, not from the test; callers go on
        // after a failed show.
        ASSERT_TRUE(PumpUntil([&] { return view->isVisible(); }));
    }

    OutlineList* list() const { return view->list(); }
    QWidget* viewport() const { return list()->viewport(); }
    OutlineRows& rows() const { return view->rows(); }
    Ptr node(const QString& name) const { return FindNode(model->bootstrapRoot(), name); }

    QModelIndex row(const QString& name) const
    {
        const Ptr found = node(name);
        // An invalid index when no node has the name, or when the row is not known to the rows
        // model.
        return found ? rows().indexOf(found->id()) : QModelIndex();
    }

    // What the list shows: each shown row indented under its folder, with
    // its form, symbol and open state, or its field's text.
    QStringList shown() const
    {
        // Rows are pushed bottom-first so they pop top-first, and a folder's children are pushed
        // only when it is expanded, so closed folders list nothing. Each line has two spaces per
        // depth, then the text, then the symbol, then open or closed for folders; for example "
        // Friends folder closed". A row showing a line edit reads field "its text" instead.
        QStringList lines;
        std::vector<std::pair<QModelIndex, int>> stack;
        for (int r = rows().rowCount() - 1; r >= 0; --r)
            stack.emplace_back(rows().index(r, 0), 0);
        while (!stack.empty()) {
            const auto [index, depth] = stack.back();
            stack.pop_back();
            QString text = index.data().toString();
            if (auto* field = qobject_cast<QLineEdit*>(list()->indexWidget(index)))
                text = QStringLiteral("field \"%1\"").arg(field->text());
            QString line = QString(depth * 2, QLatin1Char(' ')) + text + QLatin1Char(' ')
                + index.data(OutlineRows::SymbolRole).toString();
            if (rows().form(index) == Form::folder)
                line += list()->isExpanded(index) ? QStringLiteral(" open") : QStringLiteral(" closed");
            lines << line;
            if (list()->isExpanded(index)) {
                for (int r = rows().rowCount(index) - 1; r >= 0; --r)
                    stack.emplace_back(rows().index(r, 0, index), depth + 1);
            }
        }
        return lines;
    }

    QPoint arrowPoint(const QModelIndex& index) const
    {
        // Half an indentation to the left of the row's rect, where the tree view draws the expand
        // arrow, so the click toggles the row instead of selecting it.
        const QRect rect = list()->visualRect(index);
        return QPoint(rect.left() - list()->indentation() / 2, rect.center().y());
    }

    void open(const QString& name)
    {
        const QModelIndex index = row(name);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        ASSERT_FALSE(list()->isExpanded(index));
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, arrowPoint(index));
        // row(name) is looked up again on each poll rather than reusing the index found before the
        // click.
        ASSERT_TRUE(PumpUntil([&] { return list()->isExpanded(row(name)); })) << name.toStdString();
    }

    void doubleClick(QPoint at)
    {
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at);
        // The 10 ms pump lets work queued by the double click run before the test reads the
        // fields.
        Pump(10ms);
    }

    void doubleClickName(const QString& name) { doubleClick(list()->nameRect(row(name)).center()); }

    // Null when the row shows no line edit.
    QLineEdit* field(const QString& name) const { return qobject_cast<QLineEdit*>(list()->indexWidget(row(name))); }

    // A drag of that text over the list, dropped at the point; lines it
    // wrote once its queued adoptions have run.
    QByteArray drop(const QString& text, QPoint at)
    {
        // The capture starts before the first event so every line of the whole drag is caught;
        // output.text() puts standard output back.
        CapturedOutput output;
        QMimeData data;
        data.setText(text);
        // Enter, move and drop are sent in the order the window system delivers them, all offering
        // both copy and move.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &move);
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        Pump(30ms);
        return output.text();
    }

    // The text a drag from a row carries, as the drag-data test confirms.
    QString id(const QString& name) const { return AppModel::providerEncode(node(name)->id()); }
    QPoint middle(const QString& name) const { return list()->visualRect(row(name)).center(); }
    // A point on the row's top edge, between it and the row above, where a drop inserts instead of
    // adopting into a folder.
    QPoint topEdge(const QString& name) const
    {
        const QRect rect = list()->visualRect(row(name));
        return QPoint(rect.center().x(), rect.top());
    }

    // Owned by the view through Qt parenting, not by the fixture.
    AppModel* model = nullptr;
    std::unique_ptr<ContentView_Tree> view;
};

// ---- the sample's rows

struct RowsCase {
    // Rows to open in order, and the lines shown expects afterwards.
    const char* name;
    QStringList toOpen;
    QStringList expected;
};

// Runs the fixture once per RowsCase, with the sample set up fresh by SetUp.
class OutlineWindowRows : public OutlineWindow, public ::testing::WithParamInterface<RowsCase> { };

TEST_P(OutlineWindowRows, ShowTheSampleByTheRowRules)
{
    for (const QString& name : GetParam().toOpen)
        open(name);
    EXPECT_EQ(shown(), GetParam().expected);
}

// The last argument names each instance after its case, for example "closed".
INSTANTIATE_TEST_SUITE_P(
    Sample, OutlineWindowRows,
    ::testing::Values(
        RowsCase{"closed", {}, {"Inbox folder closed", "Spam folder closed", "Trash folder closed"}},
        RowsCase{"inbox",
                 {"Inbox"},
                 {"Inbox folder open", "  Friends folder closed", "  Work folder closed", "  Holidays! doc.text",
                  "  Report needed doc.text", "Spam folder closed", "Trash folder closed"}},
        // "FBook" is two levels down but of level 0: a folder.
        RowsCase{"fbook",
                 {"Inbox", "Friends", "FBook"},
                 {"Inbox folder open", "  Friends folder open", "    FBook folder open", "      Mostly harmless doc.text",
                  "      Re: Mostly harmless doc.text", "    Birthday party doc.text", "    Re: Birthday party doc.text",
                  "  Work folder closed", "  Holidays! doc.text", "  Report needed doc.text", "Spam folder closed",
                  "Trash folder closed"}},
        // An empty list opens to no rows.
        RowsCase{"trash",
                 {"Spam", "Trash"},
                 {"Inbox folder closed", "Spam folder open", "  [SPAM] Open now! doc.text",
                  "  [SPAM] Limited time offer doc.text", "Trash folder open"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutlineWindow, AFolderRowOnANodeWithoutParentShowsTheQuestionMarkUntilAdopted)
{
    // The holder's children are set only after the AppModel is built, so the loose node is listed
    // without having a parent.
    const Ptr loose = TreeNode::make(QStringLiteral("Loose"));
    const Ptr holder = TreeNode::make(QStringLiteral("Holder"), TreeNode::Children(std::vector<Ptr>{}));
    AppModel other({holder});
    // The holder's row lists the loose node, which names no parent.
    holder->setChildren(std::vector<Ptr>{loose});
    OutlineRows looseRows(other);
    const QModelIndex holderRow = looseRows.index(0, 0);
    ASSERT_EQ(looseRows.rowCount(holderRow), 1);
    const QModelIndex looseRow = looseRows.index(0, 0, holderRow);
    // The same index is read again after the adoption and shows the new symbol, so the symbol
    // follows the node's current parent.
    EXPECT_EQ(looseRow.data(OutlineRows::SymbolRole).toString(), QStringLiteral("folder.badge.questionmark"));
    const Ptr adopter = TreeNode::make(QStringLiteral("Adopter"));
    adopter->adopt(loose);
    EXPECT_EQ(looseRow.data(OutlineRows::SymbolRole).toString(), QStringLiteral("folder"));
}

// ---- renaming

TEST_F(OutlineWindow, ADoubleClickOnADocumentNameOpensEveryFieldOfItsRunEachWithItsOwnName)
{
    open(QStringLiteral("Inbox"));
    open(QStringLiteral("Spam"));
    CapturedOutput output;
    // The run here is Holidays! and Report needed, which both get fields; Spam's documents do not.
    // The capture holds the three lines written during the double click.
    doubleClickName(QStringLiteral("Holidays!"));
    EXPECT_EQ(output.text(), QByteArray("false\nHolidays!\nReport needed\n"));
    EXPECT_EQ(shown(), (QStringList{"Inbox folder open", "  Friends folder closed", "  Work folder closed",
                                    "  field \"Holidays!\" doc.text", "  field \"Report needed\" doc.text",
                                    "Spam folder open", "  [SPAM] Open now! doc.text",
                                    "  [SPAM] Limited time offer doc.text", "Trash folder closed"}));
    EXPECT_EQ(field(QStringLiteral("Holidays!"))->placeholderText(), QStringLiteral("Enter name"));
    EXPECT_TRUE(field(QStringLiteral("Holidays!"))->hasFocus());
}

TEST_F(OutlineWindow, ReturnInTheSecondOfThreeFieldsRenamesItsNodeOnlyAndClosesThemAll)
{
    // Three leaves built with a third argument of 1 under a folder named Box replace the sample;
    // the old view and its model go with view.reset().
    const auto leaf = [](const char* name) { return TreeNode::make(QString::fromLatin1(name), std::nullopt, 1); };
    view.reset();
    show(new AppModel({TreeNode::make(QStringLiteral("Box"), std::vector<Ptr>{leaf("one"), leaf("two"), leaf("three")})}));
    open(QStringLiteral("Box"));
    doubleClickName(QStringLiteral("one"));
    QLineEdit* first = field(QStringLiteral("one"));
    QLineEdit* second = field(QStringLiteral("two"));
    ASSERT_TRUE(first && second && field(QStringLiteral("three")));
    // " typed" stays in the first field only; Return in the second does not commit it, so "one"
    // keeps its name.
    QTest::keyClicks(first, QStringLiteral(" typed"));
    // Double clicks on the fields are the fields' own: editing goes on.
    QTest::mouseDClick(second, Qt::LeftButton);
    QTest::mouseDClick(first, Qt::LeftButton);
    Pump(10ms);
    // The same QLineEdit pointer shows the double clicks did not rebuild the fields.
    ASSERT_EQ(field(QStringLiteral("two")), second);
    second->setFocus();
    second->selectAll();
    QTest::keyClicks(second, QStringLiteral("Second"));
    // Escape and losing the focus neither commit nor close.
    QTest::keyClick(second, Qt::Key_Escape);
    first->setFocus();
    Pump(10ms);
    // The node is still named "two" after Escape and the focus change, so neither one committed.
    EXPECT_NE(node(QStringLiteral("two")), nullptr);
    ASSERT_EQ(field(QStringLiteral("two")), second);
    QTest::keyClick(second, Qt::Key_Return);
    // Return in one field closes the whole run, so both the renamed field and the first one
    // disappear.
    ASSERT_TRUE(PumpUntil([&] { return field(QStringLiteral("Second")) == nullptr && field(QStringLiteral("one")) == nullptr; }));
    EXPECT_EQ(Names(node(QStringLiteral("Box"))), (QStringList{"one", "Second", "three"}));
    EXPECT_EQ(shown(), (QStringList{"Box folder open", "  one doc.text", "  Second doc.text", "  three doc.text"}));
}

TEST_F(OutlineWindow, ADoubleClickNoInnerPartTakesGoesToTheFolderAround)
{
    open(QStringLiteral("Inbox"));
    // A document row's icon: the folder "Inbox" opens its own field.
    doubleClick(list()->iconRect(row(QStringLiteral("Holidays!"))).center());
    EXPECT_EQ(shown().first(), QStringLiteral("field \"Inbox\" folder open"));
    EXPECT_EQ(field(QStringLiteral("Holidays!")), nullptr);
    // A folder's label: its own field.
    doubleClickName(QStringLiteral("Work"));
    EXPECT_NE(field(QStringLiteral("Work")), nullptr);
}

// act receives the fixture and Spam's open field; nameAfter is the name Spam's node must have at
// the end.
struct FolderRenameCase {
    const char* name;
    std::function<void(OutlineWindow&, QLineEdit*)> act;
    QString nameAfter;
};

// The using declarations make these helpers public, so the case lambdas, which only get an
// OutlineWindow&, can call them after a static_cast.
class OutlineFolderRename : public OutlineWindow, public ::testing::WithParamInterface<FolderRenameCase> {
public:
    using OutlineWindow::doubleClick;
    using OutlineWindow::list;
    using OutlineWindow::row;
};

TEST_P(OutlineFolderRename, CommitsOnlyOnReturn)
{
    doubleClickName(QStringLiteral("Spam"));
    QLineEdit* spamField = field(QStringLiteral("Spam"));
    ASSERT_NE(spamField, nullptr);
    EXPECT_EQ(spamField->text(), QStringLiteral("Spam"));
    EXPECT_EQ(spamField->placeholderText(), QStringLiteral("Enter name"));
    GetParam().act(*this, spamField);
    Pump(10ms);
    // Spam is the root's second child, hence at(1).
    EXPECT_EQ(model->bootstrapRoot()->children()->at(1)->name(), GetParam().nameAfter);
    EXPECT_EQ(field(GetParam().nameAfter), nullptr);
    // Opened again, the field holds the node's name, not what was typed.
    doubleClickName(GetParam().nameAfter);
    ASSERT_NE(field(GetParam().nameAfter), nullptr);
    EXPECT_EQ(field(GetParam().nameAfter)->text(), GetParam().nameAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Sample, OutlineFolderRename,
    ::testing::Values(
        FolderRenameCase{"renamed",
                         [](OutlineWindow&, QLineEdit* f) {
                             f->selectAll();
                             QTest::keyClicks(f, QStringLiteral("Junk"));
                             QTest::keyClick(f, Qt::Key_Return);
                         },
                         QStringLiteral("Junk")},
        FolderRenameCase{"emptied",
                         [](OutlineWindow&, QLineEdit* f) {
                             // Clearing the field and pressing Return commits an empty name, so
                             // the node ends up named QString().
                             f->selectAll();
                             QTest::keyClick(f, Qt::Key_Backspace);
                             QTest::keyClick(f, Qt::Key_Return);
                         },
                         QString()},
        // A double click beside the field reaches the row: editing ends, the
        // name stays.
        FolderRenameCase{"cancelled",
                         [](OutlineWindow& w, QLineEdit* f) {
                             QTest::keyClicks(f, QStringLiteral(" abandoned"));
                             auto& self = static_cast<OutlineFolderRename&>(w);
                             const QRect rect = self.list()->visualRect(self.row(QStringLiteral("Spam")));
                             // Two pixels inside the row's left edge, outside the field, so the
                             // double click reaches the row and ends editing without committing.
                             self.doubleClick(QPoint(rect.left() + 2, rect.center().y()));
                         },
                         QStringLiteral("Spam")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutlineWindow, AnEmptiedFolderNameShowsTheFolderIconWithAnEmptyTitle)
{
    doubleClickName(QStringLiteral("Trash"));
    QLineEdit* trashField = field(QStringLiteral("Trash"));
    ASSERT_NE(trashField, nullptr);
    trashField->clear();
    QTest::keyClick(trashField, Qt::Key_Return);
    Pump(10ms);
    // With an empty title, the row's line starts with the blank text and a space, then "folder
    // closed".
    EXPECT_EQ(shown().last(), QStringLiteral(" folder closed"));
}

// ---- drags

TEST_F(OutlineWindow, ADragCarriesThePressedRowsIdAloneWhateverIsSelected)
{
    open(QStringLiteral("Inbox"));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, middle(QStringLiteral("Spam")));
    // Control-clicks build a selection of three rows, yet each drag below carries only the id of
    // the row pressed.
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, middle(QStringLiteral("Trash")));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, middle(QStringLiteral("Holidays!")));
    EXPECT_EQ(view->selectionIds(), (std::set<QUuid>{node("Spam")->id(), node("Trash")->id(), node("Holidays!")->id()}));
    for (const char* pressedOn : {"Trash", "Holidays!"}) {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, middle(QString::fromLatin1(pressedOn)));
        std::unique_ptr<QMimeData> data(list()->dragData());
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, middle(QString::fromLatin1(pressedOn)));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->text(), id(QString::fromLatin1(pressedOn)));
    }
    // The press and release alone start no drag, so no ids are marked as dragging afterwards.
    EXPECT_TRUE(view->draggingIds().empty());
}

// ---- drops

struct DropCase {
    const char* name;
    QStringList toOpen;
    // The dropped text (a row's name stands for its id) and where.
    QString dragged;
    // nameIsText sends dragged as it is; otherwise it is a row's name, turned into that row's id.
    bool nameIsText;
    QString target;
    // onEdge drops on the target's top edge instead of its middle.
    bool onEdge;
    QByteArray lines;
    // The node whose children are checked afterwards; "root" stands for the bootstrap root.
    QString holder;
    QStringList childrenAfter;
};

class OutlineDrops : public OutlineWindow, public ::testing::WithParamInterface<DropCase> { };

TEST_P(OutlineDrops, AdoptAsTheRowsSay)
{
    const DropCase& c = GetParam();
    for (const QString& name : c.toOpen)
        open(name);
    // The dragged text is built from the case, and so is the point: the target row's top edge or
    // its middle.
    const QString text = c.nameIsText ? c.dragged : id(c.dragged);
    const QPoint at = c.onEdge ? topEdge(c.target) : middle(c.target);
    EXPECT_EQ(drop(text, at), c.lines);
    // Checks where the node ended up through the children of the holder named by the case.
    const Ptr holder = c.holder == QLatin1String("root") ? model->bootstrapRoot() : node(c.holder);
    EXPECT_EQ(Names(holder), c.childrenAfter);
}

// Plain text writes nothing and changes nothing. A node dropped on a folder is appended to its
// children, even if it already lies there. At Spam's top edge, edgeIdx is 1, yet the node is still
// appended after Trash. At Report needed's edge, edgeIdx is 3, its place under Inbox, and again
// the node is appended. A node dropped into its own subtree, or an id that names no node, is not
// adopted.
INSTANTIATE_TEST_SUITE_P(
    Sample, OutlineDrops,
    ::testing::Values(
        DropCase{"outsideText", {}, "plain words", true, "Trash", false, "", "Trash", {}},
        DropCase{"folderOnItself", {}, "Trash", false, "Trash", false,
                 "On drop parent = Trash adopting Trash\nRejecting adoption, of Trash - tried to adopt self \n", "root",
                 {"Inbox", "Spam", "Trash"}},
        DropCase{"ontoItsHolder", {"Inbox"}, "Work", false, "Inbox", false, "On drop parent = Inbox adopting Work\n",
                 "Inbox", {"Friends", "Holidays!", "Report needed", "Work"}},
        DropCase{"intoAFolder", {"Inbox"}, "Holidays!", false, "Trash", false,
                 "On drop parent = Trash adopting Holidays!\n", "Trash", {"Holidays!"}},
        DropCase{"betweenTopLevelRows", {"Inbox"}, "Holidays!", false, "Spam", true,
                 "Got edgeIdx = 1, parent = __BOOTSTRAP_ROOT_ITEM provider count = 1\n"
                 "onInsert - New parent = __BOOTSTRAP_ROOT_ITEM adopting Holidays!\n",
                 "root", {"Inbox", "Spam", "Trash", "Holidays!"}},
        DropCase{"onADocumentRowsNearerEdge", {"Inbox"}, "Spam", false, "Report needed", true,
                 "Got edgeIdx = 3, parent = Inbox provider count = 1\nonInsert - New parent = Inbox adopting Spam\n",
                 "Inbox", {"Friends", "Work", "Holidays!", "Report needed", "Spam"}},
        DropCase{"intoItsOwnSubtree", {"Inbox", "Friends"}, "Inbox", false, "Birthday party", true,
                 "Got edgeIdx = 1, parent = Friends provider count = 1\n"
                 "onInsert - New parent = Friends adopting Inbox\n"
                 "Rejecting adoption, of Inbox - tried to have one of its descendants adopt it\n",
                 "Friends", {"FBook", "Birthday party", "Re: Birthday party"}},
        DropCase{"unknownId", {}, "0F2A7C55-1B4E-4D7A-9C3B-2E8F6A1D0B99", true, "Spam", true,
                 "Got edgeIdx = 1, parent = __BOOTSTRAP_ROOT_ITEM provider count = 1\n", "root",
                 {"Inbox", "Spam", "Trash"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutlineWindow, TextFromOutsideIsTakenAsACopySoItsSourceKeepsIt)
{
    // Checked both on a folder and on an edge: plain text is always taken as a copy, even when
    // Shift makes the proposed action a move.
    for (const bool onFolder : {true, false}) {
        QMimeData text;
        text.setText(QStringLiteral("a paragraph of someone's document"));
        const QPoint at = onFolder ? middle(QStringLiteral("Spam")) : topEdge(QStringLiteral("Spam"));
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &enter);
        // Shift proposes a move, as the window system does.
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_EQ(dropped.proposedAction(), Qt::MoveAction);
        QCoreApplication::sendEvent(viewport(), &dropped);
        ASSERT_TRUE(dropped.isAccepted());
        EXPECT_EQ(dropped.dropAction(), Qt::CopyAction) << onFolder;
    }
}

TEST_F(OutlineWindow, ANodeDroppedBetweenTopLevelRowsStaysADocumentRowAndStaysSelected)
{
    open(QStringLiteral("Inbox"));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, middle(QStringLiteral("Holidays!")));
    drop(id(QStringLiteral("Holidays!")), topEdge(QStringLiteral("Trash")));
    // With Holidays! moved out, Inbox open shows 4 lines (Inbox, Friends, Work, Report needed), so
    // mid(4) starts at Spam.
    EXPECT_EQ(shown().mid(4), (QStringList{"Spam folder closed", "Trash folder closed", "Holidays! doc.text"}));
    // The moved node's new row is selected, and the selection holds only it.
    EXPECT_TRUE(list()->selectionModel()->isSelected(row(QStringLiteral("Holidays!"))));
    EXPECT_EQ(view->selectionIds(), std::set<QUuid>{node(QStringLiteral("Holidays!"))->id()});
}

TEST_F(OutlineWindow, AnOpenRowStaysOpenInItsRunAndAnAdoptedOneArrivesClosed)
{
    open(QStringLiteral("Inbox"));
    open(QStringLiteral("Friends"));
    open(QStringLiteral("Spam"));
    // Inbox's run is rebuilt with a new row: Friends keeps its state.
    drop(id(QStringLiteral("[SPAM] Open now!")), middle(QStringLiteral("Inbox")));
    EXPECT_TRUE(list()->isExpanded(row(QStringLiteral("Friends"))));
    // Dropped between the rows of its own run, it goes to the run's end, open.
    drop(id(QStringLiteral("Friends")), topEdge(QStringLiteral("Holidays!")));
    EXPECT_EQ(shown().mid(0, 9),
              (QStringList{"Inbox folder open", "  Work folder closed", "  Holidays! doc.text", "  Report needed doc.text",
                           "  [SPAM] Open now! doc.text", "  Friends folder open", "    FBook folder closed",
                           "    Birthday party doc.text", "    Re: Birthday party doc.text"}));
    // Adopted into Trash, Friends arrives closed although it was open in Inbox.
    drop(id(QStringLiteral("Friends")), middle(QStringLiteral("Trash")));
    open(QStringLiteral("Trash"));
    EXPECT_EQ(shown().mid(shown().indexOf(QStringLiteral("Trash folder open"))),
              (QStringList{"Trash folder open", "  Friends folder closed"}));
}

TEST_F(OutlineWindow, AFolderOfLevelOneLeftEmptyIsADocumentRowFromItsRunsNextRebuild)
{
    open(QStringLiteral("Inbox"));
    open(QStringLiteral("Work"));
    // Both of Work's documents go to Trash, leaving Work with no children.
    drop(id(QStringLiteral("Next meeting")), middle(QStringLiteral("Trash")));
    drop(id(QStringLiteral("Team building")), middle(QStringLiteral("Trash")));
    // Work's own run is empty; the run listing Work has not been rebuilt.
    EXPECT_EQ(rows().form(row(QStringLiteral("Work"))), Form::folder);
    EXPECT_EQ(rows().rowCount(row(QStringLiteral("Work"))), 0);
    // Dropping Spam into Inbox rebuilds the run that lists Work, and only then does Work become a
    // document row with the doc.text symbol.
    drop(id(QStringLiteral("Spam")), middle(QStringLiteral("Inbox")));
    EXPECT_EQ(rows().form(row(QStringLiteral("Work"))), Form::document);
    EXPECT_EQ(row(QStringLiteral("Work")).data(OutlineRows::SymbolRole).toString(), QStringLiteral("doc.text"));
    // Inbox, of level 0, emptied: still a folder.
    for (const char* name : {"Friends", "Work", "Holidays!", "Report needed", "Spam"})
        drop(id(QString::fromLatin1(name)), middle(QStringLiteral("Trash")));
    ASSERT_TRUE(Names(node(QStringLiteral("Inbox"))).isEmpty());
    // After Inbox is emptied, it is moved to the top level by an edge drop, and its row is still a
    // folder.
    drop(id(QStringLiteral("Inbox")), topEdge(QStringLiteral("Trash")));
    EXPECT_EQ(rows().form(row(QStringLiteral("Inbox"))), Form::folder);
}

TEST_F(OutlineWindow, EnterAndExitSetTheFoldersTargetedFlagAndADropLeavesIt)
{
    QMimeData data;
    data.setText(QStringLiteral("anything"));
    // Sends a drag event of the given type at the point; a leave event carries no point.
    const auto send = [&](QEvent::Type type, QPoint at) {
        if (type == QEvent::DragLeave) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(viewport(), &leave);
            return;
        }
        if (type == QEvent::DragEnter) {
            QDragEnterEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport(), &e);
        } else if (type == QEvent::DragMove) {
            QDragMoveEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport(), &e);
        } else {
            QDropEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport(), &e);
        }
    };
    const auto targeted = [&](const char* name) { return rows().isTargeted(row(QString::fromLatin1(name))); };
    send(QEvent::DragEnter, middle(QStringLiteral("Spam")));
    EXPECT_TRUE(targeted("Spam"));
    send(QEvent::DragMove, middle(QStringLiteral("Trash")));
    EXPECT_FALSE(targeted("Spam"));
    EXPECT_TRUE(targeted("Trash"));
    // Between rows is no folder's.
    send(QEvent::DragMove, topEdge(QStringLiteral("Trash")));
    EXPECT_FALSE(targeted("Trash"));
    send(QEvent::DragMove, middle(QStringLiteral("Inbox")));
    // The move over Inbox marks it, and the leave clears the mark.
    send(QEvent::DragLeave, {});
    EXPECT_FALSE(targeted("Inbox"));
    send(QEvent::DragEnter, middle(QStringLiteral("Trash")));
    // After a drop the last folder stays marked, unlike after a leave.
    send(QEvent::Drop, middle(QStringLiteral("Trash")));
    Pump(10ms);
    EXPECT_TRUE(targeted("Trash"));
    // Text refused: a drag without text does not enter.
    QMimeData picture;
    picture.setImageData(QImage(4, 4, QImage::Format_ARGB32));
    // Data holding only an image is refused at enter, and no folder is marked.
    QDragEnterEvent refused(middle(QStringLiteral("Spam")), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(targeted("Spam"));
}

} // namespace

namespace {

TEST_F(OutlineWindow, ASelectedNodeMovedIntoAClosedFolderIsSelectedThereWhenItOpens)
{
    open(QStringLiteral("Inbox"));
    open(QStringLiteral("Work"));
    // Next meeting and Trash are selected; the drop moves Next meeting into Spam, which is closed.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, middle(QStringLiteral("Next meeting")));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, middle(QStringLiteral("Trash")));
    drop(id(QStringLiteral("Next meeting")), middle(QStringLiteral("Spam")));
    // The selection still holds the moved node's id while its row is hidden.
    EXPECT_EQ(view->selectionIds(), (std::set<QUuid>{node(QStringLiteral("Next meeting"))->id(), node(QStringLiteral("Trash"))->id()}));
    // Opening Spam shows the row selected, and Trash stays selected too.
    open(QStringLiteral("Spam"));
    EXPECT_TRUE(list()->selectionModel()->isSelected(row(QStringLiteral("Next meeting"))));
    EXPECT_TRUE(list()->selectionModel()->isSelected(row(QStringLiteral("Trash"))));
}

} // namespace
