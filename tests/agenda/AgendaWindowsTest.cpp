// The agenda windows offscreen: the functions panel, the settings window, its
// General pane, the numbering levels editor and the style picker, driven by
// simulated clicks and keys.
#include "agenda/AgendaSettingsHelper.h"
#include "agenda/NumberingStyles.h"
#include "agenda/ui/AgendaControls.h"
#include "agenda/ui/AgendaFunctionsUI.h"
#include "agenda/ui/AgendaSettingsUI.h"
#include "agenda/ui/AgendaWorkingCopy.h"
#include "agenda/ui/GeneralSettingsUI.h"
#include "agenda/ui/NumberingView.h"
#include "commands/ShortcutManager.h"
#include "CommandsTestSupport.h"
#include "core/Json.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "platform/WindowPlacement.h"
#include "widgets/StepperWithTextFieldView.h"
#include "widgets/ZuvoExpander.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace zuvo;
using namespace zuvo::test;
using Level = AgendaSettingsModel::Numbering::Level;
using Type = AgendaSettingsModel::Numbering::NumberingType;
using Sign = AgendaSettingsModel::Numbering::NumberingSign;

namespace {

// Registering CommandsEnvironment at static initialisation has gtest run its set-up once before
// any test in this binary; gtest owns the object and the returned pointer is not used again.
const auto* environment = ::testing::AddGlobalTestEnvironment(new CommandsEnvironment);

// Counts calls of the window callback; SetUp zeroes it, so each test sees only the calls its own
// windows made.
int callbacks = 0;
void Callback()
{
    ++callbacks;
}

// Reads the stored settings file as the windows left it; a file that cannot be opened or does not
// parse gives a null JSON value rather than failing here.
nlohmann::json FileJson()
{
    QFile file(AgendaSettingsHelper::AgendaSettingsPath());
    return file.open(QIODevice::ReadOnly) ? json::Parse(file.readAll()).value_or(nlohmann::json()) : nlohmann::json();
}

// Decodes through the model's own FromJson, so tests compare whole models against what was
// actually written.
AgendaSettingsModel FileRecord()
{
    return AgendaSettingsModel::FromJson(FileJson());
}

class AgendaWindows : public ::testing::Test {
protected:
    // The file is removed before Initialize, so every test starts from what Initialize gives with
    // no stored file, not from the previous test's writes.
    void SetUp() override
    {
        QFile::remove(AgendaSettingsHelper::AgendaSettingsPath());
        AgendaSettingsHelper::Initialize();
        callbacks = 0;
    }
    // Closing every window and then running the event loop for 10 ms lets close handlers and
    // deferred deletions finish before the next SetUp touches the settings file.
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump(10ms);
    }

    // A settings window as "Settings" opens it.
    AgendaSettingsUI* openSettings(AgendaSettingsUI::Callback callback = Callback)
    {
        auto* ui = new AgendaSettingsUI(AgendaFontsModel(), AgendaColorModel(), callback);
        window = View::ShowWindow(ui, AgendaSettingsUI::WindowStyle, false, true, false);
        // Pumping lets the window lay out and show before a test reads geometry or clicks its
        // controls.
        Pump();
        return ui;
    }

    // SaveCount is a running total across tests, so tests compare only differences taken within
    // one test.
    int64_t saves() const { return AgendaSettingsHelper::SaveCount(); }

    // Each open reassigns this; tests still query it after the window has closed, for example
    // through isVisible.
    WindowRef window;
};

// Every text of the window reads in full, with the installed families and
// with a family name longer than any row has room for: the 13-point
// captions ran past the panes beside pickers as wide as their longest name.
TEST_F(AgendaWindows, EveryTextReadsInFull)
{
    openSettings();
    ASSERT_TRUE(window);
    EXPECT_EQ(CutTexts(window.data()), QStringList());
    // The first window is closed and pumped away before the second opens, so only one settings
    // window exists while CutTexts walks it; the families are fixed when the view is built, hence
    // a new view.
    window->close();
    Pump();

    QStringList families{QStringLiteral("Arial"), QStringLiteral("Noto Sans Canadian Aboriginal Extra Condensed Medium")};
    auto* ui = new AgendaSettingsUI(AgendaFontsModel(families), AgendaColorModel(), Callback);
    window = View::ShowWindow(ui, AgendaSettingsUI::WindowStyle, false, true, false);
    Pump();
    EXPECT_EQ(CutTexts(window.data()), QStringList());
}

