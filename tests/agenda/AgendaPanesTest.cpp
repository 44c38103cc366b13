// The agenda settings window's four style panes, offscreen: each control's
// write-through, what writes nothing, dimming, values, colours, fonts and
// Escape.
#include "agenda/AgendaSettingsHelper.h"
#include "agenda/ui/AgendaControls.h"
#include "agenda/ui/AgendaSettingsUI.h"
#include "agenda/ui/AgendaStylePanes.h"
#include "agenda/ui/AgendaWorkingCopy.h"
#include "colors/ColorIntegers.h"
#include "colors/ui/ColorPaletteView.h"
#include "CommandsTestSupport.h"
#include "core/Json.h"
#include "fonts/InstalledFamilies.h"
#include "helpers/ColorExtensions.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/StepperWithTextFieldView.h"
#include "widgets/ZuvoExpander.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>

using namespace zuvo;
using namespace zuvo::test;
using Chapter = AgendaSettingsModel::ChapterPreferences;

namespace {

// Registers the shared environment at static initialisation; gtest takes ownership of the pointer,
// and the variable exists only so the call runs before any test.
const auto* environment = ::testing::AddGlobalTestEnvironment(new CommandsEnvironment);

// The families handed to every fonts model built by open(); the first is the one the default
// record names, so a pick of either other entry changes a value.
const QStringList Families{QStringLiteral("Arial"), QStringLiteral("Georgia"), QStringLiteral("Verdana")};

// Reads what is on disk rather than what the store holds in memory. A missing or unparsable file
// gives a null json, so a comparison against it fails instead of throwing.
nlohmann::json FileJson()
{
    QFile file(AgendaSettingsHelper::AgendaSettingsPath());
    return file.open(QIODevice::ReadOnly) ? json::Parse(file.readAll()).value_or(nlohmann::json()) : nlohmann::json();
}

// The record as a fresh reader of the file would see it, so assertions check what was actually
// written.
AgendaSettingsModel FileRecord()
{
    return AgendaSettingsModel::FromJson(FileJson());
}

// Each value indexes both ui->stylePanes() and Keys, so the order must match the window's pane
// order and the array below.
enum Pane { Title = 0, Highlighted = 1, Remaining = 2, Children = 3 };
// The top-level member of the settings file that each pane writes, in Pane order.
const char* const Keys[] = {"titlePref", "highlightedChapter", "chapters", "childrenChapters"};

class AgendaPanes : public ::testing::Test {
protected:
    // The file is deleted before Initialize so every test starts from the defaults that Initialize
    // writes when no file exists; otherwise one test's writes would leak into the next.
    void SetUp() override
    {
        QFile::remove(AgendaSettingsHelper::AgendaSettingsPath());
        AgendaSettingsHelper::Initialize();
    }
    // A palette shows as its own top-level window, so closing the managed windows alone could
    // leave one open. The pump lets the close events run before the next test starts.
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->findChild<ColorPaletteView*>() != nullptr && w->isVisible())
                w->close();
        }
        Pump(10ms);
    }

    // The settings window over this record, as "Settings" opens it.
    AgendaSettingsUI* open(const AgendaSettingsModel& record = AgendaSettingsModel(),
                           QList<QColor> theme = QList<QColor>(10, QColor(1, 2, 3)))
    {
        // The record becomes Current and is written before the window is built, so the window
        // starts from it. This save is counted by SaveCount, which is why tests read saves() only
        // after open().
        AgendaSettingsHelper::SetCurrent(record);
        AgendaSettingsHelper::SaveSettings();
        // By default the theme holds ten copies of one colour, so no theme swatch matches a pane's
        // stored colour.
        AgendaColorModel colors({}, std::move(theme));
        ui = new AgendaSettingsUI(AgendaFontsModel(Families), colors, nullptr);
        window = View::ShowWindow(ui, AgendaSettingsUI::WindowStyle, false, true, false);
        // Lets the window lay itself out before any control is clicked or measured.
        Pump();
        return ui;
    }

    // Indexes the window's panes by Pane value, e.g. pane(Children) is stylePanes().at(3).
    AgendaPaneFrame* pane(Pane p) const { return ui->stylePanes().at(p); }
    // The window exposes its working copy as const; the cast lets a test stage edits through it.
    AgendaWorkingCopy* copy() const { return const_cast<AgendaWorkingCopy*>(ui->workingCopy()); }
    // A running total across the process, so tests compare differences taken before and after an
    // action, never absolute values.
    int64_t saves() const { return AgendaSettingsHelper::SaveCount(); }

    AgendaSettingsUI* ui = nullptr;
    WindowRef window;
};

