// The Resize Selection window and its reference-point grid, shown offscreen
// as tool windows and driven with simulated clicks and keys.
#include "resize/ui/MagicResizeReferenceGridView.h"
#include "resize/ui/MagicResizeView.h"
#include "widgets/StepperWithTextFieldView.h"
#include "TestSupport.h"
#include "platform/EventMonitor.h"
#include "platform/View.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace zuvo;
using namespace zuvo::test;

namespace {

using Grid = MagicResizeReferenceGridView;

class ResizeView : public ::testing::Test {
protected:
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    MagicResizeView* Show(float width = 144, float height = 72)
    {
        // Noted before the window is shown, so ExpectClosed can check that closing removed exactly
        // the monitors the window added.
        monitorsBefore = EventMonitor::MonitorCount();
        result = std::make_shared<MagicResizeResult>();
        // 144 by 72 pt opens the rows at 5.08 and 2.54 cm; the result stays in the fixture so it
        // can be read after the window closes.
        view = new MagicResizeView(MagicResizeModel(width, height, result));
        window = View::ShowWindow(view, MagicResizeView::WindowStyle);
        // The window must be active before keys are sent to it.
        EXPECT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
        return view;
    }

    void Focus(QWidget* widget)
    {
        widget->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(PumpUntil([&] { return widget->hasFocus(); }));
    }

    void TypeInto(SizeChoices choice, const QString& text)
    {
        QLineEdit* field = view->stepper(choice)->textField();
        Focus(field);
        // Selecting all first makes the typed text replace the field's value rather than append to
        // it.
        field->selectAll();
        TypeText(field, text);
    }

    // The window closed, its Return monitor with it.
    void ExpectClosed()
    {
        EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
        EXPECT_FALSE(view->isMonitoringReturn());
        EXPECT_EQ(EventMonitor::MonitorCount(), monitorsBefore);
    }

    std::shared_ptr<MagicResizeResult> result;
    MagicResizeView* view = nullptr;
    WindowRef window;
    int monitorsBefore = 0;
};

TEST_F(ResizeView, LooksAsDesigned)
{
    Show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Resize Selection"));
    EXPECT_EQ(view->size(), QSize(540, 320));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    const char* titles[] = {"Font Size", "Line Weight", "Text Margin", "Text Indent"};
    int i = 0;
    for (ResizeOptionsEnum option : {ResizeOptionsEnum::FontSize, ResizeOptionsEnum::LineWeight,
                                     ResizeOptionsEnum::TextMargin, ResizeOptionsEnum::TextIndent}) {
        QCheckBox* box = view->optionBox(option);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromLatin1(titles[i++]));
        EXPECT_TRUE(box->isChecked());
    }
    EXPECT_TRUE(view->choiceRadio(SizeChoices::Percentage)->isChecked());
    EXPECT_EQ(view->choiceRadio(SizeChoices::Height)->text(), QStringLiteral("Target Height"));
    EXPECT_TRUE(view->row(SizeChoices::Percentage)->isEnabled());
    EXPECT_FALSE(view->row(SizeChoices::Width)->isEnabled());
    EXPECT_FALSE(view->row(SizeChoices::Height)->isEnabled());

    // The selection's size in centimetres, the percentage at 100.
    EXPECT_EQ(view->stepper(SizeChoices::Percentage)->textField()->text(), QStringLiteral("100"));
    // The width and height fields show the selection converted to centimetres, rounded in display.
    EXPECT_EQ(view->stepper(SizeChoices::Width)->textField()->text(), QStringLiteral("5.08"));
    EXPECT_EQ(view->stepper(SizeChoices::Height)->textField()->text(), QStringLiteral("2.54"));
    EXPECT_EQ(view->stepper(SizeChoices::Percentage)->minimum(), 1);
    EXPECT_EQ(view->stepper(SizeChoices::Percentage)->maximum(), 1000);
    EXPECT_EQ(view->stepper(SizeChoices::Percentage)->step(), 5);
    EXPECT_EQ(view->stepper(SizeChoices::Width)->minimum(), 0.05);
    EXPECT_EQ(view->stepper(SizeChoices::Width)->maximum(), 150);
    EXPECT_EQ(view->stepper(SizeChoices::Width)->step(), 0.05);
    QComboBox* units = view->unitPicker(SizeChoices::Width);
    ASSERT_EQ(units->count(), 3);
    EXPECT_EQ(units->itemText(0), QStringLiteral("cm"));
    EXPECT_EQ(units->itemText(2), QStringLiteral("pt"));
    EXPECT_EQ(units->currentText(), QStringLiteral("cm"));
    // Only the width and height rows have a unit picker; the percentage row returns null.
    EXPECT_EQ(view->unitPicker(SizeChoices::Percentage), nullptr);

