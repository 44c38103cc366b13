// The checker's rows and window, on screen, with the macro code's callbacks
// recording what reaches them.
#include "checker/ui/CheckerFeatureRowView.h"
#include "checker/ui/CheckerView.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/StepperWithTextFieldView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// One recorded callback invocation: which Record<Id> ran, and the cells and flag as they arrived,
// before any reply was written into them.
struct Call {
    int callback; // which of the recording callbacks
    int32_t current;
    int32_t max;
    VbaBool flag;
    bool operator==(const Call&) const = default;
};

// Shared by every recording callback. SetUp clears it together with reply, rangesSent, footersSent
// and calledInsideAction, so each test starts with nothing recorded.
std::vector<Call> calls;
// What the next call writes back into its cells, if anything.
std::optional<std::pair<int32_t, int32_t>> reply;
// Set while a row's button action runs: callbacks must never run inside it.
bool inButtonAction = false;
// Once any callback runs while inButtonAction is set, this stays true until the next SetUp.
bool calledInsideAction = false;

// Each Id gives a separate function with the ZuvoCheckerCallback signature, so the number in a
// Call shows which row callback fired. The cells are recorded first. Then, if reply is set, it is
// written into them the way the host reports new values. reply stays set for later calls too.
template <int Id>
void Record(int32_t* current, int32_t* max, VbaBool flag)
{
    calledInsideAction = calledInsideAction || inButtonAction;
    calls.push_back({Id, *current, *max, flag});
    if (reply) {
        *current = reply->first;
        *max = reply->second;
    }
}

std::vector<std::pair<int32_t, int32_t>> rangesSent;
std::vector<int32_t> footersSent;
// FullRecord installs this as fontSizeMinMaxSet. Each range Apply must append exactly one pair.
void RangeSet(int32_t minimum, int32_t maximum)
{
    rangesSent.emplace_back(minimum, maximum);
}
// FullRecord installs this as footerFontSizeSet, and it records every size the footer Apply sends.
void FooterSet(int32_t size)
{
    footersSent.push_back(size);
}

class Checker : public ::testing::Test {
protected:
    void SetUp() override
    {
        calls.clear();
        reply.reset();
        rangesSent.clear();
        footersSent.clear();
        calledInsideAction = false;
    }
    // Closes every window and pumps events, so nothing queued by one test is still pending when
    // the next test's SetUp clears the records.
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump(20ms);
    }

    // A row alone in a window, shown.
    CheckerFeatureRowView* ShowRow(int64_t count, ZuvoCheckerCallback iterate, ZuvoCheckerCallback remove,
                                   bool hideDelete = false, bool tick = false)
    {
        // Cleared here rather than in SetUp because one test shows several rows in turn through
        // this helper.
        notices.clear();
        // The closing lambda receives each (current, max) notice the row raises. Tests count these
        // to see exactly when notices are sent.
        auto* row = new CheckerFeatureRowView(QStringLiteral("Remove Double Words"), count, iterate, remove, hideDelete, tick,
                                              [this](int64_t c, int64_t m) { notices.emplace_back(c, m); });
        // Waits for visibility because an empty row clamps its counter, and raises its notice,
        // when it is shown.
        View::ShowWindow(row, DefaultStyleMask, true, true);
        EXPECT_TRUE(PumpUntil([row] { return row->isVisible(); }));
        return row;
    }

    // inButtonAction brackets the click. Any callback that ran inside the button's own action
    // would therefore set calledInsideAction, while callbacks run on a later pump leave it false.
    void Press(QToolButton* button)
    {
        ASSERT_NE(button, nullptr);
        inButtonAction = true;
        Click(button);
        inButtonAction = false;
    }

    std::vector<std::pair<int64_t, int64_t>> notices;
};