// A record with every style control of the panes enabled.
AgendaSettingsModel Editable()
{
    // The defaults keep the title on the slide master's design and the children's custom switch
    // off, which dims those panes' style controls; flipping both makes every control clickable.
    AgendaSettingsModel m;
    m.titlePref.useSlideMasterSlideTitle = false;
    m.childrenChapters.customSettings = true;
    return m;
}

nlohmann::json CopyRecordJson(const AgendaSettingsModel& s, Pane p)
{
    // Dumping and reparsing turns the pane's ordered member into a plain nlohmann::json, so it
    // compares equal to the member read back by FileJson().
    return nlohmann::json::parse((*s.ToJson())[Keys[p]].dump());
}

// setCurrentIndex alone is a programmatic change; emitting activated as well makes the pick look
// like the user's. A family missing from the list gives index -1.
void Pick(QComboBox* picker, const QString& family)
{
    const int index = picker->findText(family);
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

// --- Write-through ---------------------------------------------------------

struct Action {
    // Also the test's name suffix, through the name generator in the instantiation.
    const char* name;
    Pane pane;
    std::function<void(AgendaPaneFrame*)> act;
    std::function<void(AgendaSettingsModel&)> expected; // on Editable()
};

// Each Action becomes one instance of the test below, run on its own fixture.
class WriteThrough : public AgendaPanes, public ::testing::WithParamInterface<Action> {};

TEST_P(WriteThrough, SendsThePanesWholeRecordOnce)
{
    const Action& a = GetParam();
    open(Editable());
    // A pending edit of another key: the write must not carry it.
    copy()->edit([](AgendaSettingsModel& s) { s.marginTop = 77; });
    // Taken after open() and the staged edit, so only the control's own writes are counted.
    const int64_t before = saves();
    a.act(pane(a.pane));
    // One interaction makes exactly one write; a control that saved twice, or once per refresh,
    // would fail here.
    EXPECT_EQ(saves() - before, 1);
    AgendaSettingsModel expected = Editable();
    a.expected(expected);
    expected.marginTop = 77;
    // The working copy holds both changes: the control's and the staged marginTop of 77.
    EXPECT_EQ(copy()->settings(), expected);
    const nlohmann::json file = FileJson();
    // The file's member for this pane matches the working copy, so the whole pane record was sent,
    // not just the touched field.
    EXPECT_EQ(file[Keys[a.pane]], CopyRecordJson(copy()->settings(), a.pane));
    // The write merges only the pane's member into Current: the staged 77 stays in the working
    // copy while the file and Current keep the default 25.
    EXPECT_EQ(file["marginTop"], 25) << "other keys keep what Current held";
    EXPECT_EQ(AgendaSettingsHelper::Current().marginTop, 25);
}

const auto Tile = [](const char* name) {
    // One click on the named control, as a user would tap a tile, check box or switch.
    return [name](AgendaPaneFrame* p) { Click(p->control(QString::fromLatin1(name))); };
};
const auto StepUp = [](const char* name) {
    // One press on the stepper's up arrow; the expected values show a size going up by one, 25 to
    // 26 for the title and 20 to 21 for chapters.
    return [name](AgendaPaneFrame* p) { Click(p->control<AgendaNumberPair>(QString::fromLatin1(name))->stepper()->upArrow()); };
};
// Picks a family other than the default, so the pick is a real change.
const auto PickFont = [](AgendaPaneFrame* p) { Pick(p->control<QComboBox>(QStringLiteral("font")), QStringLiteral("Georgia")); };

INSTANTIATE_TEST_SUITE_P(
    AgendaPanes, WriteThrough,
    ::testing::Values(
        Action{"TitleText", Title, [](AgendaPaneFrame* p) { TypeText(p->control(QStringLiteral("title")), QStringLiteral("s")); },
               [](auto& s) { s.titlePref.title = QStringLiteral("Agendas"); }},
        Action{"TitleX", Title, StepUp("X"), [](auto& s) { s.titlePref.left = 5.1; }},
        Action{"TitleY", Title, StepUp("Y"), [](auto& s) { s.titlePref.top = 14.1; }},
        Action{"TitleChapterName", Title, Tile("chapter name"), [](auto& s) { s.titlePref.useChapterNameAsTitle = true; }},
        Action{"TitleSlideMaster", Title, Tile("slide master"), [](auto& s) { s.titlePref.useSlideMasterSlideTitle = true; }},
        Action{"TitleBold", Title, Tile("bold"), [](auto& s) { s.titlePref.shapePreferences.bold = false; }},
        Action{"TitleItalic", Title, Tile("italic"), [](auto& s) { s.titlePref.shapePreferences.italic = true; }},
        Action{"TitleUnderline", Title, Tile("underline"), [](auto& s) { s.titlePref.shapePreferences.underline = true; }},
        Action{"TitleSize", Title, StepUp("size"), [](auto& s) { s.titlePref.shapePreferences.fontSize = 26; }},
        Action{"TitleFont", Title, PickFont, [](auto& s) { s.titlePref.shapePreferences.font = QStringLiteral("Georgia"); }},
        Action{"HighlightedBold", Highlighted, Tile("bold"), [](auto& s) { s.highlightedChapter.bold = false; }},
        Action{"HighlightedItalic", Highlighted, Tile("italic"), [](auto& s) { s.highlightedChapter.italic = true; }},
        Action{"HighlightedUnderline", Highlighted, Tile("underline"), [](auto& s) { s.highlightedChapter.underline = true; }},
        Action{"HighlightedSize", Highlighted, StepUp("size"), [](auto& s) { s.highlightedChapter.fontSize = 21; }},
        Action{"HighlightedFont", Highlighted, PickFont, [](auto& s) { s.highlightedChapter.font = QStringLiteral("Georgia"); }},
        Action{"HighlightedAutofit", Highlighted, Tile("autofit"), [](auto& s) { s.highlightedChapter.autofitTextToShape = false; }},
        Action{"RemainingBold", Remaining, Tile("bold"), [](auto& s) { s.chapters.bold = true; }},
        Action{"RemainingSize", Remaining, StepUp("size"), [](auto& s) { s.chapters.fontSize = 21; }},
        Action{"RemainingFont", Remaining, PickFont, [](auto& s) { s.chapters.font = QStringLiteral("Georgia"); }},
        Action{"RemainingAutofit", Remaining, Tile("autofit"), [](auto& s) { s.chapters.autofitTextToShape = false; }},
        Action{"ChildrenSwitch", Children, Tile("custom"), [](auto& s) { s.childrenChapters.customSettings = false; }},
        Action{"ChildrenUnderline", Children, Tile("underline"), [](auto& s) { s.childrenChapters.underline = true; }},
        Action{"ChildrenSize", Children, StepUp("size"), [](auto& s) { s.childrenChapters.fontSize = 21; }},
        Action{"ChildrenFont", Children, PickFont, [](auto& s) { s.childrenChapters.font = QStringLiteral("Georgia"); }},
        Action{"ChildrenAutofit", Children, Tile("autofit"), [](auto& s) { s.childrenChapters.autofitTextToShape = false; }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- What writes nothing -----------------------------------------------------

TEST_F(AgendaPanes, ShowingCollapsingAndRefreshingWriteNothing)
{
    const int64_t before = saves();
    open(Editable());
    // Showing the window writes nothing beyond open()'s own save.
    EXPECT_EQ(saves() - before, 1) << "the test's own save only";
    const int64_t shown = saves();
    for (AgendaPaneFrame* p : ui->stylePanes()) {
        // Collapses and re-expands each pane's section; the record must be untouched afterwards.
        p->section()->toggle();
        p->section()->toggle();
    }
    Pump();
    // Clicking captions must not reach the controls they label, or at least must not write.
    for (QLabel* label : ui->findChildren<QLabel*>())
        Click(label);
    EXPECT_EQ(saves(), shown);
    // Another pane's edit refreshes every pane: one write only, its own.
    Click(pane(Highlighted)->control(QStringLiteral("bold")));
    EXPECT_EQ(saves() - shown, 1);
    // The family already chosen.
    Pick(pane(Remaining)->control<QComboBox>(QStringLiteral("font")), QStringLiteral("Arial"));
    EXPECT_EQ(saves() - shown, 1);
}

// The default record has the slide-master gate on and the children's switch off; each click flips
// one gate and writes only its pane's member, and the file shows both flips.
TEST_F(AgendaPanes, TurningAGateWritesOnlyItsOwnRecord)
{
    open();
    const int64_t before = saves();
    Click(pane(Title)->control(QStringLiteral("slide master")));
    Click(pane(Children)->control(QStringLiteral("custom")));
    EXPECT_EQ(saves() - before, 2);
    EXPECT_FALSE(FileRecord().titlePref.useSlideMasterSlideTitle);
    EXPECT_TRUE(FileRecord().childrenChapters.customSettings);
}

// The palette is a separate top-level window that may appear only after events run, so this polls
// until a visible one holds a palette view. It returns null if none shows while PumpUntil waits.
ColorPaletteView* OpenPalette()
{
    ColorPaletteView* palette = nullptr;
    PumpUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = w->findChild<ColorPaletteView*>(); p && w->isVisible())
                palette = p;
        }
        return palette != nullptr;
    });
    return palette;
}

