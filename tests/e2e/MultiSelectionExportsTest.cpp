// The multi-selection exports through the built library: the pane they open
// and close, the lists they hand over (copied before the call returns), the
// positions the pane's buttons report, and the calls that do nothing.
#include "E2E.h"
#include "SearchBarRows.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zuvo::test;

namespace {

// Every lookup of the pane goes through FindWindow with this title, so a window with another title
// never counts as the pane.
const QString Title = QStringLiteral("Multi-Selection");

// Holds the positions the pane reports through Remove, in the order they arrive. SetUp clears it,
// so each test sees only its own clicks.
std::vector<int32_t> removals;
// Handed to the pane in each record as its removal callback. It only records the position, so a
// test can compare the whole sequence afterwards.
void Remove(int32_t position)
{
    removals.push_back(position);
}

// UTF-16 text the test owns and frees as the host would.
std::unique_ptr<std::u16string> Text(const char16_t* text)
{
    // The string lives on the heap and is freed when the returned pointer goes out of scope.
    // Activate and Send rely on that to end the text's life as soon as the export returns.
    return std::make_unique<std::u16string>(text);
}

QListView* Rows(QWidget* window)
{
    // Returns null for a null window, which lets RowCount report a missing pane instead of
    // dereferencing nothing.
    return window == nullptr ? nullptr : window->findChild<QListView*>(QStringLiteral("shapesList"));
}

class MultiSelectionExports : public ::testing::Test {
protected:
    // Runs once for the whole suite, and every test below assumes it returned 0.
    static void SetUpTestSuite() { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0); }
    void SetUp() override { removals.clear(); }
    // Closes the pane, closes every other window, then pumps events so deferred closing finishes.
    // Without this, a pane left from one test could be found by FindWindow in the next.
    void TearDown() override
    {
        close();
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }

    void Activate(const char16_t* name)
    {
        auto text = Text(name);
        // The record points at text that is freed when Activate returns, so any later use of the
        // name by the library must come from its own copy.
        const vbaMultiSelectionModel record{nullptr, Remove, reinterpret_cast<const ZuvoChar*>(text->c_str())};
        show(&record);
    }

    // Sends entries (shape id, slide) under the name; frees every string
    // as soon as the call returns.
    void Send(const char16_t* name, std::vector<std::pair<int32_t, int32_t>> entries)
    {
        // The names must stay alive through the assign call because each record only points into
        // them.
        std::vector<std::unique_ptr<std::u16string>> names;
        std::vector<ShapeInfoVBA> records;
        for (auto [shapeId, slide] : entries) {
            // Only the last digit of the id goes into the name. For example, shape 7 gives "Shape
            // 7" and shape 12 gives "Shape 2".
            names.push_back(Text((u"Shape " + std::u16string(1, char16_t(u'0' + shapeId % 10))).c_str()));
            records.push_back(ShapeInfoVBA{shapeId, reinterpret_cast<const ZuvoChar*>(names.back()->c_str()), slide});
        }
        auto presName = Text(name);
        // The presentation name is freed when Send returns, just like the shape names.
        assign(records.data(), static_cast<int32_t>(records.size()), reinterpret_cast<const ZuvoChar*>(presName->c_str()));
        // After the call, each shape name is overwritten with the same number of '#' units. A row
        // that still reads "Shape 7" therefore proves the library copied the text during the call.
        for (auto& text : names)
            text->assign(text->size(), u'#');
    }

    int RowCount() const
    {
        QListView* rows = Rows(FindWindow(Title));
        // Returns -1 when no pane is open, so an absent pane is never mistaken for an empty one.
        return rows == nullptr ? -1 : rows->model()->rowCount();
    }

    // These are fetched from the built library for each fixture instance, and decltype ties them
    // to the declared signatures.
    decltype(&showMultiSelection) show = ZUVO_EXPORT_FN(showMultiSelection);
    decltype(&closeMultiSelection) close = ZUVO_EXPORT_FN(closeMultiSelection);
    decltype(&assignMultiSelectList) assign = ZUVO_EXPORT_FN(assignMultiSelectList);
};

TEST_F(MultiSelectionExports, APaneShowsTheCopiedListAndReportsPositions)
{
    Activate(u"Presentation1.pptx");
    // The pane appears on a later pass of the event loop, not during the call, so the test pumps
    // until it shows up.
    ASSERT_TRUE(PumpUntil([] { return FindWindow(Title) != nullptr; }));
    EXPECT_EQ(RowCount(), 0);
    // Shape 7 appears twice, on slides 1 and 3. Both entries are kept, giving three rows.
    Send(u"Presentation1.pptx", {{7, 1}, {9, 2}, {7, 3}});
    ASSERT_EQ(RowCount(), 3);
    QListView* rows = Rows(FindWindow(Title));
    const QModelIndex third = rows->model()->index(2, 0);
    // The row at index 2 is entry {7, 3}. It is read after Send has overwritten its source
    // strings.
    EXPECT_EQ(third.data(Qt::DisplayRole).toString(), QStringLiteral("Slide 3: Shape 7"));
    // The "X" sits at the row's trailing edge.
    const QRect row = rows->visualRect(third);
    // The click lands 15 pixels inside the row's right edge, where the "X" is drawn. It should
    // report position 2.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.right() - 15, row.center().y()));
    Click(FindWindow(Title)->findChild<QPushButton*>(QStringLiteral("clearAllButton")));
    Pump();
    // The row click reports its position, 2, and Clear All reports -1, in that order. The Pump
    // before this check lets queued signals reach Remove.
    EXPECT_EQ(removals, std::vector<int32_t>({2, -1}));
    close();
    Pump();
    EXPECT_EQ(FindWindow(Title), nullptr);
}