TEST_F(Checker, RowShowsWhatItsCountAndCallbacksOffer)
{
    // Expected shape of one row: whether it has arrows, a counter and a single Delete, and the
    // counter text if there is one.
    struct Case {
        int64_t count;
        bool hideDelete;
        bool tick;
        bool arrows, counterShown, deleteShown;
        const char* counter;
    };
    // Counts 5 and 0 give arrows, a counter and Delete. A count of -1 leaves only Delete All.
    // hideDelete drops the single Delete even when there is a count. The counter starts at 1 when
    // there are items and shows 0/0 when there are none.
    for (const Case& c : {Case{5, false, false, true, true, true, "1/5"}, Case{0, false, false, true, true, true, "0/0"},
                          Case{-1, false, false, false, false, false, nullptr},
                          Case{7, true, true, true, true, false, "1/7"}}) {
        CheckerFeatureRowView* row = ShowRow(c.count, nullptr, nullptr, c.hideDelete, c.tick);
        SCOPED_TRACE(c.count);
        EXPECT_EQ(row->previousButton() != nullptr, c.arrows);
        EXPECT_EQ(row->nextButton() != nullptr, c.arrows);
        EXPECT_EQ(row->counterLabel() != nullptr, c.counterShown);
        EXPECT_EQ(row->deleteButton() != nullptr, c.deleteShown);
        ASSERT_NE(row->deleteAllButton(), nullptr);
        EXPECT_EQ(row->deleteAllButton()->toolTip(), QStringLiteral("Delete All"));
        if (c.deleteShown) {
            EXPECT_EQ(row->deleteButton()->toolTip(), QStringLiteral("Delete"));
        }
        if (c.counter) {
            EXPECT_EQ(row->counterLabel()->text(), QString::fromLatin1(c.counter));
        }
        // Closes this case's window so the next case's row is the only one on screen.
        WindowManager::shared().closeAllWindows();
        Pump(10ms);
    }
}

// Without callbacks the arrows move the counter locally, held to 1..count. previous at 1 stays at
// 1, and six presses of next from 1 stop at 5.
TEST_F(Checker, RowWithoutCallbacksStepsLocallyWithinItsCount)
{
    CheckerFeatureRowView* row = ShowRow(5, nullptr, nullptr);
    Press(row->previousButton());
    EXPECT_EQ(row->counterLabel()->text(), QStringLiteral("1/5"));
    for (int i = 0; i < 6; ++i)
        Press(row->nextButton());
    EXPECT_EQ(row->counterLabel()->text(), QStringLiteral("5/5"));
    // Delete without a callback does nothing.
    Press(row->deleteButton());
    Pump(20ms);
    EXPECT_EQ(row->counterLabel()->text(), QStringLiteral("5/5"));
}

// Showing an empty row clamps it once and raises exactly one notice, (0, 0). Arrows on 0/0 change
// nothing and raise no further notice.
TEST_F(Checker, EmptyRowClampsOnceWhenShownWithOneNotice)
{
    CheckerFeatureRowView* row = ShowRow(0, nullptr, nullptr);
    EXPECT_EQ(row->counterLabel()->text(), QStringLiteral("0/0"));
    EXPECT_EQ(notices, (std::vector<std::pair<int64_t, int64_t>>{{0, 0}}));
    Press(row->nextButton());
    Press(row->previousButton());
    EXPECT_EQ(row->counterLabel()->text(), QStringLiteral("0/0"));
    EXPECT_EQ(notices.size(), 1u);
}

// Each press queues its callback for a later turn of the event loop. The calls arrive in press
// order with the counter's 1/5. previous and Delete All pass flag -1; next and Delete pass 0.
TEST_F(Checker, ArrowsAndDeletesCallTheHostLaterWithTheirFlags)
{
    CheckerFeatureRowView* row = ShowRow(5, Record<1>, Record<2>);
    Press(row->previousButton());
    Press(row->nextButton());
    Press(row->deleteButton());
    Press(row->deleteAllButton());
    // Nothing runs inside the button's action.
    EXPECT_TRUE(calls.empty());
    // Runs the event loop until all four queued calls have happened.
    ASSERT_TRUE(PumpUntil([] { return calls.size() == 4; }));
    EXPECT_FALSE(calledInsideAction);
    EXPECT_EQ(calls, (std::vector<Call>{{1, 1, 5, -1}, {1, 1, 5, 0}, {2, 1, 5, 0}, {2, 1, 5, -1}}));
}

// The counter shows what the host wrote into the cells, not a locally stepped value. Going from
// 1/5 to 4/9 changes both values, which gives two notices, each carrying the final pair. A second
// next that gets 4/9 written back unchanged raises none.
TEST_F(Checker, CounterShowsWhatTheHostWroteWithANoticePerChangedValue)
{
    CheckerFeatureRowView* row = ShowRow(5, Record<1>, Record<2>);
    reply = std::make_pair(4, 9);
    Press(row->nextButton());
    ASSERT_TRUE(PumpUntil([&] { return row->counterLabel()->text() == QStringLiteral("4/9"); }));
    EXPECT_EQ(notices, (std::vector<std::pair<int64_t, int64_t>>{{4, 9}, {4, 9}}));
    // Cells written back unchanged: no notice.
    Press(row->nextButton());
    // Waits for the second call, then pumps a little longer so a late notice would have time to
    // arrive.
    ASSERT_TRUE(PumpUntil([] { return calls.size() == 2; }));
    Pump(10ms);
    EXPECT_EQ(notices.size(), 2u);
}