TEST_F(AgendaPanes, AWheelTurnOverAFamilyPickerScrollsTheColumnAndPicksNothing)
{
    open(Editable());
    auto* scroll = ui->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    // Without a scrolling column the wheel would have nowhere to go and the last check would prove
    // nothing.
    ASSERT_GT(bar->maximum(), 0) << "the column scrolls";
    for (const Pane p : {Title, Highlighted, Remaining, Children}) {
        auto* picker = pane(p)->control<QComboBox>(QStringLiteral("font"));
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->currentText(), QStringLiteral("Arial"));
        // Brings the picker under the scrolled viewport so the wheel event lands on it.
        scroll->ensureWidgetVisible(picker);
        Pump();
        const int scrolled = bar->value();
        // Towards the end the column can still move to.
        const bool down = scrolled < bar->maximum();
        const int64_t before = saves();
        // One notch, 120 in Qt's wheel units; a negative delta scrolls down, a positive one up.
        ScrollWheel(picker, QPoint(0, down ? -120 : 120));
        Pump();
        // The picker ignores the wheel: its choice, the save count and, below, the file are
        // unchanged, while the column itself moves.
        EXPECT_EQ(picker->currentText(), QStringLiteral("Arial")) << Keys[p];
        EXPECT_EQ(saves(), before) << Keys[p];
        EXPECT_NE(bar->value(), scrolled) << Keys[p];
    }
    EXPECT_EQ(FileRecord(), Editable());
}