    // The grid stands right of the middle, the buttons below it.
    EXPECT_GT(view->referenceGrid()->geometry().left(), 540 / 2);
    EXPECT_GT(view->resizeButton()->geometry().top(), view->referenceGrid()->geometry().bottom());
    EXPECT_TRUE(view->resizeButton()->isDefault());
    // The window watches for Return while it is open; ExpectClosed checks that this stops on
    // closing.
    EXPECT_TRUE(view->isMonitoringReturn());
}

TEST_F(ResizeView, ConfirmingAtOnceReportsTheDefaults)
{
    Show();
    Click(view->resizeButton());
    ExpectClosed();
    EXPECT_TRUE(result->success);
    // Confirming at once reports the initial percentage, 100, with Left and Top (9) and all four
    // options (15).
    EXPECT_EQ(result->newValue, 100);
    EXPECT_EQ(result->newValType, SizeChoices::Percentage);
    EXPECT_EQ(result->relPos.rawValue, 9);
    EXPECT_EQ(result->resizeOption.rawValue, 15);
}

TEST_F(ResizeView, ARadioEnablesItsRowAndOnlyThatRowIsReported)
{
    Show();
    TypeInto(SizeChoices::Percentage, QStringLiteral("250"));
    // Choosing Width disables the percentage row and its field, so the 250 typed there is never
    // reported.
    Click(view->choiceRadio(SizeChoices::Width));
    EXPECT_FALSE(view->row(SizeChoices::Percentage)->isEnabled());
    EXPECT_FALSE(view->stepper(SizeChoices::Percentage)->textField()->isEnabled());
    EXPECT_TRUE(view->row(SizeChoices::Width)->isEnabled());
    TypeInto(SizeChoices::Width, QStringLiteral("5"));
    // Return in the field confirms through the window's own monitor.
    PressKey(view->stepper(SizeChoices::Width)->textField(), Qt::Key_Return);
    ExpectClosed();
    EXPECT_TRUE(result->success);
    // 5 cm is reported in points: 141.732... as a float.
    EXPECT_EQ(result->newValue, 141.73228454589844f);
    EXPECT_EQ(result->newValType, SizeChoices::Width);
}

TEST_F(ResizeView, AUnitSwitchConvertsTheRowAndMovesItsRange)
{
    Show();
    Click(view->choiceRadio(SizeChoices::Width));
    TypeInto(SizeChoices::Width, QStringLiteral("5"));
    QComboBox* units = view->unitPicker(SizeChoices::Width);
    Focus(units);
    // End picks the last unit, pt; Up then steps back one item at a time, to inch and then to cm.
    PressKey(units, Qt::Key_End);
    EXPECT_EQ(units->currentText(), QStringLiteral("pt"));
    EXPECT_EQ(view->model().widthValue, 141.73228454589844);
    EXPECT_EQ(view->model().widthUnit(), UnitsEnum::PT);
    // 141.73228... pt is shown with three decimals as 141.732.
    EXPECT_EQ(view->stepper(SizeChoices::Width)->textField()->text(), QStringLiteral("141.732"));
    EXPECT_EQ(view->stepper(SizeChoices::Width)->maximum(), 4251.96875);
    // Through inches back to centimetres: the row converts the length it
    // holds, not the rounded text the field shows.
    PressKey(units, Qt::Key_Up);
    EXPECT_EQ(view->stepper(SizeChoices::Width)->textField()->text(), QStringLiteral("1.969"));
    EXPECT_EQ(view->stepper(SizeChoices::Width)->maximum(), 59.055118560791016);
    PressKey(units, Qt::Key_Up);
    // Returning to centimetres gives exactly 5.0, not a value rebuilt from the 1.969 shown.
    EXPECT_EQ(view->model().widthValue, 5.0);
    EXPECT_EQ(view->stepper(SizeChoices::Width)->maximum(), 150);
    PressKey(units, Qt::Key_End);
    // Typing beyond the old maximum is now in range, beyond the new one not.
    TypeInto(SizeChoices::Width, QStringLiteral("3000"));
    // 3000 pt is over the old 150 maximum but within 4251.96875 pt, so it is kept as typed.
    EXPECT_EQ(view->model().widthValue, 3000);
    TypeInto(SizeChoices::Width, QStringLiteral("5000"));
    // 5000 pt is past the point maximum and is held at 4251.96875.
    EXPECT_EQ(view->model().widthValue, 4251.96875);
    // The height row keeps its own unit and range.
    EXPECT_EQ(view->stepper(SizeChoices::Height)->maximum(), 150);

    Click(view->choiceRadio(SizeChoices::Height));
    QComboBox* heightUnits = view->unitPicker(SizeChoices::Height);
    Focus(heightUnits);
    // Down moves the height picker from cm to inch, giving it the 59.055 inch maximum while the
    // width row stays in points.
    PressKey(heightUnits, Qt::Key_Down);
    EXPECT_EQ(view->stepper(SizeChoices::Height)->maximum(), 59.055118560791016);
    TypeInto(SizeChoices::Height, QStringLiteral("2"));
    Click(view->resizeButton());
    ExpectClosed();
    // 2 in becomes 144 pt in the report.
    EXPECT_EQ(result->newValue, 144);
    EXPECT_EQ(result->newValType, SizeChoices::Height);
}

