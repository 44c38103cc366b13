// The Harvey-ball dialogs shown offscreen: the percentage typed, stepped and
// clamped, the colour from the palette, what Save, Cancel, Return and Escape
// report, and the edit dialog's live reports.
#include "shapetools/ui/HarveyBallViews.h"
#include "colors/ColorIntegers.h"
#include "colors/ui/ColorPaletteView.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/StepperWithTextFieldView.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The title the colour palette window is found by.
const QString PaletteTitle = QStringLiteral("Color Palette");

using Insert = std::pair<int32_t, int32_t>;
// Inserted and Edited are plain functions, so their reports go to these global lists, which SetUp
// empties.
std::vector<Insert> inserted;
void Inserted(int32_t percentage, int32_t color)
{
    inserted.emplace_back(percentage, color);
}

using Edit = std::pair<double, int32_t>;
std::vector<Edit> edited;
void Edited(double percentage, int32_t color)
{
    edited.emplace_back(percentage, color);
}

// Only the selected colour varies between dialogs. The palette model also gets black and white as
// its extra colours.
EditColorModel Colors(const QColor& selected)
{
    return EditColorModel(1, 3, selected, {}, std::make_shared<EditColorResult>(),
                          {QColor(0, 0, 0), QColor(255, 255, 255)});
}

class HarveyDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        inserted.clear();
        edited.clear();
    }
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    // Waits until the form's window is active so that focus and key presses go to it.
    template <class Form>
    Form* Show(Form* form)
    {
        window = View::ShowWindow(form, Form::WindowStyle);
        EXPECT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
        return form;
    }
    DiagramsForm* ShowInsert(const QColor& color = QColor(0, 0, 255))
    {
        return Show(new DiagramsForm(Colors(color), Inserted));
    }
    // The model is kept in `reports` so EditReports can wait on its queued reports, and the form
    // shares it.
    EditHarveyBallForm* ShowEdit(double percentage, const QColor& color)
    {
        reports = std::make_shared<EditHarveyBallModel>(percentage, color, Edited);
        return Show(new EditHarveyBallForm(reports, Colors(color)));
    }
    // Focuses the text field and waits for the focus. selectAll makes the typed text replace the
    // current value instead of adding to it.
    static void Type(StepperWithTextFieldView* stepper, const QString& text)
    {
        stepper->textField()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(PumpUntil([&] { return stepper->textField()->hasFocus(); }));
        stepper->textField()->selectAll();
        TypeText(stepper->textField(), text);
    }
    // Waits for the queued edit reports to run, then returns every edit so far; the list is not
    // cleared here.
    std::vector<Edit> EditReports()
    {
        EXPECT_TRUE(PumpUntil([&] { return reports->pendingReports() == 0; }));
        return edited;
    }
    // Waits for the window titled Color Palette and returns the palette view inside it, or null if
    // the window never appears.
    static ColorPaletteView* Palette()
    {
        QWidget* window = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return (window = FindWindow(PaletteTitle)) != nullptr; }));
        return window != nullptr ? window->findChild<ColorPaletteView*>() : nullptr;
    }

    WindowRef window;
    std::shared_ptr<EditHarveyBallModel> reports;
};

// The insert dialog opens at 25. Blue is saved as 0xFF0000 because its bytes are swapped.
TEST_F(HarveyDialogs, InsertSavesTwentyFiveAndTheColourInTheProgramsOrder)
{
    DiagramsForm* form = ShowInsert(QColor(0, 0, 255));
    EXPECT_EQ(form->stepper()->textField()->text(), QStringLiteral("25"));
    EXPECT_EQ(form->swatch()->color(), QColor(0, 0, 255));
    EXPECT_EQ(window->accessibleName(), QStringLiteral("Insert Harvey Ball"));
    Click(form->saveButton());
    EXPECT_EQ(inserted, std::vector<Insert>{Insert(25, 0xFF0000)});
    EXPECT_FALSE(window->isVisible());
}