TEST_F(AgendaPanes, APaletteEndedWithoutAPickWritesNothing)
{
    open(Editable());
    const int64_t before = saves();
    // Opening the palette from a swatch writes nothing by itself; closing it without a pick must
    // not write either.
    Click(pane(Remaining)->control(QStringLiteral("Shape Color")));
    ColorPaletteView* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    palette->close();
    Pump();
    EXPECT_EQ(saves(), before);
}

TEST_F(AgendaPanes, AStyleRowInAPlainWindowOpensNoPalette)
{
    // A pane built directly, outside the settings window, with an empty colour model.
    AgendaWorkingCopy copy(Editable());
    QStringListModel families(Families);
    RemainingSettingsUI plain(&copy, AgendaFontsModel(Families), AgendaColorModel(), &families);
    plain.show();
    Pump();
    const int64_t before = saves();
    Click(plain.control(QStringLiteral("Text Color")));
    // Gives a palette time to appear if the swatch were to open one.
    Pump(20ms);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->findChild<ColorPaletteView*>() != nullptr);
    EXPECT_EQ(saves(), before);
    Click(plain.control(QStringLiteral("bold")));
    // The swatch being inert does not stop the pane's other controls from writing.
    EXPECT_EQ(saves() - before, 1) << "the other controls still write";
}

// --- Dimming -----------------------------------------------------------------