// --- Docking -----------------------------------------------------------

TEST(AgendaDocking, PutsTheWindowOnTheRightEdgeTheWholeVisibleHeight)
{
    // Worked case: a 600-wide frame in a 1440 by 875 visible area lands at x = 1440 − 600 = 840, y
    // 0, with the full height 875; its old position (420, 150) and height 700 are discarded.
    EXPECT_EQ(WindowPlacement::DockedAtRightEdge(QRectF(420, 150, 600, 700), QRectF(0, 0, 1440, 875)),
              QRectF(840, 0, 600, 875));
}

TEST_F(AgendaWindows, OpensTitledAndDocked)
{
    openSettings();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Agenda Settings"));
    // The primary screen's available geometry is the reference, so the frame's right edge, top and
    // height must match it exactly.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(frame.right(), available.right());
    EXPECT_EQ(frame.top(), available.top());
    EXPECT_EQ(frame.height(), available.height());
}

// --- Save, Reset Defaults and the other closes -------------------------

TEST_F(AgendaWindows, SaveUneditedStoresTheCopyClosesAndCallsBackOnce)
{
    AgendaSettingsModel m;
    m.marginTop = 7;
    // Made current and saved first, so the window reads marginTop 7 back from the file when it
    // opens.
    AgendaSettingsHelper::SetCurrent(m);
    AgendaSettingsHelper::SaveSettings();
    AgendaSettingsUI* ui = openSettings();
    EXPECT_EQ(ui->workingCopy()->settings(), m) << "read from the file at opening";
    // Deleting the file after opening shows Save writes the window's own copy; had Save only kept
    // the earlier file, FileRecord would decode a null value and differ from m.
    QFile::remove(AgendaSettingsHelper::AgendaSettingsPath());
    Click(ui->saveButton());
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(FileRecord(), m);
}

TEST_F(AgendaWindows, SaveStoresLevelEditsThatWereNotWrittenThrough)
{
    AgendaSettingsUI* ui = openSettings();
    Click(ui->generalPane()->customizeButton());
    NumberingView* editor = ui->generalPane()->numberingView();
    ASSERT_NE(editor, nullptr);
    Click(editor->addButton());
    Click(editor->addButton());
    EXPECT_EQ(FileRecord().numbering.levels.size(), 2u) << "not written through";
    // Save, not a close of the editor, stores the pending levels: the 2 stored plus 2 added gives
    // 4 in both the file and Current.
    ui->saveButton()->click();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(FileRecord().numbering.levels.size(), 4u);
    EXPECT_EQ(AgendaSettingsHelper::Current().numbering.levels.size(), 4u);
}

TEST_F(AgendaWindows, ResetDefaultsAfterEditsStoresTheDefaultsEverywhere)
{
    AgendaSettingsModel m;
    m.name = QStringLiteral("Mine");
    m.iconPref.fillColor = 1;
    m.setChildrenChapterSettings = true;
    AgendaSettingsHelper::SetCurrent(m);
    AgendaSettingsHelper::SaveSettings();
    AgendaSettingsUI* ui = openSettings();
    // A switch click writes through at once, so the file already differs from the saved model when
    // Reset Defaults is pressed.
    Click(ui->generalPane()->check(QStringLiteral("createLinks")));
    EXPECT_FALSE(FileRecord().createLinks);
    // Reset Defaults ends like Save with a default model: one callback, the window closes, and the
    // file and Current both equal a default-constructed model, dropping the name, icon colour and
    // chapter flag set above.
    Click(ui->resetButton());
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(FileRecord(), AgendaSettingsModel());
    EXPECT_EQ(AgendaSettingsHelper::Current(), AgendaSettingsModel());
}