TEST_F(MultiSelectionExports, ListsUnderUnknownNamesOrBadArgumentsChangeNothing)
{
    Activate(u"Deck.pptx");
    // Only this first list, sent under the exact name the pane was activated with, should add a
    // row.
    ASSERT_TRUE(PumpUntil([] { return FindWindow(Title) != nullptr; }));
    Send(u"Deck.pptx", {{1, 1}});
    // This name differs only in letter case, and the test expects it not to match.
    Send(u"deck.pptx", {{1, 1}, {2, 1}});
    Send(u"Other.pptx", {{1, 1}, {2, 1}});
    // Null arrays with a non-zero or negative count are both expected to be ignored.
    assign(nullptr, 2, reinterpret_cast<const ZuvoChar*>(u"Deck.pptx"));
    assign(nullptr, -1, reinterpret_cast<const ZuvoChar*>(u"Deck.pptx"));
    const ShapeInfoVBA unnamed{4, nullptr, 1};
    // A record whose shape name is null is expected to leave the list as it was.
    assign(&unnamed, 1, reinterpret_cast<const ZuvoChar*>(u"Deck.pptx"));
    const ShapeInfoVBA named{4, reinterpret_cast<const ZuvoChar*>(u"X"), 1};
    // A null presentation name is expected to leave the list as it was.
    assign(&named, 1, nullptr);
    // None of the calls after the first Send changed the single row.
    EXPECT_EQ(RowCount(), 1);
    // A count of 0 needs no array.
    assign(nullptr, 0, reinterpret_cast<const ZuvoChar*>(u"Deck.pptx"));
    // A count of 0 with a null array empties the list rather than being rejected.
    EXPECT_EQ(RowCount(), 0);
}

TEST_F(MultiSelectionExports, BadRecordsOpenNothing)
{
    // A null record, a record without a name and a record without a callback are each expected to
    // open nothing.
    show(nullptr);
    const vbaMultiSelectionModel noName{nullptr, Remove, nullptr};
    show(&noName);
    const vbaMultiSelectionModel noCallback{nullptr, nullptr, reinterpret_cast<const ZuvoChar*>(u"Deck.pptx")};
    show(&noCallback);
    // The 20ms pump gives any window posted for a later pass of the event loop time to appear
    // before the check.
    Pump(20ms);
    EXPECT_EQ(FindWindow(Title), nullptr);
}

TEST_F(MultiSelectionExports, ASecondActivationReplacesThePaneWithAnEmptyOne)
{
    Activate(u"A.pptx");
    ASSERT_TRUE(PumpUntil([] { return FindWindow(Title) != nullptr; }));
    Send(u"A.pptx", {{1, 1}});
    Activate(u"B.pptx");
    Pump(20ms);
    // Counting visible windows with the title shows whether the first pane was replaced or merely
    // covered by a second one.
    int shown = 0;
    for (QWidget* window : VisibleWindows())
        shown += window->windowTitle() == Title;
    EXPECT_EQ(shown, 1);
    // The new pane starts empty even though A's pane held one row.
    EXPECT_EQ(RowCount(), 0);
    // A's name is still known: its list reaches B's pane.
    Send(u"A.pptx", {{1, 1}, {2, 2}});
    EXPECT_EQ(RowCount(), 2);
}

TEST_F(MultiSelectionExports, AListAfterClosingShowsNoPane)
{
    // Closing when no pane is open must be harmless, since the rest of this test depends on it.
    close();
    Activate(u"Deck.pptx");
    ASSERT_TRUE(PumpUntil([] { return FindWindow(Title) != nullptr; }));
    close();
    // A list sent under a name still known after closing must not reopen the pane.
    Send(u"Deck.pptx", {{1, 1}});
    Pump(20ms);
    EXPECT_EQ(FindWindow(Title), nullptr);
}

TEST_F(MultiSelectionExports, TheSearchBarSeesTheModeOfTheMainWindowsPresentation)
{
    // A main window named DocumentWindow and titled Presentation1, made active before
    // SetMainWindowNumber is called.
    QMainWindow program;
    program.setObjectName(QStringLiteral("DocumentWindow"));
    program.setWindowTitle(QStringLiteral("Presentation1"));
    program.resize(700, 500);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program));
    ASSERT_EQ(ZUVO_EXPORT_FN(SetMainWindowNumber)(), 0);
    ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
    // These are the search-bar rows outside the mode, kept for the comparison at the end.
    const QStringList normal = SearchBarRows();
    ASSERT_TRUE(normal.contains(QStringLiteral("Align Matrix")));
    EXPECT_FALSE(normal.contains(QStringLiteral("Exit Multi-Selection")));

    // The mode is kept under the name without folder and extension, the
    // main window's title.
    Activate(u"/Users/me/Decks/Presentation1.pptx");
    ASSERT_TRUE(PumpUntil([] { return FindWindow(Title) != nullptr; }));
    // The pane took activation, so the main window is activated again. The search bar then
    // reflects the mode of the main window's presentation.
    program.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program));
    const QStringList inMode = SearchBarRows();
    EXPECT_TRUE(inMode.contains(QStringLiteral("Exit Multi-Selection")));
    EXPECT_FALSE(inMode.contains(QStringLiteral("Align Matrix")));

    close();
    Pump();
    // After closing, the rows must equal the earlier ones exactly, not just lack the exit entry.
    EXPECT_EQ(SearchBarRows(), normal);
}

} // namespace