QStringList Dimmed(AgendaPaneFrame* p, const std::vector<const char*>& names)
{
    // Returns the names of disabled controls in the order asked, so results compare as whole
    // lists. A name the pane does not have records a failure instead of dereferencing null.
    QStringList dimmed;
    for (const char* name : names) {
        QWidget* w = p->control(QString::fromLatin1(name));
        if (w == nullptr)
            ADD_FAILURE() << name;
        else if (!w->isEnabled())
            dimmed << QString::fromLatin1(name);
    }
    return dimmed;
}

// The title pane's eleven named controls.
const std::vector<const char*> TitleControls{"title", "X", "Y", "chapter name", "slide master", "Text Color",
                                             "bold", "italic", "underline", "size", "font"};
// The eight style controls of a chapter pane; the children's custom switch is not among them.
const std::vector<const char*> ChapterControls{"Shape Color", "bold", "italic", "underline", "size",
                                               "Text Color", "font", "autofit"};

TEST_F(AgendaPanes, TitleDimsItsStyleRowWhileTheMastersDesignIsUsed)
{
    // Defaults: the slide master's design is used, so the six style controls are dimmed while the
    // title, position and gates stay live.
    open();
    AgendaPaneFrame* t = pane(Title);
    EXPECT_EQ(Dimmed(t, TitleControls),
              (QStringList{"Text Color", "bold", "italic", "underline", "size", "font"}));
    // Dimmed controls still show the stored values: bold on, size 25, the default family and the
    // title "Agenda".
    EXPECT_TRUE(t->control<QToolButton>(QStringLiteral("bold"))->isChecked());
    EXPECT_EQ(t->control<AgendaNumberPair>(QStringLiteral("size"))->stepper()->textField()->text(), QStringLiteral("25"));
    EXPECT_EQ(t->control<QComboBox>(QStringLiteral("font"))->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(t->control<QLineEdit>(QStringLiteral("title"))->text(), QStringLiteral("Agenda"));

    // Using the chapter name as title also dims the title field, yet its text stays as it was.
    Click(t->control(QStringLiteral("chapter name")));
    EXPECT_EQ(Dimmed(t, TitleControls),
              (QStringList{"title", "Text Color", "bold", "italic", "underline", "size", "font"}));
    EXPECT_EQ(t->control<QLineEdit>(QStringLiteral("title"))->text(), QStringLiteral("Agenda"));
    // Turning the chapter name off and then the slide-master gate off leaves all eleven controls
    // enabled.
    Click(t->control(QStringLiteral("chapter name")));
    Click(t->control(QStringLiteral("slide master")));
    EXPECT_TRUE(Dimmed(t, TitleControls).isEmpty());
}

TEST_F(AgendaPanes, ChildrenDimTheirEightStyleControlsUntilTheSwitchIsOn)
{
    AgendaSettingsModel m;
    // Only the model's setChildrenChapterSettings flag is set; childrenChapters.customSettings
    // keeps its default of false.
    m.setChildrenChapterSettings = true;
    open(m);
    AgendaPaneFrame* c = pane(Children);
    // All eight style controls are dimmed while the switch and the visible captions stay live.
    EXPECT_EQ(Dimmed(c, ChapterControls).size(), 8);
    EXPECT_TRUE(c->control(QStringLiteral("custom"))->isEnabled());
    for (QLabel* label : c->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            EXPECT_TRUE(label->isEnabled()) << label->text().toStdString();
        }
    }
    EXPECT_TRUE(Dimmed(pane(Highlighted), ChapterControls).isEmpty());
    EXPECT_TRUE(Dimmed(pane(Remaining), ChapterControls).isEmpty());

    Click(c->control(QStringLiteral("custom")));
    EXPECT_TRUE(Dimmed(c, ChapterControls).isEmpty());
    // Turning the switch on writes the default children record with just customSettings changed,
    // and leaves setChildrenChapterSettings as it was.
    Chapter on = AgendaSettingsModel::DefaultChildrenChapters();
    on.customSettings = true;
    EXPECT_EQ(FileRecord().childrenChapters, on);
    EXPECT_TRUE(FileRecord().setChildrenChapterSettings) << "carried unchanged";

    // Bold is turned on and the switch turned off again: the controls dim, but the bold value
    // stays in the file and on the tile.
    Click(c->control(QStringLiteral("bold")));
    Click(c->control(QStringLiteral("custom")));
    EXPECT_EQ(Dimmed(c, ChapterControls).size(), 8);
    EXPECT_TRUE(FileRecord().childrenChapters.bold) << "values kept while off";
    EXPECT_TRUE(c->control<QToolButton>(QStringLiteral("bold"))->isChecked());
}