// A value typed past a limit of its row is held at that limit, in every
// unit of the length rows.
TEST_F(ResizeView, AValuePastEachLimitIsHeldAtIt)
{
    struct Case {
        SizeChoices row;
        // Unit indices follow the picker order: 0 cm, 1 inch, 2 pt.
        int unitIndex; // -1: the percentage row has no unit
        const char* typed;
        double held;
    };
    // Each case types a value past a minimum or a maximum in one unit and names the value it must
    // be held at, before conversion to points.
    const Case cases[] = {
        {SizeChoices::Percentage, -1, "0", 1},
        {SizeChoices::Percentage, -1, "1001", 1000},
        {SizeChoices::Width, 0, "0.01", 0.05},
        {SizeChoices::Width, 0, "150.5", 150},
        {SizeChoices::Width, 1, "0", 0.05},
        // Held at the limit as the field shows it, to three decimals.
        {SizeChoices::Width, 1, "60", 59.055},
        {SizeChoices::Height, 2, "0.04", 0.05},
        {SizeChoices::Height, 2, "4252", 4251.96875},
    };
    for (const Case& c : cases) {
        Show();
        Click(view->choiceRadio(c.row));
        // Set directly on the picker, so the row converts and takes that unit's range before the
        // value is typed.
        if (c.unitIndex >= 0)
            view->unitPicker(c.row)->setCurrentIndex(c.unitIndex);
        TypeInto(c.row, QString::fromLatin1(c.typed));
        Click(view->resizeButton());
        ExpectClosed();
        // The percentage row is reported as is; a length row is converted from its unit to points,
        // so 59.055 in is compared as 59.055 * 72 pt in float.
        const double inPoints = c.unitIndex < 0 ? c.held
                                                : MagicResizeModel::ConvertUnit(AllUnits[std::size_t(c.unitIndex)],
                                                                                UnitsEnum::PT, c.held);
        EXPECT_EQ(result->newValue, static_cast<float>(inPoints)) << c.typed << " in unit " << c.unitIndex;
        // Each case shows a new window and result, so the one from this case is closed and cleared
        // first.
        WindowManager::shared().closeAllWindows();
        Pump();
    }
}

TEST_F(ResizeView, TheOptionsAndTheGridReachTheResult)
{
    Show();
    Click(view->optionBox(ResizeOptionsEnum::FontSize));
    Click(view->optionBox(ResizeOptionsEnum::TextMargin));
    // The bottom-right square carries Right with Bottom, 36, and the click sets the model's
    // reference point at once.
    Click(view->referenceGrid()->item(RelativePosEnum::Right | RelativePosEnum::Bottom));
    EXPECT_EQ(view->model().selectedRelativePos.rawValue, 36);
    Click(view->resizeButton());
    ExpectClosed();
    // With font size and text margin unchecked, the option bits are 10, as in the model's
    // LineWeightAndIndent case.
    EXPECT_EQ(result->resizeOption.rawValue, 10);
    EXPECT_EQ(result->relPos.rawValue, 36);
}