// A delete's cells are taken at its press (1/5). An arrow reads the counter only when its turn
// comes. So the second next sees the 3/8 that the first next's reply wrote back.
TEST_F(Checker, DeleteTakesTheCellsAtThePressArrowsWhenTheirTurnComes)
{
    CheckerFeatureRowView* row = ShowRow(5, Record<1>, Record<2>);
    reply = std::make_pair(3, 8);
    // Both presses before either runs: next goes first and writes 3/8; the
    // delete still reports the counter as it was at its press, the later
    // arrow the counter as next left it.
    Press(row->nextButton());
    Press(row->deleteButton());
    Press(row->nextButton());
    ASSERT_TRUE(PumpUntil([] { return calls.size() == 3; }));
    EXPECT_EQ(calls[0], (Call{1, 1, 5, 0}));
    EXPECT_EQ(calls[1], (Call{2, 1, 5, 0}));
    EXPECT_EQ(calls[2], (Call{1, 3, 8, 0}));
}

// A row with count -1 has no counter, so Delete All passes current 1, max -1 and flag -1.
TEST_F(Checker, DeleteOnlyRowSendsOneAndMinusOne)
{
    CheckerFeatureRowView* row = ShowRow(-1, nullptr, Record<3>);
    Press(row->deleteAllButton());
    ASSERT_TRUE(PumpUntil([] { return calls.size() == 1; }));
    EXPECT_EQ(calls[0], (Call{3, 1, -1, -1}));
}

// Both calls are queued before the close, yet neither reaches the host once its window is gone.
TEST_F(Checker, ACallQueuedWhenItsWindowClosesIsDropped)
{
    CheckerFeatureRowView* row = ShowRow(5, Record<1>, Record<2>);
    Press(row->nextButton());
    Press(row->deleteAllButton());
    WindowManager::shared().closeAllWindows();
    Pump(50ms);
    EXPECT_TRUE(calls.empty());
}

// Distinct counts on several rows and callbacks on only some of them, plus both font setters.
// Fields left unset stay zero or null from the value-initialisation.
CheckerVBAModel FullRecord()
{
    CheckerVBAModel r{};
    r.doubleWordsCount = 2;
    r.doubleWordsIterate = Record<1>;
    r.doubleWordsDelete = Record<2>;
    r.multipleSpaceCount = 1;
    r.emptyPlaceholdersCount = 0;
    r.commentsCount = 4;
    r.notesCount = 3;
    r.notesDelete = Record<5>;
    r.ducumentPropertiesDelete = Record<6>;
    r.stampsCount = 1;
    r.outOfWorkSpaceCount = 2;
    r.animationsDelete = Record<7>;
    r.unusedLayoutsCount = 12;
    r.unusedLayoutsDelete = Record<8>;
    r.titleNotFollowingLayoutCount = 6;
    r.titleNotFollowingLayoutIterate = Record<9>;
    r.titleNotFollowingLayoutDelete = Record<10>;
    r.fontSizeMinMaxSet = RangeSet;
    r.footerFontSizeSet = FooterSet;
    r.minFontSize = 10;
    r.maxFontSize = 50;
    r.footerSize = 22;
    return r;
}

CheckerView* ShowChecker(const CheckerVBAModel& record)
{
    // The view is built from a CheckerModel, so its counts and sizes pass through the conversions
    // checked in CheckerModelTest.
    auto* view = new CheckerView(CheckerModel(record));
    View::ShowWindow(view, titled | fullSizeContentView | closable | resizable, false, true);
    EXPECT_TRUE(PumpUntil([view] { return view->isVisible(); }));
    return view;
}