// --- Values -----------------------------------------------------------------

TEST_F(AgendaPanes, EachPaneShowsItsDefaults)
{
    open(Editable());
    struct Shown {
        Pane pane;
        QString shape, text;
        bool bold;
    };
    // The defaults per pane: the highlighted chapter is bold with a green shape and white text,
    // while the other two have a white shape, black text and no bold.
    for (const Shown& s : {Shown{Highlighted, "83B446", "FFFFFF", true}, Shown{Remaining, "FFFFFF", "000000", false},
                           Shown{Children, "FFFFFF", "000000", false}}) {
        AgendaPaneFrame* p = pane(s.pane);
        EXPECT_EQ(HexString(p->control<AgendaSwatch>(QStringLiteral("Shape Color"))->color()), s.shape);
        EXPECT_EQ(HexString(p->control<AgendaSwatch>(QStringLiteral("Text Color"))->color()), s.text);
        EXPECT_EQ(p->control<QToolButton>(QStringLiteral("bold"))->isChecked(), s.bold);
        EXPECT_EQ(p->control<AgendaNumberPair>(QStringLiteral("size"))->value(), 20);
        EXPECT_EQ(p->control<QComboBox>(QStringLiteral("font"))->currentText(), QStringLiteral("Arial"));
        EXPECT_TRUE(p->control<AgendaCheckImage>(QStringLiteral("autofit"))->isChecked());
    }
    EXPECT_EQ(HexString(pane(Title)->control<AgendaSwatch>(QStringLiteral("Text Color"))->color()), QStringLiteral("FFFFFF"));
}

TEST_F(AgendaPanes, TwoClicksRestoreWithTwoWrites)
{
    open(Editable());
    const int64_t before = saves();
    // Two clicks on one tile write twice even though the second restores the defaults; no write is
    // skipped because the net change is nil.
    Click(pane(Remaining)->control(QStringLiteral("italic")));
    Click(pane(Remaining)->control(QStringLiteral("italic")));
    EXPECT_EQ(saves() - before, 2);
    EXPECT_EQ(FileRecord().chapters, AgendaSettingsModel::DefaultChapters());
}

void TypeInto(QLineEdit* field, const QString& text)
{
    // Focus plus select-all makes the typed text replace the field's contents instead of being
    // inserted into them.
    field->setFocus();
    field->selectAll();
    TypeText(field, text);
}

TEST_F(AgendaPanes, NumbersAreClampedAndKeepTheirFraction)
{
    AgendaSettingsModel m = Editable();
    // A fractional starting size shows how a step keeps the fraction.
    m.highlightedChapter.fontSize = 20.5;
    open(m);
    // 150 is above the size range and is stored as 100.
    TypeInto(pane(Title)->control<AgendaNumberPair>(QStringLiteral("size"))->stepper()->textField(), QStringLiteral("150"));
    EXPECT_EQ(FileRecord().titlePref.shapePreferences.fontSize, 100);
    // Typed positions keep two decimals: 12.34 is stored as 12.34, not rounded.
    TypeInto(pane(Title)->control<AgendaNumberPair>(QStringLiteral("X"))->stepper()->textField(), QStringLiteral("12.34"));
    EXPECT_EQ(FileRecord().titlePref.left, 12.34);
    // One step adds one to 20.5, giving 21.5.
    Click(pane(Highlighted)->control<AgendaNumberPair>(QStringLiteral("size"))->stepper()->upArrow());
    EXPECT_EQ(FileRecord().highlightedChapter.fontSize, 21.5);
}