TEST_F(ResizeView, ASelectionBeyondTheRangeIsReportedUnchanged)
{
    Show(5000, 72);
    // 5000 pt is 5000 / 72 * 2.54 = 176.388... cm, past the 150 cm maximum, yet shown unclamped
    // until the user types.
    EXPECT_EQ(view->model().widthValue, 176.38888549804688);
    EXPECT_EQ(view->stepper(SizeChoices::Width)->textField()->text(), QStringLiteral("176.389"));
    Click(view->choiceRadio(SizeChoices::Width));
    Click(view->resizeButton());
    ExpectClosed();
    // Untouched, the over-range row reports the selection's own 5000 pt.
    EXPECT_EQ(result->newValue, 5000);
}

// Every way out but "Resize" leaves the result unsuccessful.
TEST_F(ResizeView, CancelEscapeAndTheCloseButtonReportNothing)
{
    // Ways 0 to 3: the Cancel button, Escape in a field, Escape on a check box, and closing the
    // window as its title bar would.
    for (int way = 0; way < 4; ++way) {
        Show();
        TypeInto(SizeChoices::Percentage, QStringLiteral("50"));
        switch (way) {
        case 0:
            Click(view->cancelButton());
            break;
        case 1:
            // The field restores nothing (its text is its value) and leaves.
            PressKey(view->stepper(SizeChoices::Percentage)->textField(), Qt::Key_Escape);
            break;
        case 2:
            Focus(view->optionBox(ResizeOptionsEnum::FontSize));
            PressKey(view->optionBox(ResizeOptionsEnum::FontSize), Qt::Key_Escape);
            break;
        default:
            window->close();
            break;
        }
        ExpectClosed();
        EXPECT_FALSE(result->success) << way;
        // No way out writes the result, so its value stays at 0.
        EXPECT_EQ(result->newValue, 0) << way;
        WindowManager::shared().closeAllWindows();
        Pump();
    }
}

TEST_F(ResizeView, ReturnInAnotherWindowIsNotTheWindowsOwn)
{
    Show();
    auto* other = new QLineEdit;
    WindowRef otherWindow = View::ShowWindow(other, titled | closable);
    ASSERT_TRUE(PumpUntil([&] { return otherWindow->isActiveWindow(); }));
    // The window's Return monitor acts only for its own window: Return in another window must
    // neither confirm nor close it.
    PressKey(other, Qt::Key_Return);
    Pump();
    EXPECT_FALSE(result->success);
    EXPECT_TRUE(window->isVisible());
}

struct FillCase {
    int32_t val;
    int32_t selected;
    bool hovered;
    QColor fill;
};

class GridFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(GridFill, SelectedThenHoveredThenWhite)
{
    const FillCase c = GetParam();
    // Selection is checked by equality: square 9 with selection 1 stays white although 9 and 1
    // share a bit; selected wins over hovered, and hover tints only an unselected square.
    EXPECT_EQ(Grid::FillColor(RelativePosEnum(c.val), RelativePosEnum(c.selected), c.hovered), c.fill);
}

INSTANTIATE_TEST_SUITE_P(Table, GridFill,
                         ::testing::Values(FillCase{9, 9, false, QColor(70, 180, 131)},
                                           FillCase{9, 9, true, QColor(70, 180, 131)},
                                           FillCase{18, 9, true, QColor(173, 219, 199)},
                                           FillCase{18, 9, false, Qt::white},
                                           FillCase{9, 0, false, Qt::white},
                                           FillCase{9, 1, false, Qt::white}));

class ReferenceGrid : public ::testing::Test {
protected:
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    Grid* Show(RelativePosEnum selected)
    {
        grid = new Grid(selected);
        // Records the value each click reports, so a test can check that a change was signalled.
        QObject::connect(grid, &Grid::selectedItemChanged, [this](RelativePosEnum v) { chosen = v; });
        window = View::ShowWindow(grid, titled | closable);
        EXPECT_TRUE(PumpUntil([&] { return window->isVisible(); }));
        return grid;
    }

    // The fill the square paints, read from its pixels.
    static QColor Painted(Grid::GridItemView* square)
    {
        // Renders the square into an image and reads its middle pixel, so the check covers what is
        // painted rather than a stored state.
        return square->grab().toImage().pixelColor(square->width() / 2, square->height() / 2);
    }

