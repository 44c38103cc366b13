// The palette, the picker and Edit Colors, shown offscreen and driven by
// simulated clicks and keys.
#include "colors/ui/ColorPaletteView.h"
#include "colors/ui/CustomColorPicker.h"
#include "colors/ui/EditColorView.h"
#include "helpers/ColorExtensions.h"
#include "platform/EventMonitor.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/SlideRangeRow.h"
#include "widgets/SlideStepper.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The palette window is found by this title, and FindWindow returning null shows it has closed.
const QString PaletteTitle = QStringLiteral("Color Palette");

// A window content that counts the presses it gets.
class Pressable : public QLabel {
public:
    // A fixed size gives the parent window a known area to click in.
    Pressable() : QLabel(QStringLiteral("parent")) { setFixedSize(300, 200); }
    // Counts presses that reach this widget. A click the palette consumes leaves it unchanged.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        QLabel::mousePressEvent(event);
    }
};

// Searches only visible top-level windows, so null means no picker is on screen.
CustomColorPicker* OpenPicker()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto* picker = top->findChild<CustomColorPicker*>())
            return picker;
    }
    return nullptr;
}

// Picks out the colour dialog's hex field as the line edit whose text starts with '#'. Returns
// null if none does.
QLineEdit* HtmlField(QColorDialog* dialog)
{
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        if (edit->text().startsWith(QLatin1Char('#')))
            return edit;
    }
    return nullptr;
}

// Runs action inside the picker's own loop, once it is on screen.
void WithPicker(std::function<void(CustomColorPicker*)> action)
{
    // Must be called before whatever opens the picker, because opening it does not return until
    // the picker closes. The action runs once the picker's window is visible.
    WhenReady([] { return OpenPicker() != nullptr && OpenPicker()->window()->isVisible(); },
              [action = std::move(action)] { action(OpenPicker()); });
}

// Selects all first, so the typed hex replaces the whole field.
void TypeColour(CustomColorPicker* picker, const QString& hex)
{
    QLineEdit* field = HtmlField(picker->colorView());
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    TypeText(field, hex);
}

class ColorWindows : public ::testing::Test {
protected:
    // Saves the monitor count so TearDown can check that every monitor a test caused was removed.
    void SetUp() override { monitorsBefore = EventMonitor::MonitorCount(); }
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump(10ms);
        EXPECT_EQ(EventMonitor::MonitorCount(), monitorsBefore);
    }

    // A parent window and the palette over it.
    ColorPaletteView* ShowPalette(const QList<QColor>& themes, const QColor& preset)
    {
        parent = new Pressable;
        parentWindow = View::ShowWindow(parent);
        // Every colour the palette hands over is appended to handled, so tests can count handovers
        // as well as check their values.
        ColorPaletteView::ShowAsSheet(parentWindow.data(), themes, [this](QColor c) { handled.push_back(c); },
                                      preset);
        QWidget* window = FindWindow(PaletteTitle);
        EXPECT_NE(window, nullptr);
        return window != nullptr ? window->findChild<ColorPaletteView*>() : nullptr;
    }

    int monitorsBefore = 0;
    Pressable* parent = nullptr;
    WindowRef parentWindow;
    std::vector<QColor> handled;
};

// With two theme colours there are 12 theme swatches, six for each colour and its five shades.
// Clicking standard swatch 7 hands over its colour once and closes the palette.
TEST_F(ColorWindows, ASwatchClickHandsOverItsColourOnce)
{
    ColorPaletteView* palette = ShowPalette({QColor(0, 0, 0), QColor(255, 255, 255)}, QColor(1, 2, 3));
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isMonitoringClicks());
    ASSERT_EQ(palette->themeSwatches().size(), 12);
    Click(palette->standardSwatches()[7]);
    Pump();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(HexString(handled[0]), "0070C0");
    EXPECT_EQ(FindWindow(PaletteTitle), nullptr);
    // A shade of the black theme colour: the second of its column.
    ColorPaletteView* second = ShowPalette({QColor(0, 0, 0)}, QColor(1, 2, 3));
    // With one theme colour its column is the colour, then its shades. Index 2 is therefore the
    // second shade, 595959.
    Click(second->themeSwatches()[2]);
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(HexString(handled[1]), "595959");
}