TEST_F(AgendaPanes, EveryTitleKeystrokeWritesAndClearingWritesEmpty)
{
    open();
    auto* field = pane(Title)->control<QLineEdit>(QStringLiteral("title"));
    field->setFocus();
    field->selectAll();
    // Backspace over the selected text empties the field, and the empty title is written.
    PressKey(field, Qt::Key_Backspace);
    EXPECT_EQ(FileRecord().titlePref.title, QString());
    const int64_t before = saves();
    TypeText(field, QStringLiteral("Plans"));
    // Five characters make five writes, one per keystroke, and none of them touches the title's
    // style record.
    EXPECT_EQ(saves() - before, 5);
    EXPECT_EQ(FileJson()["titlePref"]["title"], "Plans");
    EXPECT_EQ(FileRecord().titlePref.shapePreferences, AgendaSettingsModel::TitlePref().shapePreferences);
}

// --- Colours ----------------------------------------------------------------

TEST_F(AgendaPanes, APickEntersTheRecordAsItsIntegerInThatPaneOnly)
{
    // The first theme colour has half-intensity green.
    open(Editable(), {QColor::fromRgbF(1, 0.5, 0), QColor(1, 2, 3)});
    Click(pane(Highlighted)->control(QStringLiteral("Shape Color")));
    ColorPaletteView* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    // The palette opens on the pane's current shape colour.
    EXPECT_EQ(palette->model()->result.selectedColor, QColor(0x83, 0xB4, 0x46)) << "the pane's colour preselected";
    Click(palette->themeSwatches()[0]);
    // The pick reaches the file after events run. Half-intensity green is stored as 0x7F in the
    // integer, while the swatch's hex string below reads 80 for the same colour.
    ASSERT_TRUE(PumpUntil([&] { return FileRecord().highlightedChapter.shapeColor == 0xFF7F00; }));
    // Only the shape colour changed; the text colour stays white.
    EXPECT_EQ(FileRecord().highlightedChapter.shapeTextColor, 0xFFFFFF);
    EXPECT_EQ(HexString(pane(Highlighted)->control<AgendaSwatch>(QStringLiteral("Shape Color"))->color()),
              QStringLiteral("FF8000"));
    // The pick changes only the Highlighted pane's colour model; another pane's model and the
    // window's own keep the previous green.
    EXPECT_EQ(pane(Highlighted)->colors().getColor(QStringLiteral("highlighedShapeColor")), QColor::fromRgbF(1, 0.5, 0));
    EXPECT_EQ(pane(Remaining)->colors().getColor(QStringLiteral("highlighedShapeColor")), QColor(0x83, 0xB4, 0x46));
    EXPECT_EQ(ui->colors().getColor(QStringLiteral("highlighedShapeColor")), QColor(0x83, 0xB4, 0x46));
    // The stored integer converts to a colour and back unchanged.
    EXPECT_EQ(ToRGBInt(ColorFromRgb(0x83B446)), 0x83B446);
}

TEST_F(AgendaPanes, AnyTypeButShapeOpensTheTextColour)
{
    open(Editable());
    // The cast exposes OpenColorPallete, which takes the colour type as a string.
    auto* children = static_cast<ChapterSettingsPane*>(pane(Children));
    // Each opens on the text colour as it stands: black, then the red
    // picked the first time.
    const std::vector<std::tuple<const char*, QColor, int>> steps{{"Shape", QColor(0, 0, 0), 1},
                                                                   {"", QColor(255, 0, 0), 7}};
    for (const auto& [type, preset, swatch] : steps) {
        // With either type string, "Shape" first and then an empty string, the palette opens on
        // the children's text colour: first the default black, then the red picked on the first
        // round.
        children->OpenColorPallete(QString::fromLatin1(type));
        ColorPaletteView* palette = OpenPalette();
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette->model()->result.selectedColor, preset) << type;
        Click(palette->standardSwatches()[swatch]);
        Pump();
    }
    // Both picks land on the text colour, the last one winning; the shape colour keeps its default
    // white.
    EXPECT_EQ(FileRecord().childrenChapters.shapeTextColor, 0x0070C0);
    EXPECT_EQ(FileRecord().childrenChapters.shapeColor, 0xFFFFFF);
}

// --- Fonts -------------------------------------------------------------------

