// The Edit Fonts window in its modal loop, driven by clicks and keys; what
// it hands back is read from the result once the loop has returned.
#include "fonts/ui/EditFontsView.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/SlideRangeRow.h"
#include "widgets/SlideStepper.h"
#include "FontsFixture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

using SelectAll = EditFontsModel::SelectAllEnum;

// Only Arial is in Deck's default installed list. The other three are deck-only, so they lead the
// new-font menu.
const QString DeckOne = QStringLiteral("Deck One");
const QString DeckTwo = QStringLiteral("Deck Two");
const QString ChartOnly = QStringLiteral("Chart Only");
const QString Arial = QStringLiteral("Arial");

// Five slides, the current one 2. Standard: Deck One 3, Deck Two 2 (one in a
// chart), Chart Only 1, Arial 1; complex: Arial 1, Deck Two 1.
EditFontsModel Deck(std::shared_ptr<EditFontsResult> result, std::int64_t maxSlide = 5,
                    QStringList installed = {QStringLiteral("Arial"), QStringLiteral("Calibri")})
{
    const std::vector<EditFontsFontStruct> uses{
        OnSlide(DeckOne, 1),        OnSlide(DeckOne, 2),      OnSlide(DeckOne, 3),
        OnSlide(DeckTwo, 2),        OnSlide(DeckTwo, 4, true), OnSlide(ChartOnly, 1, true),
        OnSlide(Arial, 5),          OnSlide(Arial, 1, false, true), OnSlide(DeckTwo, 3, false, true)};
    // Current slide 2. There are no master tuples, so the masters box changes nothing in these
    // tests. The new-font menu gets the three deck-only names followed by Arial and Calibri.
    return EditFontsModel(2, maxSlide, GroupFontUses(uses), {}, std::move(result), installed);
}

class EditFontsWindow : public ::testing::Test {
protected:
    // Closes any window a failed assertion left open, then pumps events so that closing finishes
    // before the next test starts.
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    // Shows the window modally and runs actions inside its loop; closes it
    // afterwards if the actions left it open.
    void Run(EditFontsModel model, const std::function<void(EditFontsView&)>& actions)
    {
        // Copied before the model is moved into the view on the next line. These are the same item
        // references the view uses.
        items = model.allItems;
        auto* view = new EditFontsView(std::move(model));
        // The QPointer becomes null if the view is deleted while the actions run, for example when
        // Apply or Escape closes the window.
        QPointer<EditFontsView> guarded(view);
        bool ran = false;
        // ShowWindowDialog blocks in its own loop, so the actions are queued to start once the
        // view is visible inside that loop.
        WhenReady([guarded] { return guarded != nullptr && guarded->isVisible(); },
                  [&, guarded] {
                      ran = true;
                      actions(*guarded);
                      if (guarded != nullptr) {
                          if (auto window = View::hostingWindow(guarded))
                              window->close();
                      }
                  });
        // Returns only after the window closes, whether the actions closed it or the code above
        // did.
        View::ShowWindowDialog(view, EditFontsView::WindowStyle);
        EXPECT_TRUE(ran) << "the window's loop ran the actions";
    }

    // Rows of the visible list in display order, each as a tick marker followed by the row label,
    // such as "[x] Deck Two (2)".
    static QStringList Rows(const EditFontsView& view)
    {
        QStringList rows;
        for (const EditFontsItemRef& item : view.visibleItems()) {
            EditFontsItemView* row = view.row(item->font);
            rows << (row->checkBox()->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + row->label();
        }
        return rows;
    }

    // A click toggles the box, so a second Tick on the same font unticks it. The asserts stop a
    // tick from landing on a missing or hidden row.
    static void Tick(EditFontsView& view, const QString& font)
    {
        EditFontsItemView* row = view.row(font);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->isVisible()) << font.toStdString();
        Click(row->checkBox());
    }

    // "Complex Fonts In Deck", picked with the keyboard.
    static void ChooseComplex(EditFontsView& view)
    {
        // One Down key from "Fonts In Deck" lands on the complex entry, which the assert checks,
        // so this helper expects the menu to be on Standard when called.
        view.kindMenu()->setFocus();
        PressKey(view.kindMenu(), Qt::Key_Down);
        ASSERT_EQ(view.kindMenu()->currentText(), QStringLiteral("Complex Fonts In Deck"));
    }

    // The highlighted select-all segment, or "none".
    static QString Highlighted(const EditFontsView& view)
    {
        // With mixed ticks neither segment is checked, which this helper reports as "none".
        if (view.selectAllButton()->isChecked())
            return QStringLiteral("Select All");
        if (view.unselectAllButton()->isChecked())
            return QStringLiteral("UnSelect All");
        return QStringLiteral("none");
    }