TEST_F(HarveyDialogs, InsertClampsTypedPercentagesAndDropsTheFraction)
{
    struct Case {
        QString typed;
        int32_t saved;
    };
    // 150 is clamped to 100 and 12.5 loses its fraction. Each case opens a new dialog, since Save
    // closes the last one.
    for (const Case& c : {Case{QStringLiteral("150"), 100}, Case{QStringLiteral("12.5"), 12}}) {
        DiagramsForm* form = ShowInsert();
        Type(form->stepper(), c.typed);
        Click(form->saveButton());
        ASSERT_EQ(inserted.size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(inserted.back().first, c.saved) << c.typed.toStdString();
        inserted.clear();
    }
}

// The down arrow at 0 and the up arrow at 100 change nothing, and the down arrow from 100 gives
// 99.
TEST_F(HarveyDialogs, TheArrowsStopAtTheEndsOfTheRange)
{
    DiagramsForm* form = ShowInsert();
    Type(form->stepper(), QStringLiteral("0"));
    Click(form->stepper()->downArrow());
    EXPECT_EQ(form->percentage(), 0);
    Type(form->stepper(), QStringLiteral("100"));
    Click(form->stepper()->upArrow());
    EXPECT_EQ(form->percentage(), 100);
    Click(form->stepper()->downArrow());
    EXPECT_EQ(form->percentage(), 99);
}

TEST_F(HarveyDialogs, APaletteColourShowsAtOnceAndCancelReportsNothing)
{
    DiagramsForm* form = ShowInsert();
    Click(form->swatch());
    ColorPaletteView* palette = Palette();
    ASSERT_NE(palette, nullptr);
    // Standard swatch 7 is shown on the form's swatch at once, but no report is made until Save.
    Click(palette->standardSwatches()[7]);
    EXPECT_EQ(form->swatch()->color(), QColor(0x00, 0x70, 0xC0));
    EXPECT_TRUE(inserted.empty());
    Click(form->cancelButton());
    EXPECT_TRUE(inserted.empty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(HarveyDialogs, APaletteClosedOutsideKeepsTheColourAndSaveReportsIt)
{
    DiagramsForm* form = ShowInsert(QColor(0x11, 0x22, 0x33));
    Click(form->swatch());
    ASSERT_NE(Palette(), nullptr);
    // A click in the form, outside the palette, closes the palette and leaves the colour as it
    // was.
    Click(form->stepper()->textField());
    EXPECT_TRUE(PumpUntil([] { return FindWindow(PaletteTitle) == nullptr; }));
    EXPECT_EQ(form->swatch()->color(), QColor(0x11, 0x22, 0x33));
    Click(form->saveButton());
    // The kept colour 0x11, 0x22, 0x33 is saved with its bytes swapped, as 0x332211.
    EXPECT_EQ(inserted, std::vector<Insert>{Insert(25, 0x332211)});
}

TEST_F(HarveyDialogs, ReturnInTheWindowSavesOnceEscapeClosesWithoutAReport)
{
    DiagramsForm* form = ShowInsert();
    Type(form->stepper(), QStringLiteral("40"));
    // Return in the text field saves 40 once and closes the window. Escape below closes without a
    // save.
    PressKey(form->stepper()->textField(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(inserted, std::vector<Insert>{Insert(40, 0xFF0000)});
    EXPECT_FALSE(window->isVisible());

    inserted.clear();
    form = ShowInsert();
    PressKey(form, Qt::Key_Escape);
    EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    EXPECT_TRUE(inserted.empty());
}

// The insert dialog stays open while another window is active. Return there saves nothing, and the
// dialog stays visible.
TEST_F(HarveyDialogs, ReturnInAnotherWindowSavesNothing)
{
    ShowInsert();
    WindowRef insertWindow = window;
    auto* elsewhere = new QLineEdit;
    elsewhere->setWindowTitle(QStringLiteral("Program"));
    WindowRef program = View::ShowWindow(elsewhere, titled | closable);
    ASSERT_TRUE(PumpUntil([&] { return program->isActiveWindow(); }));
    PressKey(elsewhere, Qt::Key_Return);
    Pump(20ms);
    EXPECT_TRUE(inserted.empty());
    EXPECT_TRUE(insertWindow->isVisible());
}

TEST_F(HarveyDialogs, EditReportsEachArrowStep)
{
    // The edit form shows the model's 40 and red but reports nothing until a value changes.
    EditHarveyBallForm* form = ShowEdit(40, QColor(255, 0, 0));
    EXPECT_EQ(form->swatch()->color(), QColor(255, 0, 0));
    EXPECT_EQ(form->stepper()->textField()->text(), QStringLiteral("40"));
    Pump();
    EXPECT_TRUE(edited.empty()) << "opening reports nothing";
    Click(form->stepper()->upArrow());
    // Each arrow step is its own report, with red as 0x0000FF.
    EXPECT_EQ(EditReports(), std::vector<Edit>{Edit(41.0, 0x0000FF)});
    Click(form->stepper()->downArrow());
    EXPECT_EQ(EditReports(), (std::vector<Edit>{{41.0, 0x0000FF}, {40.0, 0x0000FF}}));
}

TEST_F(HarveyDialogs, EditReportsEveryKeystrokeThatChangesTheValue)
{
    struct Case {
        QString typed;
        std::vector<double> reported;
    };
    // Each keystroke that changes the value is reported. "150" gives 1, 15, then 100 after
    // clamping. In "12.5", the "." leaves 12 unchanged, so no report is made before 12.5.
    for (const Case& c : {Case{QStringLiteral("45"), {4, 45}}, Case{QStringLiteral("150"), {1, 15, 100}},
                          Case{QStringLiteral("12.5"), {1, 12, 12.5}}}) {
        edited.clear();
        EditHarveyBallForm* form = ShowEdit(40, QColor(255, 0, 0));
        // As a person types: the loop turns between keystrokes, so each
        // report runs before the next key (a report reads the value then).
        Type(form->stepper(), c.typed.left(1));
        for (QChar key : c.typed.mid(1)) {
            // Lets the queued report run before the next key, since a report reads the value at
            // the time it runs.
            EditReports();
            TypeText(form->stepper()->textField(), QString(key));
        }
        std::vector<double> percentages;
        for (const Edit& e : EditReports())
            percentages.push_back(e.first);
        EXPECT_EQ(percentages, c.reported) << c.typed.toStdString();
        // Closes this dialog before the next case opens another and replaces `reports`.
        window->close();
    }
}

TEST_F(HarveyDialogs, EditReportsAPaletteColourButNotAPaletteClosedOutside)
{
    EditHarveyBallForm* form = ShowEdit(40, QColor(255, 0, 0));
    Click(form->swatch());
    ASSERT_NE(Palette(), nullptr);
    Click(form->stepper()->textField());
    EXPECT_TRUE(PumpUntil([] { return FindWindow(PaletteTitle) == nullptr; }));
    // A palette closed by a click outside it reports nothing.
    EXPECT_TRUE(EditReports().empty());
    Click(form->swatch());
    ColorPaletteView* palette = Palette();
    ASSERT_NE(palette, nullptr);
    Click(palette->standardSwatches()[7]);
    // A chosen swatch is reported at once with the percentage still 40, and the colour goes
    // through ToOle.
    EXPECT_EQ(EditReports(), std::vector<Edit>{Edit(40.0, ToOle(QColor(0x00, 0x70, 0xC0)))});
}

TEST_F(HarveyDialogs, EditReturnAndEscapeOnlyClose)
{
    EditHarveyBallForm* form = ShowEdit(40, QColor(255, 0, 0));
    Type(form->stepper(), QStringLiteral("5"));
    // Typing "5" over 40 makes one report.
    EXPECT_EQ(EditReports().size(), 1u);
    PressKey(form->stepper()->textField(), Qt::Key_Return);
    EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    form = ShowEdit(40, QColor(255, 0, 0));
    PressKey(form, Qt::Key_Escape);
    EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    Pump(20ms);
    // Return and Escape only close the dialog, so the single report from typing "5" is the only
    // edit.
    EXPECT_EQ(edited.size(), 1u);
}

} // namespace