TEST_F(AgendaWindows, ANullCallbackStillSavesAndCloses)
{
    // With a null callback the Save path must skip the call yet still write and close; the one
    // switch click shows up as createSections false in the file.
    AgendaSettingsUI* ui = openSettings(nullptr);
    Click(ui->generalPane()->check(QStringLiteral("createSections")));
    Click(ui->saveButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(FileRecord().createSections);
}

// One way of closing the settings window without Save or Reset Defaults; name becomes the
// instantiated test's suffix.
struct OtherClose {
    const char* name;
    // Receives the settings view and the window hosting it.
    std::function<void(AgendaSettingsUI*, CustomZuvoWindow*)> close;
};

class AgendaOtherCloses : public AgendaWindows, public ::testing::WithParamInterface<OtherClose> {};

TEST_P(AgendaOtherCloses, KeepWriteThroughsAndCallNothing)
{
    AgendaSettingsUI* ui = openSettings();
    // Two write-throughs happen before the close: a switch click and one up-arrow step on
    // marginLeft, which the file must then hold as 10.1.
    Click(ui->generalPane()->check(QStringLiteral("createSlideNumbers")));
    ui->generalPane()->number(QStringLiteral("marginLeft"))->stepper()->upArrow()->click();
    // Every close listed must keep both writes, call no callback, and leave AgendaSettingsUI::Open
    // reporting no open window.
    GetParam().close(ui, window.data());
    Pump();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(FileRecord().createSlideNumbers);
    EXPECT_DOUBLE_EQ(FileRecord().marginLeft, 10.1);
    EXPECT_EQ(AgendaSettingsUI::Open(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    AgendaWindows, AgendaOtherCloses,
    ::testing::Values(
        OtherClose{"EscapeInAStepperField",
                   [](AgendaSettingsUI* ui, CustomZuvoWindow*) {
                       // Escape inside a stepper's text field must close the whole settings
                       // window, not just end the field's edit.
                       QLineEdit* field = ui->generalPane()->number(QStringLiteral("shapeHeight"))->stepper()->textField();
                       field->setFocus();
                       PressKey(field, Qt::Key_Escape);
                   }},
        OtherClose{"EscapeOnCustomize",
                   [](AgendaSettingsUI* ui, CustomZuvoWindow*) {
                       // The same with focus on the Customize button: the window must still close.
                       ui->generalPane()->customizeButton()->setFocus();
                       PressKey(ui->generalPane()->customizeButton(), Qt::Key_Escape);
                   }},
        OtherClose{"CloseBox", [](AgendaSettingsUI*, CustomZuvoWindow* w) { w->close(); }},
        OtherClose{"CloseAllWindows",
                   [](AgendaSettingsUI*, CustomZuvoWindow*) { WindowManager::shared().closeAllWindows(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The General pane --------------------------------------------------

struct SwitchCase {
    // Key the general pane's check() finds the switch by.
    const char* key;
    // Reads the matching flag from a model, so one body checks the file and the working copy
    // alike.
    std::function<bool(const AgendaSettingsModel&)> field;
};

class AgendaSwitch : public AgendaWindows, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AgendaSwitch, EachClickOnThePictureWritesItsKey)
{
    AgendaSettingsUI* ui = openSettings();
    AgendaCheckImage* check = ui->generalPane()->check(QString::fromLatin1(GetParam().key));
    ASSERT_NE(check, nullptr);
    // Each listed switch starts on in a fresh store; the first click turns it off, the second back
    // on.
    EXPECT_TRUE(check->isChecked());
    const int64_t before = saves();
    Click(check);
    EXPECT_FALSE(check->isChecked());
    // One click must reach both the file and the working copy without Save.
    EXPECT_FALSE(GetParam().field(FileRecord()));
    EXPECT_FALSE(GetParam().field(ui->workingCopy()->settings()));
    Click(check);
    EXPECT_TRUE(GetParam().field(FileRecord()));
    // Exactly one save per click: two clicks, two saves.
    EXPECT_EQ(saves() - before, 2);
}

INSTANTIATE_TEST_SUITE_P(
    AgendaWindows, AgendaSwitch,
    ::testing::Values(SwitchCase{"numbering", [](const auto& s) { return s.numbering.enableNumbering; }},
                      SwitchCase{"createSections", [](const auto& s) { return s.createSections; }},
                      SwitchCase{"createLinks", [](const auto& s) { return s.createLinks; }},
                      SwitchCase{"createSlideNumbers", [](const auto& s) { return s.createSlideNumbers; }}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(AgendaWindows, TheNumberingSwitchWritesTheLevelsStillPending)
{
    AgendaSettingsUI* ui = openSettings();
    Click(ui->generalPane()->customizeButton());
    NumberingView* editor = ui->generalPane()->numberingView();
    // The delete changes only the editor's pending level list, which has not been written yet.
    Click(editor->deleteButton());
    // The editor is window-modal; the window's own controls are reached
    // as the program would once it has gone, here directly.
    ui->generalPane()->check(QStringLiteral("numbering"))->clicked();
    // The switch click writes the editor's pending levels together with the flag: the file then
    // holds the single none/none level left after the delete, and enableNumbering off.
    EXPECT_EQ(FileRecord().numbering.levels, (std::vector<Level>{{Type::none, Sign::none}}));
    EXPECT_FALSE(FileRecord().numbering.enableNumbering);
}

TEST_F(AgendaWindows, LabelsTakeNoClicksAndShowingWritesNothing)
{
    const int64_t before = saves();
    AgendaSettingsUI* ui = openSettings();
    ZuvoExpander* section = ui->generalPane()->section();
    // Opening and closing the expander must write nothing, just as showing the window does.
    section->toggle();
    section->toggle();
    Pump();
    // Clicking every label must neither save nor toggle a switch; createLinks staying checked
    // shows no click passed through.
    for (QLabel* label : ui->findChildren<QLabel*>())
        Click(label);
    EXPECT_EQ(saves(), before);
    EXPECT_TRUE(ui->generalPane()->check(QStringLiteral("createLinks"))->isChecked());
    QStringList texts;
    for (QLabel* label : ui->findChildren<QLabel*>())
        texts << label->text();
    // The trailing spaces of the margin captions are part of the expected texts and must match
    // exactly.
    for (const char* text : {"Numbering", "Create Section for each Chapter", "Create Chapter Links", "Show Slide Numbers",
                             "Chapter\nHeight", "Vertical\nSpacing", "Margins", "Top        ", "Bottom",
                             "Left        ", "Right   "})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// The values a pair writes, each as the store's file held it right after.
class NumberWrites : public AgendaWindows {
protected:
    // Connecting after the window opens records only writes caused by this test's input; p is the
    // context object, so the connection ends when the pair is deleted.
    AgendaNumberPair* pair(AgendaSettingsUI* ui, const char* key)
    {
        AgendaNumberPair* p = ui->generalPane()->number(QString::fromLatin1(key));
        // The file is read inside the valueChanged handler, so each entry is what was already on
        // disk when the signal fired; a write made after the signal would show the old value.
        QObject::connect(p, &AgendaNumberPair::valueChanged, p,
                         [this, key] { written.push_back(FileJson()[key].get<double>()); });
        return p;
    }
    // Values in the order their valueChanged signals fired.
    std::vector<double> written;
};

struct Typing {
    const char* name;
    // Value stored before the window opens.
    double start;
    const char* typed; // after selecting all; '\b' is Backspace at the end
    // Every value seen in the file, one per valueChanged, in order.
    std::vector<double> writes;
    // Value the file and the working copy must hold after the last key.
    double end;
};

class NumberTyping : public NumberWrites, public ::testing::WithParamInterface<Typing> {};

TEST_P(NumberTyping, WritesEachNumberTyped)
{
    // The locale is set for the whole body and reset at its end; no ASSERT precedes the reset, so
    // it runs even when an expectation fails.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const Typing& t = GetParam();
    AgendaSettingsHelper::setSetting(QStringLiteral("shapeHeight"), t.start);
    AgendaSettingsUI* ui = openSettings();
    AgendaNumberPair* p = pair(ui, "shapeHeight");
    QLineEdit* field = p->stepper()->textField();
    field->setFocus();
    // With the cursor at the end, a leading Backspace deletes the last digit; selectAll is skipped
    // in that case so Backspace does not clear the field.
    field->end(false);
    if (t.typed[0] != '\b')
        field->selectAll();
    for (const char* c = t.typed; *c != 0; ++c) {
        if (*c == '\b')
            PressKey(field, Qt::Key_Backspace);
        else
            TypeText(field, QString(QLatin1Char(*c)));
    }
    // Not every key writes: in "12.5" the '.' leaves the value at 12, so four keys give three
    // writes.
    EXPECT_EQ(written, t.writes);
    EXPECT_DOUBLE_EQ(FileRecord().shapeHeight, t.end);
    EXPECT_DOUBLE_EQ(ui->workingCopy()->settings().shapeHeight, t.end);
    // verticalSpacing must still read 3, showing that typing writes the shapeHeight key only.
    EXPECT_DOUBLE_EQ(AgendaSettingsHelper::Current().verticalSpacing, 3) << "one key only";
    QLocale::setDefault(QLocale::c());
}

// Worked cases: "150" writes 1, 15 and then 100, the stored value for 150; two Backspaces on 40
// write 4 once and nothing for the emptied field; "12.3456" writes each longer prefix and then
// 12.346, the value kept at three decimals.
INSTANTIATE_TEST_SUITE_P(
    AgendaWindows, NumberTyping,
    ::testing::Values(Typing{"Decimal", 40, "12.5", {1, 12, 12.5}, 12.5},
                      Typing{"AboveTheMaximum", 40, "150", {1, 15, 100}, 100},
                      Typing{"TwoBackspaces", 40, "\b\b", {4}, 4},
                      Typing{"FourDecimals", 40, "12.3456", {1, 12, 12.3, 12.34, 12.345, 12.3456, 12.346}, 12.346}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberWrites, StepsSettleOnTheNumberShown)
{
    AgendaSettingsHelper::setSetting(QStringLiteral("verticalSpacing"), 3.0);
    AgendaSettingsUI* ui = openSettings();
    AgendaNumberPair* p = pair(ui, "verticalSpacing");
    // Three up-arrow clicks from 3 give four writes: 3.1, 3.2, the floating-point sum
    // 3.3000000000000003, and then 3.3, the number the field shows.
    for (int i = 0; i < 3; ++i)
        Click(p->stepper()->upArrow());
    EXPECT_EQ(written, (std::vector<double>{3.1, 3.2, 3.3000000000000003, 3.3}));
    EXPECT_EQ(FileRecord().verticalSpacing, 3.3);
}

TEST_F(NumberWrites, NothingIsWrittenAtTheEnds)
{
    // Both values are set to the ends the clicks below step past, so neither the down step nor the
    // up step may write or save.
    AgendaSettingsHelper::setSetting(QStringLiteral("marginTop"), 0.0);
    AgendaSettingsHelper::setSetting(QStringLiteral("marginBottom"), 100.0);
    AgendaSettingsUI* ui = openSettings();
    const int64_t before = saves();
    Click(pair(ui, "marginTop")->stepper()->downArrow());
    Click(pair(ui, "marginBottom")->stepper()->upArrow());
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(saves(), before);
}

// --- Numbering levels editor and style picker ----------------------------

TEST(AgendaNumberingStyles, EightPairsHavePicturesTheTenOthersShowNone)
{
    // The eight pictured styles in the order NumberingStyles lists them; each name gives the file
    // "/Numbering_<name>.png" and each pair's index is its position. The pair named RUDot is
    // romanUpper with parentheses.
    const std::vector<std::pair<QString, Level>> pictured{
        {"None", {Type::none, Sign::none}},          {"NumbersDot", {Type::numbers, Sign::dot}},
        {"NumbersParantheses", {Type::numbers, Sign::parentheses}},
        {"LLDot", {Type::lettersLower, Sign::dot}},  {"LLParantheses", {Type::lettersLower, Sign::parentheses}},
        {"LUDot", {Type::lettersUpper, Sign::dot}},  {"RLDot", {Type::romanLower, Sign::dot}},
        {"RUDot", {Type::romanUpper, Sign::parentheses}}};
    for (std::size_t i = 0; i < pictured.size(); ++i) {
        EXPECT_EQ(NumberingStyles()[i].name, pictured[i].first);
        EXPECT_EQ(NumberingStyles()[i].fileName, QStringLiteral("/Numbering_") + pictured[i].first + QStringLiteral(".png"));
        EXPECT_EQ(NumberingStyleIndex(pictured[i].second), static_cast<int>(i));
    }
    int none = 0;
    // The casts cover 6 types by 3 signs, 18 pairs; exactly 10 of them besides the (0,0) cast must
    // map to index 0, the same index as None.
    for (int t = 0; t <= 5; ++t) {
        for (int s = 0; s <= 2; ++s) {
            const Level level{static_cast<Type>(t), static_cast<Sign>(s)};
            if (NumberingStyleIndex(level) == 0 && !(t == 0 && s == 0))
                ++none;
        }
    }
    EXPECT_EQ(none, 10);
    // romanUpper with dot is one of those, so a level with it shows the None picture.
    EXPECT_EQ(NumberingStyleIndex({Type::romanUpper, Sign::dot}), 0);
}

class NumberingEditor : public AgendaWindows {
protected:
    // The levels are stored first so the window and its editor open with exactly these; the
    // Customize click opens the editor.
    NumberingView* openEditor(std::vector<Level> levels)
    {
        AgendaSettingsModel m;
        m.numbering.levels = std::move(levels);
        AgendaSettingsHelper::SetCurrent(m);
        AgendaSettingsHelper::SaveSettings();
        ui = openSettings();
        Click(ui->generalPane()->customizeButton());
        return ui->generalPane()->numberingView();
    }
    // Counts levels in the window's working copy, where editor edits land before any write.
    std::size_t count() const { return ui->workingCopy()->settings().numbering.levels.size(); }
    AgendaSettingsUI* ui = nullptr;
};

TEST_F(NumberingEditor, AddLevelUpToTwelve)
{
    // Starts below, at and above the limit: 0 and 11 gain one level, so 11 ends at 12; 12 and 13
    // must raise the alert and keep their count, so 13 stays 13.
    for (std::size_t start : {0u, 11u, 12u, 13u}) {
        NumberingView* editor = openEditor(std::vector<Level>(start));
        ASSERT_NE(editor, nullptr);
        bool alerted = false;
        // The watcher is armed before the click so it can find the alert as the active modal
        // widget; it waits 5 s only when an alert is expected, 0 ms otherwise.
        WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                  [&] {
                      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                      alerted = box->text() == QStringLiteral("Not allowed to add more than 12 levels");
                      // Presses OK when the box has one, else its first button, so the box is
                      // always dismissed.
                      box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->buttons().first()->click();
                  },
                  start >= 12 ? 5s : 0ms);
        editor->addButton()->click();
        Pump();
        EXPECT_EQ(count(), start >= 12 ? start : start + 1) << start;
        EXPECT_EQ(alerted, start >= 12) << start;
        EXPECT_EQ(editor->levelPictures().size(), count());
        if (start < 12) {
            // A new level starts as none and its picture reports "Level N: None", with N counting
            // from 1.
            EXPECT_EQ(editor->levelPictures().back()->property("zuvoState").toString(),
                      QStringLiteral("Level %1: None").arg(start + 1));
        }
        // Closing everything between rounds lets the next openEditor start with a fresh window and
        // newly stored levels.
        WindowManager::shared().closeAllWindows();
        Pump();
    }
}

TEST_F(NumberingEditor, DeleteLastLevelToEmptyAndOnceMore)
{
    NumberingView* editor = openEditor({{Type::numbers, Sign::dot}, {Type::romanUpper, Sign::dot}});
    EXPECT_EQ(editor->levelPictures()[0]->property("zuvoState").toString(), QStringLiteral("Level 1: NumbersDot"));
    EXPECT_EQ(editor->levelPictures()[1]->property("zuvoState").toString(), QStringLiteral("Level 2: None"))
        << "a style without a picture";
    // Three deletes on two levels: the third finds the list empty and changes nothing, and none of
    // them saves, since the editor writes only when it closes.
    const int64_t before = saves();
    for (int i = 0; i < 3; ++i)
        Click(editor->deleteButton());
    EXPECT_EQ(count(), 0u);
    EXPECT_TRUE(editor->levelPictures().empty());
    EXPECT_EQ(saves(), before);
}

TEST_F(NumberingEditor, APickSetsOneLevelAndClosesThePicker)
{
    // Four default levels; only the third may change.
    NumberingView* editor = openEditor({{}, {}, {}, {}});
    Click(editor->levelPictures()[2]);
    ImagePickerView* picker = editor->picker();
    ASSERT_NE(picker, nullptr);
    // The picker offers only the eight pictured styles.
    ASSERT_EQ(picker->entries().size(), 8u);
    const int64_t before = saves();
    // Sets level 3 to romanLower with dot and closes the picker.
    Click(picker->entries()[6]); // RLDot
    Pump();
    EXPECT_EQ(editor->picker(), nullptr);
    EXPECT_EQ(ui->workingCopy()->settings().numbering.levels,
              (std::vector<Level>{{}, {}, {Type::romanLower, Sign::dot}, {}}));
    EXPECT_EQ(editor->levelPictures()[2]->property("zuvoState").toString(), QStringLiteral("Level 3: RLDot"));
    EXPECT_EQ(saves(), before) << "written only when the editor closes";
}

struct EditorClose {
    const char* name;
    std::function<void(NumberingView*)> close;
};

class EditorCloses : public NumberingEditor, public ::testing::WithParamInterface<EditorClose> {};

TEST_P(EditorCloses, WriteTheWholeNumberingRecord)
{
    // One stored level plus one added, the second set to RUDot; the last click leaves a picker
    // open, so each close below meets an open picker.
    NumberingView* editor = openEditor({{}});
    Click(editor->addButton());
    Click(editor->levelPictures()[1]);
    Click(editor->picker()->entries()[7]); // RUDot
    Click(editor->levelPictures()[0]);     // the picker stays open
    const int64_t before = saves();
    GetParam().close(editor);
    Pump();
    // Either close writes the whole numbering record in one save: both levels and enableNumbering
    // on.
    EXPECT_EQ(saves() - before, 1);
    EXPECT_EQ(FileRecord().numbering.levels, (std::vector<Level>{{}, {Type::romanUpper, Sign::parentheses}}));
    EXPECT_TRUE(FileRecord().numbering.enableNumbering);
    // The editor is gone, yet the settings window stays open and no callback runs.
    EXPECT_EQ(ui->generalPane()->numberingView(), nullptr);
    EXPECT_TRUE(window->isVisible()) << "the settings window stays";
    EXPECT_EQ(callbacks, 0);
}

INSTANTIATE_TEST_SUITE_P(AgendaWindows, EditorCloses,
                         ::testing::Values(EditorClose{"Escape",
                                                       [](NumberingView* e) {
                                                           // A picker left open is closed first; Escape then
                                                           // goes to the editor itself.
                                                           if (e->picker())
                                                               e->picker()->close();
                                                           PressKey(e, Qt::Key_Escape);
                                                       }},
                                           EditorClose{"CloseBox", [](NumberingView* e) { e->close(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AgendaPicker, SevenAColumnAndAnAbsentEntryReportedAbsent)
{
    QPixmap drawn(120, 120);
    drawn.fill(Qt::blue);
    std::vector<QPixmap> pictures(8, drawn);
    // Position 3 gets a null pixmap, the absent entry; the other seven are filled 120 by 120
    // pictures.
    pictures[3] = QPixmap();
    QStringList names;
    for (const NumberingStyle& s : NumberingStyles())
        names << s.name;
    std::vector<std::pair<int, bool>> reported;
    // The callback receives the clicked position and whether its picture is absent.
    ImagePickerView picker(pictures, names, [&](int position, bool absent) { reported.emplace_back(position, absent); });
    picker.show();
    Pump();
    const auto& cells = picker.entries();
    ASSERT_EQ(cells.size(), 8u);
    // Seven to a row: entries 1 to 6 share entry 0's top, and entry 7 starts a second row under
    // entry 0.
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(cells[i]->y(), cells[0]->y());
    EXPECT_GT(cells[7]->y(), cells[0]->y());
    EXPECT_EQ(cells[7]->x(), cells[0]->x());
    // The absent entry is reported each time it is clicked, with absent true, and the picker still
    // takes the later click on entry 5.
    Click(cells[3]);
    Click(cells[3]);
    Click(cells[5]);
    EXPECT_EQ(reported, (std::vector<std::pair<int, bool>>{{3, true}, {3, true}, {5, false}}));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select an Image"));
}

// --- The functions panel -----------------------------------------------

class AgendaPanel : public AgendaWindows {
protected:
    AgendaFunctionsUI* openPanel()
    {
        auto* panel = new AgendaFunctionsUI(AgendaFontsModel(), AgendaColorModel(), Callback);
        // Opened through the same ShowWindow as the settings window, with the last flag true where
        // openSettings passes false.
        panelWindow = View::ShowWindow(panel, AgendaFunctionsUI::WindowStyle, false, true, true);
        Pump();
        return panel;
    }
    // Kept apart from window so a test can hold a panel and a settings window at once.
    WindowRef panelWindow;
};

TEST_F(AgendaPanel, IsFourHundredFiftyByEightyWithItsButtons)
{
    AgendaFunctionsUI* panel = openPanel();
    EXPECT_EQ(panel->size(), QSize(450, 80));
    for (const char* text : {"Settings", "Remove Agenda", "Add Chapter", "Add Sub Chapter", "Promote", "Demote"})
        EXPECT_NE(panel->button(QString::fromLatin1(text)), nullptr) << text;
    // Remove Agenda is the only listed button without an icon, so the contrast check below leaves
    // it out.
    EXPECT_TRUE(panel->button(QStringLiteral("Remove Agenda"))->icon().isNull());
}

// Each picture, drawn on its button's green as the button draws it, has
// enough ink that stands out: a picture in the button's own colour looks like
// an empty button. The lists' dark grey stands at 2.9 to 1 against the green,
// the green against itself at 1.
TEST_F(AgendaPanel, EveryPictureStandsOutFromItsButton)
{
    AgendaFunctionsUI* panel = openPanel();
    // The button's green; every drawn pixel is compared with it.
    const QColor button(70, 180, 131);
    // Relative luminance: each sRGB channel is linearised (divided by 12.92 at or below 0.03928,
    // else offset and raised to 2.4), then weighted mostly toward green.
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // Lighter plus 0.05 over darker plus 0.05, so the ratio is at least 1 and identical colours
    // give exactly 1.
    const auto contrast = [&](QColor a, QColor b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (const char* text : {"Settings", "Add Chapter", "Add Sub Chapter", "Promote", "Demote"}) {
        QPushButton* b = panel->button(QString::fromLatin1(text));
        ASSERT_NE(b, nullptr) << text;
        ASSERT_FALSE(b->icon().isNull()) << text;
        QImage drawn(b->iconSize(), QImage::Format_ARGB32);
        // Filled with the green first, so transparent parts of the icon count as not standing out.
        drawn.fill(button);
        {
            // Scoped so the painter ends before pixels are read.
            QPainter painter(&drawn);
            b->icon().paint(&painter, drawn.rect());
        }
        // A pixel counts at 2.5 to 1 or more against the green; at least one pixel in 40 must,
        // e.g. 14 of a 24 by 24 icon's 576 pixels.
        int standingOut = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                standingOut += contrast(drawn.pixelColor(x, y), button) >= 2.5 ? 1 : 0;
        }
        EXPECT_GE(standingOut, drawn.width() * drawn.height() / 40) << text << ": " << standingOut << " pixels";
    }
}

TEST_F(AgendaPanel, SettingsClosesThePanelAndAnOlderWindow)
{
    AgendaFunctionsUI* panel = openPanel();
    // Settings closes the panel and opens a settings window that Open then reports.
    Click(panel->button(QStringLiteral("Settings")));
    Pump();
    EXPECT_FALSE(panelWindow->isVisible());
    AgendaSettingsUI* first = AgendaSettingsUI::Open();
    ASSERT_NE(first, nullptr);
    // Turns createLinks off and writes it through from the first window.
    Click(first->generalPane()->check(QStringLiteral("createLinks")));

    // A second panel's Settings must replace the first window, not add to it: the older one is
    // hidden, the new one is a different object reading createLinks off from the file, and no
    // close calls back.
    AgendaFunctionsUI* again = openPanel();
    Click(again->button(QStringLiteral("Settings")));
    Pump();
    AgendaSettingsUI* second = AgendaSettingsUI::Open();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(View::hostingWindow(first)->isVisible());
    EXPECT_FALSE(second->workingCopy()->settings().createLinks) << "the new window reads what was written";
    EXPECT_EQ(callbacks, 0);
}

TEST_F(AgendaPanel, ChapterButtonsRunTheHostsBoundCommandAfterClosing)
{
    // Statics, since the bound action is a lambda without captures; they live for the whole
    // program.
    static std::vector<bool> panelVisibleWhenRun;
    // QPointer becomes null if the panel window is deleted, so the action's check stays valid
    // after the close.
    static QPointer<CustomZuvoWindow> watched;
    // Binds the promote command to an action recording whether the panel window is still visible
    // when it runs.
    ShortcutManager::SetShortcutAction(QStringLiteral("btnPromoteAgendaChapter"), QStringLiteral("img"),
                                       [] { panelVisibleWhenRun.push_back(watched && watched->isVisible()); });
    AgendaFunctionsUI* panel = openPanel();
    watched = panelWindow.data();
    Click(panel->button(QStringLiteral("Promote")));
    // Exactly one run, with the panel already hidden: the button closes the panel before running
    // the command.
    EXPECT_EQ(panelVisibleWhenRun, std::vector<bool>{false});
    // Binding an action must not add the command to RibbonItems.
    EXPECT_FALSE(StaticHelper::RibbonItems.contains(QStringLiteral("btnPromoteAgendaChapter")))
        << "the command table is unchanged";

    // One the host never bound: the panel closes and the missing action is
    // logged.
    panel = openPanel();
    // Add Sub Chapter has no bound action here, so the click closes the panel and logs the
    // not-found message exactly once.
    Click(panel->button(QStringLiteral("Add Sub Chapter")));
    EXPECT_FALSE(panelWindow->isVisible());
    EXPECT_EQ(LogCount(QStringLiteral("Function NotFound : Add Sub Chapter")), 1);
}

} // namespace