// A click in the parent ends the palette with the preset colour. The palette's monitor consumes
// that click, so the parent sees no press. After the palette has closed, the parent's next click
// gets through.
TEST_F(ColorWindows, AClickInTheParentEndsThePaletteWithThePreset)
{
    ColorPaletteView* palette = ShowPalette({}, QColor(10, 20, 30));
    ASSERT_NE(palette, nullptr);
    Click(parent);
    Pump();
    EXPECT_EQ(parent->presses, 0);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(HexString(handled[0]), "0A141E");
    EXPECT_EQ(FindWindow(PaletteTitle), nullptr);
    // The next click is the parent's again.
    Click(parent);
    EXPECT_EQ(parent->presses, 1);
}

// While the picker is open the palette stops monitoring clicks. Cancel restores monitoring and
// keeps the palette open with nothing handed over, so a later parent click still ends it with the
// preset.
TEST_F(ColorWindows, MoreColorsThenCancelKeepsThePaletteOpen)
{
    ColorPaletteView* palette = ShowPalette({}, QColor(10, 20, 30));
    ASSERT_NE(palette, nullptr);
    bool monitoringDuringPicker = true;
    WithPicker([&](CustomColorPicker* picker) {
        monitoringDuringPicker = palette->isMonitoringClicks();
        Click(picker->cancelButton());
    });
    // This click does not return until the picker closes, and the WithPicker action runs while it
    // waits.
    Click(palette->moreColorsButton());
    EXPECT_FALSE(monitoringDuringPicker);
    EXPECT_TRUE(handled.empty());
    EXPECT_NE(FindWindow(PaletteTitle), nullptr);
    EXPECT_TRUE(palette->isMonitoringClicks());
    Click(parent);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(HexString(handled[0]), "0A141E");
}

// OK hands over the typed colour and closes the palette as well.
TEST_F(ColorWindows, MoreColorsThenOkHandsOverThePickedColour)
{
    ColorPaletteView* palette = ShowPalette({}, QColor(10, 20, 30));
    ASSERT_NE(palette, nullptr);
    WithPicker([](CustomColorPicker* picker) {
        TypeColour(picker, QStringLiteral("#ff8000"));
        Click(picker->okButton());
    });
    Click(palette->moreColorsButton());
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(HexString(handled[0]), "FF8000");
    EXPECT_EQ(FindWindow(PaletteTitle), nullptr);
}

// The preset HSV (0, 255, 192) is the RGB colour 192, 0, 0. So the first theme swatch and standard
// swatch 0 are marked, and no other swatch matches.
TEST_F(ColorWindows, APresetMarksEverySwatchOfItsColour)
{
    ColorPaletteView* palette = ShowPalette({QColor(192, 0, 0), QColor(1, 1, 1)}, QColor::fromHsv(0, 255, 192));
    ASSERT_NE(palette, nullptr);
    int selected = 0;
    for (auto* box : palette->themeSwatches() + palette->standardSwatches())
        selected += box->isSelected() ? 1 : 0;
    EXPECT_EQ(selected, 2); // the theme colour and the standard dark red
    EXPECT_TRUE(palette->standardSwatches()[0]->isSelected());
}