    Grid* grid = nullptr;
    WindowRef window;
    // -1 matches no square, so a click that signals nothing leaves it visibly unset.
    RelativePosEnum chosen{-1};
};

TEST_F(ReferenceGrid, NineNamedSquaresInRowsAndColumns)
{
    Show(RelativePosEnum::Left | RelativePosEnum::Top);
    // Row by row from top left: 9 is Left with Top, 18 is Middle with Center, 36 is Right with
    // Bottom.
    const int32_t values[] = {9, 10, 12, 17, 18, 20, 33, 34, 36};
    for (std::size_t i = 0; i < 9; ++i) {
        Grid::GridItemView* square = grid->items()[i];
        EXPECT_EQ(square->val().rawValue, values[i]);
        EXPECT_EQ(square->size(), QSize(12, 12));
        EXPECT_EQ(Painted(square), i == 0 ? QColor(70, 180, 131) : QColor(Qt::white)) << i;
    }
    EXPECT_EQ(grid->items()[0]->accessibleName(), QStringLiteral("Top Left"));
    EXPECT_EQ(grid->items()[4]->accessibleName(), QStringLiteral("Center Middle"));
    EXPECT_EQ(grid->items()[8]->accessibleName(), QStringLiteral("Bottom Right"));
    // Two points apart, row under row.
    EXPECT_EQ(grid->items()[1]->x() - grid->items()[0]->geometry().right() - 1, 2);
    EXPECT_EQ(grid->items()[3]->y() - grid->items()[0]->geometry().bottom() - 1, 2);
    EXPECT_EQ(grid->findChild<QLabel*>(QStringLiteral("referenceLabel"))->text(), QStringLiteral("Reference Point: "));
    // The state property names the selected and hovered squares in words, with "none" where there
    // is none.
    EXPECT_EQ(grid->property("zuvoState").toString(), QStringLiteral("reference point selected Top Left, hovered none"));
}

TEST_F(ReferenceGrid, ClicksReplaceTheValueAndHoverOnlyTints)
{
    Show(RelativePosEnum::Left | RelativePosEnum::Top);
    Grid::GridItemView* centre = grid->item(RelativePosEnum::Middle | RelativePosEnum::Center);
    Click(centre);
    EXPECT_EQ(chosen.rawValue, 18);
    EXPECT_EQ(Painted(centre), QColor(70, 180, 131));
    EXPECT_EQ(Painted(grid->items()[0]), QColor(Qt::white));
    // Clicking the selected square keeps the value.
    Click(centre);
    // A second click on the selected square leaves the selection at 18.
    EXPECT_EQ(grid->selectedItem().rawValue, 18);

    Grid::GridItemView* corner = grid->item(RelativePosEnum::Right | RelativePosEnum::Bottom);
    // Sent directly to the square, so hover is tested without moving the real cursor; it tints the
    // square but changes neither the selection nor the signalled value.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(corner, &enter);
    EXPECT_TRUE(corner->isHovered());
    EXPECT_EQ(Painted(corner), QColor(173, 219, 199));
    EXPECT_EQ(grid->selectedItem().rawValue, 18);
    EXPECT_EQ(grid->property("zuvoState").toString(),
              QStringLiteral("reference point selected Center Middle, hovered Bottom Right"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(corner, &leave);
    EXPECT_EQ(Painted(corner), QColor(Qt::white));
}

TEST_F(ReferenceGrid, AValueMatchingNoSquareSelectsNone)
{
    // None and Left alone match no square, since each square carries two bits, so all nine paint
    // white; a click then selects normally, here Left with Center, 17.
    for (RelativePosEnum bound : {RelativePosEnum::None, RelativePosEnum::Left}) {
        Show(bound);
        for (Grid::GridItemView* square : grid->items())
            EXPECT_EQ(Painted(square), QColor(Qt::white)) << bound.rawValue;
        EXPECT_EQ(grid->property("zuvoState").toString(),
                  QStringLiteral("reference point selected none, hovered none"));
        Click(grid->item(RelativePosEnum::Left | RelativePosEnum::Center));
        EXPECT_EQ(chosen.rawValue, 17);
        WindowManager::shared().closeAllWindows();
        Pump();
    }
}

} // namespace