    // gtest builds a new fixture for each test, so each test starts with a default result. The
    // view writes into it, and the test reads it after Run returns.
    std::shared_ptr<EditFontsResult> result = std::make_shared<EditFontsResult>();
    std::vector<EditFontsItemRef> items;
};

TEST_F(EditFontsWindow, OpensWithTheModelsStateAndTheListByCount)
{
    Run(Deck(result), [&](EditFontsView& view) {
        EXPECT_TRUE(view.rangeRow()->option(SlideRangeRadioEnum::AllSlides)->isChecked());
        EXPECT_TRUE(view.mastersBox()->isChecked());
        EXPECT_TRUE(view.chartsBox()->isChecked());
        EXPECT_EQ(view.kindMenu()->currentText(), QStringLiteral("Fonts In Deck"));
        EXPECT_EQ(Highlighted(view), QStringLiteral("UnSelect All"));
        // Chart Only and Arial both count 1; Chart Only's first use comes earlier in Deck, so it
        // is listed first.
        EXPECT_EQ(Rows(view), QStringList({QStringLiteral("[ ] Deck One (3)"), QStringLiteral("[ ] Deck Two (2)"),
                                           QStringLiteral("[ ] Chart Only (1)"), QStringLiteral("[ ] Arial (1)")}));
        EXPECT_EQ(view.newFontMenu()->currentText(), QStringLiteral("Deck One"));
        EXPECT_EQ(view.newFontMenu()->count(), 5) << "three deck fonts not installed, then the two installed";
        EXPECT_TRUE(View::hostingWindow(&view)->windowTitle().isEmpty());
    });
}

// "Complex Fonts In Deck" is wider than its 150-point menu: the menu ends it
// with "…" instead of cutting it off, and no other text of the window is cut.
TEST_F(EditFontsWindow, EveryTextReadsInFullOrEndsInAnEllipsis)
{
    Run(Deck(result), [&](EditFontsView& view) {
        ChooseComplex(view);
        Pump();
        EXPECT_EQ(CutTexts(view.window()), QStringList());
        // The menu exposes its drawn text through the "shownText" property. Dropping the final
        // ellipsis must leave a prefix of the full label.
        const QString shown = view.kindMenu()->property("shownText").toString();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(QStringLiteral("Complex Fonts In Deck").startsWith(shown.chopped(1))) << shown.toStdString();
    });
}

// Select All ticks every visible row. Unticking Deck Two makes the picker Mixed, and ticking it
// again returns to Select All without a button click.
TEST_F(EditFontsWindow, TheSelectAllCycle)
{
    Run(Deck(result), [&](EditFontsView& view) {
        Click(view.selectAllButton());
        EXPECT_EQ(Highlighted(view), QStringLiteral("Select All"));
        for (const QString& row : Rows(view))
            EXPECT_TRUE(row.startsWith(QStringLiteral("[x]"))) << row.toStdString();
        Tick(view, DeckTwo);
        EXPECT_EQ(Highlighted(view), QStringLiteral("none")) << "mixed ticks highlight neither segment";
        EXPECT_EQ(view.model().selectAllPicker, SelectAll::Mixed);
        Tick(view, DeckTwo);
        EXPECT_EQ(Highlighted(view), QStringLiteral("Select All"));
        Click(view.selectAllButton());
        EXPECT_EQ(Highlighted(view), QStringLiteral("Select All")) << "clicking the highlighted segment keeps it";
        Click(view.unselectAllButton());
        EXPECT_EQ(Highlighted(view), QStringLiteral("UnSelect All"));
        for (const QString& row : Rows(view))
            EXPECT_TRUE(row.startsWith(QStringLiteral("[ ]"))) << row.toStdString();
    });
}

// Deck lists four families. The first three ticks leave a mix, and the fourth ticks them all.
// Toggling all four again unticks them all and highlights UnSelect All.
TEST_F(EditFontsWindow, TickingAllOrNoneByHandMovesTheHighlight)
{
    Run(Deck(result), [&](EditFontsView& view) {
        for (const QString& font : {DeckOne, DeckTwo, ChartOnly}) {
            Tick(view, font);
            EXPECT_EQ(Highlighted(view), QStringLiteral("none"));
        }
        Tick(view, Arial);
        EXPECT_EQ(Highlighted(view), QStringLiteral("Select All"));
        for (const QString& font : {DeckOne, DeckTwo, ChartOnly, Arial})
            Tick(view, font);
        EXPECT_EQ(Highlighted(view), QStringLiteral("UnSelect All"));
    });
}