TEST_F(AgendaPanes, AStoredFamilyNotInstalledShowsNoChoiceAndStays)
{
    AgendaSettingsModel m = Editable();
    m.chapters.font = QStringLiteral("Nowhere Sans");
    open(m);
    auto* picker = pane(Remaining)->control<QComboBox>(QStringLiteral("font"));
    // A stored family that is not in the list selects no entry rather than falling back to another
    // family.
    EXPECT_EQ(picker->currentIndex(), -1);
    EXPECT_EQ(picker->property("zuvoState").toString(), QStringLiteral("Remaining Chapters / font: (none)"));
    // An unrelated write carries the missing family through unchanged.
    Click(pane(Remaining)->control(QStringLiteral("bold")));
    EXPECT_EQ(FileRecord().chapters.font, QStringLiteral("Nowhere Sans"));
    const int64_t before = saves();
    Pick(picker, QStringLiteral("Verdana"));
    EXPECT_EQ(saves() - before, 1);
    EXPECT_EQ(FileRecord().chapters.font, QStringLiteral("Verdana"));
    // Every pane's picker shows the same model, so all four offer the same list.
    EXPECT_EQ(picker->model(), pane(Title)->control<QComboBox>(QStringLiteral("font"))->model()) << "one shared list";
}

TEST_F(AgendaPanes, AnEmptyListOffersNothingAndKeepsTheFamily)
{
    AgendaSettingsHelper::SetCurrent(Editable());
    AgendaSettingsHelper::SaveSettings();
    // Built directly instead of through open(), which always passes the three families; here the
    // fonts list and the theme are empty.
    ui = new AgendaSettingsUI(AgendaFontsModel(QStringList()), AgendaColorModel({}, {}), nullptr);
    window = View::ShowWindow(ui, AgendaSettingsUI::WindowStyle, false, true, false);
    Pump();
    auto* picker = pane(Highlighted)->control<QComboBox>(QStringLiteral("font"));
    EXPECT_EQ(picker->count(), 0);
    Click(pane(Highlighted)->control(QStringLiteral("bold")));
    // With nothing to offer, the picker does not replace the stored family when another control
    // writes.
    EXPECT_EQ(FileRecord().highlightedChapter.font, QStringLiteral("Arial"));
}

TEST(AgendaFonts, InstalledFamiliesCarryNoFoundry)
{
    // Installed family names come without the " [foundry]" suffix that WithoutFoundry strips, as
    // the Courier example shows.
    for (const QString& family : InstalledFontFamilies())
        EXPECT_FALSE(family.contains(QLatin1String(" ["))) << family.toStdString();
    EXPECT_EQ(WithoutFoundry(QStringLiteral("Courier [Adobe]")), QStringLiteral("Courier"));
}

// --- Escape -------------------------------------------------------------------

struct EscapeCase {
    const char* name;
    Pane pane;
    const char* control;
};

class EscapeOn : public AgendaPanes, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeOn, ClosesTheWindowAndTouchesNothing)
{
    open(Editable());
    QWidget* target = pane(GetParam().pane)->control(QString::fromLatin1(GetParam().control));
    ASSERT_NE(target, nullptr);
    // A stepper pair takes keys in its text field, so Escape is sent there.
    if (auto* pair = qobject_cast<AgendaNumberPair*>(target))
        target = pair->stepper()->textField();
    target->setFocus();
    // Snapshot taken after focusing, so any write caused by focus alone would not be counted.
    const AgendaSettingsModel before = copy()->settings();
    const int64_t saved = saves();
    // The key goes to whichever widget actually holds focus, falling back to the target when none
    // does.
    PressKey(QApplication::focusWidget() ? QApplication::focusWidget() : target, Qt::Key_Escape);
    Pump();
    // Escape closes the window without writing, without changing the working copy and without
    // leaving a palette open.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(saves(), saved);
    EXPECT_EQ(copy()->settings(), before);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->findChild<ColorPaletteView*>() != nullptr);
}

// One instance per kind of focused control: text field, stepper, family picker, tile, swatch and
// switch.
INSTANTIATE_TEST_SUITE_P(AgendaPanes, EscapeOn,
                         ::testing::Values(EscapeCase{"TitleField", Title, "title"}, EscapeCase{"Size", Remaining, "size"},
                                           EscapeCase{"Font", Highlighted, "font"}, EscapeCase{"Tile", Children, "bold"},
                                           EscapeCase{"Swatch", Children, "Shape Color"},
                                           EscapeCase{"Switch", Children, "custom"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