// Eleven rows in a fixed order. The notes and unused-layouts labels carry their counts from the
// record, 3 and 12.
TEST_F(Checker, WindowListsTheChecksInOrderWithTheirGroups)
{
    CheckerView* view = ShowChecker(FullRecord());
    QStringList labels;
    for (CheckerFeatureRowView* row : view->rows())
        labels << row->label();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Remove Double Words"), QStringLiteral("Remove Multiple Spaces"),
                                   QStringLiteral("Remove Empty Placeholders"), QStringLiteral("Remove Comment"),
                                   QStringLiteral("Remove Notes (3)"), QStringLiteral("Remove Document Properties"),
                                   QStringLiteral("Remove Stamps"), QStringLiteral("Remove out of workspace items"),
                                   QStringLiteral("Remove Transitions And Animations"),
                                   QStringLiteral("Delete Unused Layouts(12)"),
                                   QStringLiteral("Slide Title Not Following Layout")}));
    QStringList groups;
    for (QGroupBox* box : view->findChildren<QGroupBox*>())
        groups << box->accessibleName();
    // Group boxes are found in child order and identified by their accessible names.
    EXPECT_EQ(groups, (QStringList{QStringLiteral("Remove Confidential Info"), QStringLiteral("Font Size Range")}));
    // Rows 4.1 to 4.5 sit in the first group.
    auto* confidential = view->findChildren<QGroupBox*>().first();
    // The confidential-info group holds exactly five of the rows.
    EXPECT_EQ(confidential->findChildren<CheckerFeatureRowView*>().size(), 5);
    // Delete-only rows: notes, document properties, animations, layouts.
    for (int i : {4, 5, 8, 9})
        EXPECT_EQ(view->rows()[i]->previousButton(), nullptr) << i;
    // The title row: no single delete, the tick on Delete All.
    EXPECT_EQ(view->rows()[10]->deleteButton(), nullptr);
    // The title row still has arrows even though it has no single Delete.
    EXPECT_NE(view->rows()[10]->nextButton(), nullptr);
    // The hosting window takes the title "Checker".
    EXPECT_EQ(view->window()->windowTitle(), QStringLiteral("Checker"));
}

// Only the two group titles take the larger bold font: the rows, their
// counters, "Min", "Max" and the fields keep the window's. The rows end as
// far from the right edge as they start from the left one, 30 points out of
// the boxes.
TEST_F(Checker, OnlyTheTitlesAreBoldAndTheRowsKeepBothMargins)
{
    CheckerView* view = ShowChecker(FullRecord());
    const QFont plain = QApplication::font();
    QStringList titles;
    // Hidden labels are skipped. Each visible label is either a bold title larger than the
    // application font, or plain at exactly its size.
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        const QFont font = label->font();
        if (font.bold()) {
            titles << label->text();
            EXPECT_GT(font.pointSizeF(), plain.pointSizeF()) << label->text().toStdString();
        } else {
            EXPECT_EQ(font.pointSizeF(), plain.pointSizeF()) << label->text().toStdString();
        }
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Remove Confidential Info"), QStringLiteral("Font Size Range")}));
    // The size fields must also keep the application's plain font, not the titles' bold one.
    for (QLineEdit* field : view->findChildren<QLineEdit*>()) {
        EXPECT_FALSE(field->font().bold()) << field->accessibleName().toStdString();
        EXPECT_EQ(field->font().pointSizeF(), plain.pointSizeF()) << field->accessibleName().toStdString();
    }

    auto* scroll = view->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Lets layout settle before positions are measured.
    Pump(50ms);
    QWidget* viewport = scroll->viewport();
    // As tall as the screen allows, then short enough for a scroll bar.
    for (int height : {0, 300}) {
        if (height > 0) {
            View::hostingWindow(view)->resize(View::hostingWindow(view)->width(), height);
            Pump(50ms);
            EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
        }
        for (CheckerFeatureRowView* row : view->rows()) {
            QLabel* label = row->findChild<QLabel*>();
            // left is the label's x in viewport coordinates. right is the gap from Delete All's
            // right edge to the viewport's right edge. A 1-point difference allows for rounding.
            const int left = label->mapTo(viewport, QPoint(0, 0)).x();
            QToolButton* last = row->deleteAllButton();
            const int right = viewport->width() - last->mapTo(viewport, QPoint(last->width(), 0)).x();
            EXPECT_LE(std::abs(left - right), 1) << row->label().toStdString() << ": " << left << " and " << right;
            // Only rows that sit directly in the scroll content must start exactly 30 points in.
            // Rows inside a group box are held only to equal margins.
            if (row->parentWidget() == scroll->widget())
                EXPECT_EQ(left, 30) << row->label().toStdString();
        }
    }
}

// The notes row (index 4) gets 7/0 written back, and its label takes the written maximum, 0, not
// the current value. Its call still shows 1, -1, -1, as for any delete-only row. The layouts row
// gets 1/2, and both its label and the model's count follow the 2.
TEST_F(Checker, CountedLabelsFollowTheMaximumTheHostReports)
{
    CheckerView* view = ShowChecker(FullRecord());
    reply = std::make_pair(7, 0);
    Click(view->rows()[4]->deleteAllButton());
    ASSERT_TRUE(PumpUntil([&] { return view->notesLabel()->text() == QStringLiteral("Remove Notes (0)"); }));
    EXPECT_EQ(calls.back(), (Call{5, 1, -1, -1}));
    reply = std::make_pair(1, 2);
    Click(view->rows()[9]->deleteAllButton());
    ASSERT_TRUE(PumpUntil([&] { return view->unusedLayoutsLabel()->text() == QStringLiteral("Delete Unused Layouts(2)"); }));
    EXPECT_EQ(view->model().unusedLayoutsCount, 2);
}