// With charts off, Chart Only has no use left and drops out with its tick. Deck Two loses its
// slide-4 chart use and goes from 2 to 1 but stays ticked. Deck One is unticked, so neither
// segment is highlighted.
TEST_F(EditFontsWindow, AFamilyLeavingTheListLosesItsTickAndAFamilyStayingKeepsIt)
{
    Run(Deck(result), [&](EditFontsView& view) {
        Tick(view, ChartOnly);
        Tick(view, DeckTwo);
        Tick(view, Arial);
        Click(view.chartsBox());
        EXPECT_EQ(Rows(view), QStringList({QStringLiteral("[ ] Deck One (3)"), QStringLiteral("[x] Deck Two (1)"),
                                           QStringLiteral("[x] Arial (1)")}))
            << "counts follow the box at once";
        EXPECT_EQ(Highlighted(view), QStringLiteral("none"));
        Click(view.chartsBox());
        EXPECT_EQ(Rows(view), QStringList({QStringLiteral("[ ] Deck One (3)"), QStringLiteral("[x] Deck Two (2)"),
                                           QStringLiteral("[ ] Chart Only (1)"), QStringLiteral("[x] Arial (1)")}))
            << "the chart-only family comes back unticked";

        // Switching the kind: Arial and Deck Two are listed under both.
        ChooseComplex(view);
        // Deck One has no complex use, so only the two ticked families remain, and Select All
        // lights up.
        EXPECT_EQ(Rows(view), QStringList({QStringLiteral("[x] Deck Two (1)"), QStringLiteral("[x] Arial (1)")}));
        EXPECT_EQ(Highlighted(view), QStringLiteral("Select All"));
    });
}

// The QPointer would go null if the row were destroyed. It stays valid and is the same row
// afterwards, so refiltering hides rows rather than rebuilding them.
TEST_F(EditFontsWindow, OneRowPerFamilySurvivesRefiltering)
{
    Run(Deck(result), [&](EditFontsView& view) {
        QPointer<EditFontsItemView> chartRow = view.row(ChartOnly);
        Click(view.chartsBox());
        EXPECT_FALSE(chartRow->isVisible());
        Click(view.chartsBox());
        EXPECT_EQ(view.row(ChartOnly), chartRow.data());
        EXPECT_TRUE(chartRow->isVisible());
    });
}