// Escape ends the palette with one handover, and so does closing all windows. Either way its
// monitor is removed.
TEST_F(ColorWindows, EscapeAndClosingAllWindowsLeaveNoMonitor)
{
    ShowPalette({}, QColor(10, 20, 30));
    PressKey(FindWindow(PaletteTitle), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(FindWindow(PaletteTitle), nullptr);
    EXPECT_EQ(EventMonitor::MonitorCount(), monitorsBefore);
    ASSERT_EQ(handled.size(), 1u);

    ShowPalette({}, QColor(10, 20, 30));
    WindowManager::shared().closeAllWindows();
    Pump();
    EXPECT_EQ(EventMonitor::MonitorCount(), monitorsBefore);
    EXPECT_EQ(handled.size(), 2u);
}

// ShowWindowDialog does not return until its window closes. So the palette is opened, clicked and
// the dialog closed from WhenReady actions queued before it. The palette must still receive clicks
// over a modal parent.
TEST_F(ColorWindows, AModalParentLetsThePaletteBeClicked)
{
    auto* content = new Pressable;
    WhenReady([content] { return content->isVisible(); },
              [&, content] {
                  ColorPaletteView::ShowAsSheet(content->window(), {}, [&](QColor c) { handled.push_back(c); },
                                                QColor(0, 0, 0));
                  // content by value: this action has returned when that one runs.
                  WhenReady([] { return FindWindow(PaletteTitle) != nullptr; },
                            [content] {
                                auto* palette = FindWindow(PaletteTitle)->findChild<ColorPaletteView*>();
                                Click(palette->standardSwatches()[3]);
                                content->window()->close();
                            });
              });
    // Returns only after the nested action has closed content's window.
    View::ShowWindowDialog(content, titled | closable);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(HexString(handled[0]), "FFFF00");
}

// name labels failures, act drives the open picker, and success is the expected Choice.Success.
struct PickerCase {
    const char* name;
    std::function<void(CustomColorPicker*)> act;
    bool success;
};

TEST_F(ColorWindows, ThePickerAnswersOkReturnCancelEscapeAndTheCloseBox)
{
    // Return accepts like OK. Escape and the close box cancel like Cancel, and a cancelled choice
    // reads 000000 even though a colour was typed.
    const std::vector<PickerCase> cases{
        {"OK", [](CustomColorPicker* p) { TypeColour(p, "#ff8000"); Click(p->okButton()); }, true},
        {"Return", [](CustomColorPicker* p) { TypeColour(p, "#ff8000"); PressKey(HtmlField(p->colorView()), Qt::Key_Return); }, true},
        {"Cancel", [](CustomColorPicker* p) { TypeColour(p, "#ff8000"); Click(p->cancelButton()); }, false},
        {"Escape", [](CustomColorPicker* p) { TypeColour(p, "#ff8000"); PressKey(HtmlField(p->colorView()), Qt::Key_Escape); }, false},
        {"close box", [](CustomColorPicker* p) { TypeColour(p, "#ff8000"); p->window()->close(); }, false},
    };
    for (const PickerCase& c : cases) {
        // Scheduled first because ShowColorPalet does not return until the picker closes.
        WithPicker(c.act);
        const CustomColorPicker::Choice choice = CustomColorPicker::ShowColorPalet();
        EXPECT_EQ(choice.Success, c.success) << c.name;
        EXPECT_EQ(HexString(choice.Color), c.success ? "FF8000" : "000000") << c.name;
        // Whichever way it was answered, no picker remains on screen.
        EXPECT_EQ(OpenPicker(), nullptr) << c.name;
    }
}

// Edit Colors over a small deck.
class EditColorsWindow : public ColorWindows {
protected:
    // Groups the records by colour, gives the model a fresh shared result that the tests read
    // after Apply, and shows the window. cur and max go to EditColorModel as given.
    EditColorView* Show(std::vector<EditColorsColorStruct> records, int64_t cur = 2, int64_t max = 4)
    {
        const ColorGroups groups = GroupByColor(records.data(), records.size());
        result = std::make_shared<EditColorResult>();
        auto* view = new EditColorView(EditColorModel(cur, max, QColor(255, 0, 0), groups, result,
                                                      QList<QColor>(10, QColor(0, 0, 0))));
        window = View::ShowWindow(view, EditColorView::WindowStyle);
        EXPECT_TRUE(PumpUntil([&] { return window->isVisible(); }));
        return view;
    }

    // Reads each visible cell's zuvoState text, which names its colour, its count and any tick, so
    // cells compare as strings.
    static std::vector<QString> Cells(const EditColorView* view)
    {
        std::vector<QString> out;
        for (EditColorItemView* cell : view->visibleCells())
            out.push_back(cell->property("zuvoState").toString());
        return out;
    }

    std::shared_ptr<EditColorResult> result;
    WindowRef window;
};

const std::vector<EditColorsColorStruct> Deck{{0xFF0000, 1, 1}, {0xFF0000, 2, 1}, {0x00FF00, 2, 1},
                                              {0x0000FF, 3, 2}, {0x0000FF, 2, 4}, {0xFF0000, 4, 4}};

// Opens with fill only and all slides. Of the six records, only red (count 2) and green (count 1)
// are shown, and the new colour starts as FF0000.
TEST_F(EditColorsWindow, OpensWithFillOnlyAndAllSlides)
{
    EditColorView* view = Show(Deck);
    EXPECT_EQ(window->windowTitle(), "Edit Colors");
    EXPECT_EQ(view->size(), QSize(720, 525));
    EXPECT_TRUE(view->shapeFillBox()->isChecked());
    EXPECT_FALSE(view->shapeOutlineBox()->isChecked());
    EXPECT_TRUE(view->rangeRow()->option(SlideRangeRadioEnum::AllSlides)->isChecked());
    EXPECT_EQ(Cells(view), (std::vector<QString>{"cell FF0000 count 2", "cell 00FF00 count 1"}));
    EXPECT_EQ(view->hexField()->text(), "FF0000");
}

// Clicking green's cell and red's check box ticks both. Ticks belong to colours and survive as the
// shown cells change.
TEST_F(EditColorsWindow, TicksFollowTheirColourAndDropWhenItLeaves)
{
    EditColorView* view = Show(Deck);
    Click(view->cell(QColor(0, 255, 0)));
    Click(view->cell(QColor(255, 0, 0)), view->cell(QColor(255, 0, 0))->checkBoxRect().center());
    EXPECT_EQ(Cells(view), (std::vector<QString>{"cell FF0000 count 2 ticked", "cell 00FF00 count 1 ticked"}));
    // Font colours too: blue comes in; red stays ticked.
    Click(view->fontColorsBox());
    EXPECT_EQ(Cells(view), (std::vector<QString>{"cell FF0000 count 3 ticked", "cell 00FF00 count 1 ticked",
                                                 "cell 0000FF count 1"}));
    // Slide 1 only has red: green leaves and loses its tick.
    Click(view->rangeRow()->option(SlideRangeRadioEnum::SpecificSlide));
    // Three down arrows take the to-stepper from 4 to 1, so the range is slide 1 alone.
    for (int i = 0; i < 3; ++i)
        Click(view->rangeRow()->toStepper()->downArrow());
    EXPECT_EQ(view->rangeRow()->toStepper()->value(), 1);
    EXPECT_EQ(Cells(view), (std::vector<QString>{"cell FF0000 count 1 ticked"}));
    // Back on all slides green returns without its tick. Red kept its tick throughout.
    Click(view->rangeRow()->option(SlideRangeRadioEnum::AllSlides));
    EXPECT_EQ(Cells(view), (std::vector<QString>{"cell FF0000 count 3 ticked", "cell 00FF00 count 1",
                                                 "cell 0000FF count 1"}));
    // Apply reports only the ticked red, userPref 5 and slides 1 to 4, then closes the window.
    Click(view->applyButton());
    EXPECT_EQ(result->colorsChanged, std::vector<int32_t>{0xFF0000});
    EXPECT_EQ(result->userPref.rawValue, 5);
    EXPECT_EQ(result->fromSlide, 1);
    EXPECT_EQ(result->toSlide, 4);
    EXPECT_FALSE(window->isVisible());
}

// Typing keeps only hex digits and shows them uppercase: "#ff80zz00" becomes FF8000. Backspacing
// to an incomplete value leaves the new colour at FF8000.
TEST_F(EditColorsWindow, TheHexFieldAndUseColorSetTheNewColour)
{
    EditColorView* view = Show(Deck);
    view->hexField()->setFocus();
    view->hexField()->selectAll();
    TypeText(view->hexField(), QStringLiteral("#ff80zz00"));
    EXPECT_EQ(view->hexField()->text(), "FF8000");
    EXPECT_EQ(view->newColorSwatch()->property("zuvoState").toString(), "new color FF8000");
    view->hexField()->backspace();
    EXPECT_EQ(view->newColorSwatch()->property("zuvoState").toString(), "new color FF8000");

    // Use Color is the only menu action, and it copies the cell's colour into the new colour. With
    // no cell ticked, Apply reports an empty colorsChanged.
    view->cell(QColor(0, 255, 0))->openContextMenu(QPoint(5, 5));
    auto* menu = view->cell(QColor(0, 255, 0))->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Use Color");
    menu->actions()[0]->trigger();
    EXPECT_EQ(view->hexField()->text(), "00FF00");
    Click(view->applyButton());
    EXPECT_EQ(result->newColor, 0x00FF00);
    EXPECT_TRUE(result->colorsChanged.empty());
}

// The new-colour swatch opens the palette, and a pick sets the hex field. Closing the palette with
// Escape leaves the field at 00B050.
TEST_F(EditColorsWindow, ThePaletteSetsTheNewColour)
{
    EditColorView* view = Show(Deck);
    Click(view->newColorSwatch());
    QWidget* palette = FindWindow(PaletteTitle);
    ASSERT_NE(palette, nullptr);
    Click(palette->findChild<ColorPaletteView*>()->standardSwatches()[5]);
    EXPECT_EQ(view->hexField()->text(), "00B050");
    // Closed without a pick: the new colour stays.
    Click(view->newColorSwatch());
    PressKey(FindWindow(PaletteTitle), Qt::Key_Escape);
    EXPECT_EQ(view->hexField()->text(), "00B050");
}

// With max 0 the from-stepper is disabled under Specific Slide, and Apply still closes the window.
TEST_F(EditColorsWindow, ADeckWithoutSlidesStillOpens)
{
    EditColorView* view = Show({{0x123456, 1, 1}}, 1, 0);
    Click(view->rangeRow()->option(SlideRangeRadioEnum::SpecificSlide));
    EXPECT_FALSE(view->rangeRow()->fromStepper()->isEnabled());
    Click(view->applyButton());
    EXPECT_FALSE(window->isVisible());
}

} // namespace