// The fields bound each other. Min runs from 1 up to the current max, 50. Max runs from the
// current min, 10, up to 1000. Typing 50 into Min raises Max's lower bound to 50.
TEST_F(Checker, FieldRangesFollowEachOtherAndApplySendsOnce)
{
    CheckerView* view = ShowChecker(FullRecord());
    EXPECT_EQ(view->minField()->minimum(), 1);
    EXPECT_EQ(view->minField()->maximum(), 50);
    EXPECT_EQ(view->maxField()->minimum(), 10);
    EXPECT_EQ(view->maxField()->maximum(), 1000);

    QLineEdit* min = view->minField()->textField();
    min->selectAll();
    TypeText(min, QStringLiteral("50"));
    Pump(10ms);
    EXPECT_EQ(view->model().minFontSize, 50);
    EXPECT_EQ(view->maxField()->minimum(), 50);
    EXPECT_EQ(view->maxField()->maximum(), 1000);

    min->selectAll();
    TypeText(min, QStringLiteral("12"));
    // Typing into Max would pass through values below Min: the arrows.
    Click(view->maxField()->downArrow());
    Click(view->maxField()->downArrow());
    Pump(10ms);
    // Two down arrows from 50 give 48, and Min's upper bound follows to 48.
    EXPECT_EQ(view->model().maxFontSize, 48);
    EXPECT_EQ(view->minField()->maximum(), 48);
    EXPECT_TRUE(rangesSent.empty()) << "nothing is sent while editing";
    Click(view->rangeApplyButton());
    Click(view->footerApplyButton());
    // Each Apply sends once, with the values at that moment: the edited range 12 and 48, and the
    // untouched footer 22.
    EXPECT_EQ(rangesSent, (std::vector<std::pair<int32_t, int32_t>>{{12, 48}}));
    EXPECT_EQ(footersSent, (std::vector<int32_t>{22}));
    EXPECT_EQ(view->rangeApplyButton()->toolTip(), QStringLiteral("Apply All"));
}

// Closing through close(), Escape on the window, or Escape inside the focused footer field must
// not call any row callback or either font setter.
TEST_F(Checker, ClosingSendsNothingWhicheverWay)
{
    for (int way = 0; way < 3; ++way) {
        CheckerView* view = ShowChecker(FullRecord());
        QWidget* window = view->window();
        if (way == 0) {
            window->close();
        } else if (way == 1) {
            PressKey(window, Qt::Key_Escape);
        } else {
            // Escape must close the window from inside a text field too, not only from the window
            // itself.
            view->footerField()->textField()->setFocus();
            PressKey(view->footerField()->textField(), Qt::Key_Escape);
        }
        ASSERT_TRUE(PumpUntil([window] { return !window->isVisible(); })) << way;
        Pump(20ms);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(rangesSent.empty());
        EXPECT_TRUE(footersSent.empty());
        WindowManager::shared().closeAllWindows();
        Pump(10ms);
    }
}

// With both font setters null the Apply buttons call nothing, and the window stays open.
TEST_F(Checker, NullFontCallbacksMakeApplyDoNothing)
{
    CheckerVBAModel r = FullRecord();
    r.fontSizeMinMaxSet = nullptr;
    r.footerFontSizeSet = nullptr;
    CheckerView* view = ShowChecker(r);
    Click(view->rangeApplyButton());
    Click(view->footerApplyButton());
    EXPECT_TRUE(view->isVisible());
}

// DockedFrame keeps the width, puts the right edge on the visible area's right edge (1440 - 420 =
// 1020), and takes the visible area's full height 875 and bottom y 25.
TEST(CheckerDocking, RightEdgeFullVisibleHeight)
{
    // A 1440 x 875 visible area (upward coordinates, starting above a dock).
    const QRectF visible(0, 25, 1440, 875);
    const QRectF docked = CheckerView::DockedFrame(QRectF(300, 200, 420, 500), visible);
    EXPECT_EQ(docked.x(), 1020);
    EXPECT_EQ(docked.width(), 420);
    EXPECT_EQ(docked.height(), 875);
    EXPECT_EQ(docked.y(), 25); // the bottom on the visible bottom
}

} // namespace