// The context menu on a row offers one action, which puts that family, here the installed Arial,
// into the new-font menu. After Apply, the range is all slides, 1 to 5, and userPref is 3,
// matching both boxes on under Standard.
TEST_F(EditFontsWindow, UseThisFontThenApplyHandsItBack)
{
    Run(Deck(result), [&](EditFontsView& view) {
        Tick(view, DeckOne);
        EditFontsItemView* row = view.row(Arial);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, row->rect().center(),
                                    row->mapToGlobal(row->rect().center()));
        QApplication::sendEvent(row, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        QAction* use = menu->actions().front();
        EXPECT_EQ(use->text(), QStringLiteral("Use this Font"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(use).center());
        EXPECT_EQ(view.newFontMenu()->currentText(), Arial);
        Click(view.applyButton());
    });
    EXPECT_EQ(result->newFont, Arial);
    EXPECT_EQ(result->fontsChanged, QStringList({DeckOne}));
    EXPECT_EQ(result->fromSlide, 1);
    EXPECT_EQ(result->toSlide, 5);
    EXPECT_EQ(result->userPref, 3);
}

// masters or charts false means the test unticks that box; complex means it switches the kind. The
// last three fields are the expected result.
struct ApplyCase {
    const char* name;
    bool masters, charts, complex;
    SlideRangeRadioEnum range;
    std::int32_t userPref;
    std::int64_t from, to;
};

class EditFontsApply : public EditFontsWindow, public ::testing::WithParamInterface<ApplyCase> {};

// The specific range opens at 1 to 5, so one up click on From and one down click on To give 2 to
// 4. The current-slide row expects 2 to 2, since Deck opens on slide 2.
TEST_P(EditFontsApply, HandsBackTheRangeAndTheOptions)
{
    const ApplyCase& c = GetParam();
    Run(Deck(result), [&](EditFontsView& view) {
        if (!c.masters)
            Click(view.mastersBox());
        if (!c.charts)
            Click(view.chartsBox());
        if (c.complex)
            ChooseComplex(view);
        Click(view.rangeRow()->option(c.range));
        if (c.range == SlideRangeRadioEnum::SpecificSlide) {
            Click(view.rangeRow()->fromStepper()->upArrow());
            Click(view.rangeRow()->toStepper()->downArrow());
        }
        Click(view.selectAllButton());
        Click(view.applyButton());
    });
    EXPECT_EQ(result->userPref, c.userPref);
    EXPECT_EQ(result->fromSlide, c.from);
    EXPECT_EQ(result->toSlide, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditFontsApply,
    ::testing::Values(ApplyCase{"both_boxes_standard_all", true, true, false, SlideRangeRadioEnum::AllSlides, 3, 1, 5},
                      ApplyCase{"no_boxes_complex_current", false, false, true, SlideRangeRadioEnum::CurrentSlide, 4,
                                2, 2},
                      ApplyCase{"everything_complex_specific", true, true, true, SlideRangeRadioEnum::SpecificSlide, 7,
                                2, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The ticks are made in the order Arial, Deck One, Deck Two, but fontsChanged follows the count
// order of the list.
TEST_F(EditFontsWindow, TickedFamiliesGoBackInListOrder)
{
    Run(Deck(result), [&](EditFontsView& view) {
        Tick(view, Arial);
        Tick(view, DeckOne);
        Tick(view, DeckTwo);
        Click(view.applyButton());
    });
    EXPECT_EQ(result->fontsChanged, QStringList({DeckOne, DeckTwo, Arial}));
}

// Four down clicks take To from 5 to 1. The From up click then cannot pass To, so From stays at 1.
// Slide 1 shows Deck One and Chart Only; Arial's slide-1 use is complex.
TEST_F(EditFontsWindow, TheSteppersStopAtEachOther)
{
    Run(Deck(result), [&](EditFontsView& view) {
        Click(view.rangeRow()->option(SlideRangeRadioEnum::SpecificSlide));
        SlideStepper* from = view.rangeRow()->fromStepper();
        SlideStepper* to = view.rangeRow()->toStepper();
        for (int i = 0; i < 4; ++i)
            Click(to->downArrow());
        EXPECT_EQ(to->label(), QStringLiteral("To 1"));
        Click(from->upArrow());
        EXPECT_EQ(from->label(), QStringLiteral("From Slide 1"));
        EXPECT_EQ(Rows(view), QStringList({QStringLiteral("[ ] Deck One (1)"), QStringLiteral("[ ] Chart Only (1)")}));
        Click(view.selectAllButton());
        Click(view.applyButton());
    });
    EXPECT_EQ(result->fromSlide, 1);
    EXPECT_EQ(result->toSlide, 1);
    EXPECT_EQ(result->fontsChanged, QStringList({DeckOne, ChartOnly}));
}

// Escape closes the window without applying, so the result keeps its default values.
TEST_F(EditFontsWindow, EscapeHandsBackNothing)
{
    Run(Deck(result), [&](EditFontsView& view) {
        Click(view.selectAllButton());
        PressKey(view.window(), Qt::Key_Escape);
    });
    EXPECT_TRUE(result->fontsChanged.isEmpty());
    EXPECT_EQ(result->fromSlide, 0);
}

// With no slides, both steppers are disabled and the range stays at 1 to 0, which Apply still
// hands back along with the selected Deck One.
TEST_F(EditFontsWindow, ADeckWithoutSlidesDisablesTheSteppersAndApplyStillRuns)
{
    Run(Deck(result, 0), [&](EditFontsView& view) {
        Click(view.rangeRow()->option(SlideRangeRadioEnum::SpecificSlide));
        EXPECT_FALSE(view.rangeRow()->fromStepper()->isEnabled());
        EXPECT_FALSE(view.rangeRow()->toStepper()->isEnabled());
        Click(view.applyButton());
    });
    EXPECT_EQ(result->fromSlide, 1);
    EXPECT_EQ(result->toSlide, 0);
    EXPECT_EQ(result->newFont, DeckOne);
}

TEST_F(EditFontsWindow, WithoutANewFamilyApplyHandsBackNothing)
{
    // Every deck family installed and the first installed name empty.
    const std::vector<EditFontsFontStruct> uses{OnSlide(Arial, 1)};
    // Arial is the only deck family and it is installed, so selectedFont becomes the empty first
    // installed name, as in the families table.
    EditFontsModel model(1, 1, GroupFontUses(uses), {}, result, {QString(), Arial});
    ASSERT_TRUE(model.selectedFont.isEmpty());
    Run(model, [&](EditFontsView& view) {
        Click(view.selectAllButton());
        Click(view.applyButton());
    });
    EXPECT_TRUE(result->fontsChanged.isEmpty());
    EXPECT_TRUE(result->newFont.isEmpty());
}

} // namespace
