// The stamp windows shown offscreen: the form, the picker, the pop-up and the
// settings tab, driven with simulated clicks and keys, the settings file and
// the apply callback read back.
#include "colors/ui/ColorPaletteView.h"
#include "commands/RibbonItem.h"
#include "core/Paths.h"
#include "core/SettingsHelper.h"
#include "platform/KeyEventMonitor.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "settings/ui/SettingsUI.h"
#include "stamps/StampsHelper.h"
#include "stamps/ui/InsertStampUI.h"
#include "stamps/ui/StampForm.h"
#include "stamps/ui/StampsEditionUIView.h"
#include "stamps/ui/StampsSettingsTabView.h"
#include "widgets/SegmentedPicker.h"
#include "widgets/ZuvoMsgBoxUI.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// One record per call of the apply callback: the text handed over, the position argument, and
// ZuvoMsgBoxUI::result as it was at that moment. This lets tests check which answer the message
// box stored before applying.
struct HandOver {
    QString text;
    int32_t position;
    int64_t answer; // the message box's stored answer during the call
};
// The records are global because Apply is a plain function pointer that cannot capture. SetUp
// clears them before each test.
std::vector<HandOver> handOvers;

// The text arrives as UTF-16 with an explicit length, so it is converted with that length rather
// than read up to a terminator. The four trailing int32 arguments are ignored.
void Apply(const ZuvoChar* text, int32_t length, int32_t position, int32_t, int32_t, int32_t, int32_t)
{
    handOvers.push_back({QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length), position,
                         ZuvoMsgBoxUI::result});
}

// Records each code passed to the remove callback; the pop-up tests expect it to stay empty.
std::vector<int32_t> removals;
void Remove(int32_t code)
{
    removals.push_back(code);
}

QStringList SavedNames()
{
    // Reads the in-memory list without reloading, in contrast to StoredNames.
    QStringList names;
    for (const StampModelRef& stamp : StampsHelper::SavedStamps())
        names << stamp->name;
    return names;
}

QStringList StoredNames()
{
    // Reloading first means the names come from disk. Comparing this with SavedNames tells a
    // stored change from an in-memory one.
    SettingsHelper::ReloadSettings();
    return SavedNames();
}

void UseStamps(const QStringList& names)
{
    // Builds stamps from names alone and saves at once, so the in-memory and stored lists agree
    // before a window opens.
    auto list = std::make_shared<SavedStampsModel>();
    for (const QString& name : names)
        list->stampsList.push_back(std::make_shared<StampModel>(name));
    SettingsHelper::Update([&](SettingsModel& s) { s.savedStampsModel = list; });
    SettingsHelper::SaveSettings();
}

QMessageBox* Alert()
{
    // Alerts are found as the active modal widget. The result is null when there is none or when
    // it is not a QMessageBox.
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

class StampWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from default settings on disk, with empty records. The addition
        // completion is reset so a callback left by an earlier test cannot run.
        ASSERT_TRUE(QDir().mkpath(StaticHelper::UserDataPath()));
        SettingsHelper::SetCurrent(SettingsModel());
        SettingsHelper::SaveSettings();
        handOvers.clear();
        removals.clear();
        StampsHelper::StampAdditionCompletion = nullptr;
    }
    void TearDown() override
    {
        // Pumping after closing lets deferred closes and deletions finish before the next test's
        // SetUp.
        WindowManager::shared().closeAllWindows();
        Pump(20ms);
    }

    static std::array<EditColorModel, 3> Models()
    {
        // All three models share ten theme colours, so the palette has theme swatches to show.
        // Fill is RGB 163, 201, 98 and outline and text are white.
        std::array<EditColorModel, 3> models;
        for (auto& m : models)
            m.themeColors = {Qt::black, Qt::white, Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, Qt::gray, Qt::darkRed};
        models[0].setSelectedColor(QColor(163, 201, 98));
        models[1].setSelectedColor(Qt::white);
        models[2].setSelectedColor(Qt::white);
        return models;
    }

    // A form as the exports open it, shown modeless so the test drives it.
    StampForm* ShowForm(const QString& name, std::function<void(const StampFormModel&)> completion = {})
    {
        // The lookup decides the preset values; for an empty or unknown name, lookup.stamp is what
        // the form treats as a new stamp.
        const StampLookup lookup = StampsHelper::GetStampModelFromSettings(name);
        auto models = Models();
        auto* form = new StampForm(StampFormModel(name, lookup.stamp, models[0], models[1], models[2], true, &Apply,
                                                  {"Stamp_1", "Stamp_2", "Stamp_3"}),
                                   StaticHelper::UIResources());
        form->completion = std::move(completion);
        formWindow = View::ShowWindow(form, StampForm::ModalStyle);
        // The wait ends only once the window is active and check_if_nil() reports true, the state
        // that the close tests later expect to flip to false.
        EXPECT_TRUE(PumpUntil([&] { return formWindow->isActiveWindow() && KeyEventMonitor::shared().check_if_nil(); }));
        return form;
    }

    InsertStampUI* ShowPicker()
    {
        // The picker shares the colour models and the Apply callback, so its hand-overs land in
        // handOvers too.
        auto* picker = new InsertStampUI(Models(), &Apply);
        pickerWindow = View::ShowWindow(picker, InsertStampUI::WindowStyle, true, false, false);
        EXPECT_TRUE(PumpUntil([&] { return pickerWindow->isActiveWindow() && KeyEventMonitor::shared().check_if_nil(); }));
        return picker;
    }

    // The tests keep the hosting windows so they can check the windows' visibility after the
    // widgets close.
    WindowRef formWindow;
    WindowRef pickerWindow;
};

} // namespace

TEST_F(StampWindows, FormShowsTheStampItWasOpenedWith)
{
    // "REVIEW" finds the default "Review" stamp, as the top-right position and the marked third
    // design show. The model's duplicate check, by contrast, treats "review" as a different name.
    StampForm* form = ShowForm("REVIEW");
    EXPECT_EQ(form->size(), QSize(600, 350));
    EXPECT_EQ(form->nameField()->text(), "REVIEW");
    // The name field takes focus only on a click, which is why the typing tests click it first.
    EXPECT_EQ(form->nameField()->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(form->positionPicker()->options(),
              (QStringList{"Top Left", "Top Right", "Bottom Left", "Bottom Right", "Center"}));
    EXPECT_EQ(form->positionPicker()->currentText(), "Top Right");
    ASSERT_EQ(form->designCells().size(), 3);
    // The third cell is Stamp_3, the Review stamp's design.
    EXPECT_TRUE(form->designCells()[2]->isMarked());
    EXPECT_FALSE(form->designCells()[0]->isMarked());
    EXPECT_EQ(form->swatch("fill")->colour(), QColor(163, 201, 98));
}

TEST_F(StampWindows, ADeletedStampMarksNoSegment)
{
    UseStamps({"Gone"});
    // The position is set to deleted after the list is saved. No segment matches that value, so
    // none is checked and the index is -1.
    SettingsHelper::Update([](SettingsModel& s) { s.savedStampsModel->stampsList[0]->position = StampPosition::deleted; });
    StampForm* form = ShowForm("Gone");
    EXPECT_EQ(form->positionPicker()->currentIndex(), -1);
}

TEST_F(StampWindows, BlankNameAlertsAndTheFormStaysOpen)
{
    StampForm* form = ShowForm("");
    QString alertText;
    // The handler is registered before the click so it is in place when the modal alert appears.
    // It uses the Ok button when the box has one and otherwise accepts.
    WhenReady([] { return Alert() != nullptr; }, [&] {
        alertText = Alert()->text();
        Alert()->button(QMessageBox::Ok) ? Click(Alert()->button(QMessageBox::Ok)) : Alert()->accept();
    });
    Click(form->saveButton());
    // The pump gives the form time to react to the answered alert; it must stay open with nothing
    // stored.
    Pump(50ms);
    EXPECT_EQ(alertText, "Invalid Stamp Name! Please enter a valid name to continue.");
    EXPECT_TRUE(formWindow->isVisible());
    EXPECT_EQ(StoredNames().size(), 7);
}

TEST_F(StampWindows, DuplicateNameAlertsThenClosesUnsaved)
{
    int completions = 0;
    StampForm* form = ShowForm("", [&](const StampFormModel&) { ++completions; });
    Click(form->nameField());
    // "Review" is already stored, so saving hits the duplicate rule.
    TypeText(form->nameField(), "Review");
    QString alertText;
    WhenReady([] { return Alert() != nullptr; }, [&] {
        alertText = Alert()->text();
        Alert()->accept();
    });
    Click(form->saveButton());
    // After the duplicate alert the form closes on its own, with no completion and no new stamp.
    EXPECT_TRUE(PumpUntil([&] { return !formWindow->isVisible(); }));
    EXPECT_EQ(alertText, "Stamp Name already exists.");
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(StoredNames().size(), 7);
}

TEST_F(StampWindows, ReturnInTheNameFieldSavesANewStampUntrimmed)
{
    int completions = 0;
    // The completion must run exactly once, in add mode, because the form opened with an empty
    // name.
    StampForm* form = ShowForm("", [&](const StampFormModel& result) {
        ++completions;
        EXPECT_FALSE(result.editMode);
    });
    Click(form->nameField());
    TypeText(form->nameField(), " Ready");
    // Button 4 is "Center", the fifth of the position options.
    Click(form->positionPicker()->button(4));
    Click(form->designCells()[0]);
    // Return in the name field saves just as the Save button does, and the leading space survives
    // into the store.
    PressKey(form->nameField(), Qt::Key_Return);
    EXPECT_TRUE(PumpUntil([&] { return !formWindow->isVisible(); }));
    EXPECT_EQ(completions, 1);
    const QStringList stored = StoredNames();
    ASSERT_EQ(stored.size(), 8);
    EXPECT_EQ(stored.back(), " Ready");
    const StampModelRef added = StampsHelper::SavedStamps().back();
    EXPECT_EQ(added->position, StampPosition::center);
    EXPECT_EQ(added->design, "Stamp_1");
    EXPECT_EQ(added->fillColor, 6474147);
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil()) << "the form's keys end with it";
}

class FormLeftWithout : public StampWindows, public ::testing::WithParamInterface<int> {};

// 0 Cancel, 1 Escape, 2 the close button.
TEST_P(FormLeftWithout, StoringOrCompleting)
{
    // Each way of leaving follows a typed change to the Review form, so any storing or completing
    // would show.
    int completions = 0;
    StampForm* form = ShowForm("Review", [&](const StampFormModel&) { ++completions; });
    Click(form->nameField());
    TypeText(form->nameField(), "X");
    switch (GetParam()) {
    case 0: Click(form->cancelButton()); break;
    case 1: PressKey(form->nameField(), Qt::Key_Escape); break;
    // Closing the hosting window stands for the title bar's close button.
    default: formWindow->close(); break;
    }
    EXPECT_TRUE(PumpUntil([&] { return !formWindow->isVisible(); }));
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(form->model().winRes);
    // The last stored name is still "Review", so the typed "X" was not saved.
    EXPECT_EQ(StoredNames().back(), "Review");
    EXPECT_TRUE(handOvers.empty());
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil());
}

INSTANTIATE_TEST_SUITE_P(Ways, FormLeftWithout, ::testing::Values(0, 1, 2));

TEST_F(StampWindows, ASwatchOpensThePaletteForItsColourOnly)
{
    StampForm* form = ShowForm("Review");
    Click(form->swatch("outline"));
    ColorPaletteView* palette = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = w->findChild<ColorPaletteView*>(); p && w->isVisible())
                palette = p;
        // The palette opens in its own top-level window, so every visible top-level widget is
        // searched for one.
        return palette != nullptr;
    }));
    ASSERT_FALSE(palette->themeSwatches().isEmpty());
    // The eighth standard swatch is expected to give RGB 0x00, 0x70, 0xC0, and only the outline
    // swatch should take it.
    Click(palette->standardSwatches()[7]);
    EXPECT_TRUE(PumpUntil([&] { return form->swatch("outline")->colour() == QColor(0x00, 0x70, 0xC0); }));
    EXPECT_EQ(form->swatch("fill")->colour(), QColor(163, 201, 98));
    EXPECT_EQ(form->swatch("text")->colour(), QColor(Qt::white));
}

TEST_F(StampWindows, PickerDeletesTheSelectedAndSelectsTheFirst)
{
    UseStamps({"A", "B", "C"});
    InsertStampUI* picker = ShowPicker();
    EXPECT_EQ(picker->size(), QSize(400, 50));
    EXPECT_EQ(picker->SelectedItem(), "A");
    // setCurrentIndex does not emit activated, so the test emits it to act like a user's choice.
    picker->menu()->setCurrentIndex(1);
    emit picker->menu()->activated(1);
    // Deleting B stores the change at once, selects the first remaining stamp and keeps the picker
    // open.
    Click(picker->deleteButton());
    EXPECT_EQ(picker->pickerItems(), (QStringList{"A", "C"}));
    EXPECT_EQ(picker->SelectedItem(), "A");
    EXPECT_EQ(StoredNames(), (QStringList{"A", "C"}));
    EXPECT_TRUE(pickerWindow->isVisible());
}

class PickerEdit : public StampWindows, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(PickerEdit, ReplacesTheStampAtTheEndAndHandsItOverWithTheOldName)
{
    // The picker selects B and then X; only the "B" case reselects B, so the form edits whichever
    // name the case starts from.
    UseStamps({"X", "B", "C"});
    InsertStampUI* picker = ShowPicker();
    picker->menu()->setCurrentIndex(1);
    emit picker->menu()->activated(1);
    picker->menu()->setCurrentIndex(0);
    emit picker->menu()->activated(0);
    if (QString(GetParam().first) == "B") {
        picker->menu()->setCurrentIndex(1);
        emit picker->menu()->activated(1);
    }
    StampForm* form = picker->edit_stamp();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return form->isVisible() && KeyEventMonitor::shared().check_if_nil(); }));
    // setText does not emit textEdited, so the signal is sent by hand to look like typing.
    form->nameField()->setText(GetParam().second);
    emit form->nameField()->textEdited(GetParam().second);
    Click(form->saveButton());
    ASSERT_TRUE(PumpUntil([&] { return !form->isVisible(); }));
    ASSERT_EQ(handOvers.size(), 1u);
    // The hand-over joins the new and old names with "**", for example "D**B", or "X**X" when the
    // name is kept.
    EXPECT_EQ(handOvers[0].text, QString(GetParam().second) + "**" + GetParam().first);
    const QStringList stored = StoredNames();
    // The edited stamp moves to the end while the count stays three: [X, C, D] after B becomes D,
    // and [B, C, X] after X is saved unchanged.
    EXPECT_EQ(stored.back(), GetParam().second);
    EXPECT_EQ(stored.size(), 3);
    EXPECT_EQ(picker->SelectedItem(), GetParam().second);
    EXPECT_EQ(picker->pickerItems(), stored);
}

INSTANTIATE_TEST_SUITE_P(Edits, PickerEdit,
                         ::testing::Values(std::pair{"B", "D"}, std::pair{"X", "X"}));

TEST_F(StampWindows, AnAddModeFormAfterAnEditStoresOnceAndAppliesNothing)
{
    UseStamps({"A"});
    InsertStampUI* picker = ShowPicker();
    StampForm* edit = picker->edit_stamp();
    ASSERT_TRUE(PumpUntil([&] { return edit->isVisible() && KeyEventMonitor::shared().check_if_nil(); }));
    Click(edit->saveButton());
    ASSERT_TRUE(PumpUntil([&] { return !edit->isVisible(); }));
    ASSERT_EQ(handOvers.size(), 1u);
    // The list emptied elsewhere: the picker's edit now adds.
    UseStamps({});
    // With the settings list now empty, deleting leaves no selection, so the next edit_stamp opens
    // an add-mode form.
    picker->delete_stamp();
    EXPECT_EQ(picker->SelectedItem(), "");
    StampForm* add = picker->edit_stamp();
    ASSERT_TRUE(PumpUntil([&] { return add->isVisible() && KeyEventMonitor::shared().check_if_nil(); }));
    EXPECT_FALSE(add->model().editMode);
    add->nameField()->setText("New");
    emit add->nameField()->textEdited("New");
    Click(add->saveButton());
    ASSERT_TRUE(PumpUntil([&] { return !add->isVisible(); }));
    EXPECT_EQ(StoredNames(), QStringList{"New"});
    // The record count stays at the one from the earlier edit.
    EXPECT_EQ(handOvers.size(), 1u) << "a new stamp is not applied";
    EXPECT_EQ(picker->SelectedItem(), "New");
    EXPECT_EQ(picker->pickerItems(), QStringList{"New"});
}

class PickerApply : public StampWindows, public ::testing::WithParamInterface<int> {};

// 0 "Current Slide", 1 "All Slides", 2 Return, 3 Escape, 4 the close button.
TEST_P(PickerApply, AsksWhereAndHandsOverWithTheAnswerStored)
{
    UseStamps({"A", "B"});
    InsertStampUI* picker = ShowPicker();
    // B is chosen so the question and the hand-over can be checked against a name other than the
    // first.
    picker->menu()->setCurrentIndex(1);
    emit picker->menu()->activated(1);
    QString title, message;
    bool answered = false;
    // The box runs a modal loop of its own: the answer is given from inside it.
    WhenReady(
        [] {
            ZuvoMsgBoxUI* box = InsertStampUI::lastMessageBox();
            // The handler waits until the box is both visible and taking keys, so the pressed key
            // reaches it.
            return box && box->isVisible() && box->takesKeys();
        },
        [&] {
            ZuvoMsgBoxUI* box = InsertStampUI::lastMessageBox();
            title = box->title();
            message = box->message();
            switch (GetParam()) {
            case 0: Click(box->primaryButton()); break;
            case 1: Click(box->secondaryButton()); break;
            case 2: PressKey(box, Qt::Key_Return); break;
            case 3: PressKey(box, Qt::Key_Escape); break;
            // Closing the box's hosting window stands for its close button.
            default: View::hostingWindow(box)->close(); break;
            }
            answered = true;
        });
    Click(picker->applyButton());
    // The picker is expected hidden as soon as the click returns.
    EXPECT_FALSE(pickerWindow->isVisible());
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    Pump(30ms);
    EXPECT_EQ(title, "Insert Stamp");
    EXPECT_EQ(message, "B successfully added. Would you like to apply it now?");
    // Escape and closing hand nothing over. "Current Slide" and Return store answer 1 and "All
    // Slides" stores 0, each read while Apply runs.
    if (GetParam() >= 3) {
        EXPECT_TRUE(handOvers.empty());
    } else {
        ASSERT_EQ(handOvers.size(), 1u);
        EXPECT_EQ(handOvers[0].text, "B");
        EXPECT_EQ(handOvers[0].answer, GetParam() == 1 ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PickerApply, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(StampWindows, AnEmptyPickerAppliesNothing)
{
    UseStamps({});
    InsertStampUI* picker = ShowPicker();
    EXPECT_EQ(picker->SelectedItem(), "");
    // With nothing selected, neither the Apply button nor Return opens a box, and the picker stays
    // open.
    Click(picker->applyButton());
    PressKey(picker->menu(), Qt::Key_Return);
    Pump(30ms);
    EXPECT_TRUE(pickerWindow->isVisible());
    EXPECT_EQ(InsertStampUI::lastMessageBox() && InsertStampUI::lastMessageBox()->isVisible(), false);
}

TEST_F(StampWindows, ReturnElsewhereOrAfterClosingAppliesNothing)
{
    UseStamps({"A"});
    auto* other = new QLineEdit;
    // A second window with a line edit checks that Return pressed outside the picker does not
    // reach it.
    WindowRef otherWindow = View::ShowWindow(other, titled | closable);
    InsertStampUI* picker = ShowPicker();
    PressKey(other, Qt::Key_Return);
    Pump(30ms);
    EXPECT_TRUE(pickerWindow->isVisible());
    // The picker still holds its keys after Return was pressed in the other window.
    EXPECT_TRUE(KeyEventMonitor::shared().check_if_nil());
    // Closing through the window releases the picker's keys, so a later Return opens no box.
    pickerWindow->close();
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil()) << "the close button ends the picker's keys";
    PressKey(other, Qt::Key_Return);
    Pump(30ms);
    EXPECT_FALSE(InsertStampUI::lastMessageBox() && InsertStampUI::lastMessageBox()->isVisible());
    (void)picker;
}

class PopUpFaces : public StampWindows, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PopUpFaces, FollowTheMode)
{
    // Mode 1 shows the three deletion buttons in a 640-wide view. Modes 0, 2 and -1 show "Remove"
    // and "Edit" in a 240-wide view.
    StampsEditionUIView view(GetParam(), "Review", &Apply, &Remove);
    QStringList texts;
    for (QPushButton* b : view.buttons())
        texts << b->text();
    if (GetParam() == 1) {
        EXPECT_EQ(view.size(), QSize(640, 50));
        EXPECT_EQ(texts, (QStringList{"Delete from slide", "Delete from deck", "Delete all stamps from deck"}));
    } else {
        EXPECT_EQ(view.size(), QSize(240, 50));
        EXPECT_EQ(texts, (QStringList{"Remove", "Edit"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PopUpFaces, ::testing::Values(1, 0, 2, -1));

TEST_F(StampWindows, TabSelectsTheFirstAndStoresADeletionOnlyOnSave)
{
    // The tab is registered before the settings window is built, and SettingsUI(3) opens on tab 3.
    StampsSettingsTabView::Register();
    auto* settings = new SettingsUI(3);
    WindowRef window = View::ShowWindow(settings, SettingsUI::WindowStyle);
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
    auto* tab = qobject_cast<StampsSettingsTabView*>(settings->tab(3));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(settings->selectedTabIndex(), 3);
    // The first stamp in the default list, "Confidential", is selected on opening.
    EXPECT_EQ(tab->selectedItemId(), "Confidential");
    tab->list()->setCurrentRow(1);
    // Deleting row 1 removes "Draft" from the list and clears the selection, but changes neither
    // the store nor the settings in memory.
    Click(tab->deleteButton());
    ASSERT_TRUE(PumpUntil([&] { return tab->list()->count() == 6; }));
    EXPECT_EQ(tab->selectedItemId(), "");
    EXPECT_EQ(StoredNames().size(), 7) << "nothing stored before Save";
    EXPECT_TRUE(SavedNames().contains("Draft")) << "nor changed in memory";
    Click(settings->saveButton());
    ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    EXPECT_FALSE(StoredNames().contains("Draft"));
    // Save closes the window and stores six stamps without "Draft".
    EXPECT_EQ(StoredNames().size(), 6);
}

class TabLeftWithout : public StampWindows, public ::testing::WithParamInterface<int> {};

// 0 Cancel, 1 Escape, 2 the close button, 3 Create.
TEST_P(TabLeftWithout, KeepsTheDeletedStamp)
{
    StampsSettingsTabView::Register();
    int edits = 0;
    static int* editsSeen = nullptr;
    // The counter is reached through a static pointer because the Action lambda captures nothing.
    editsSeen = &edits;
    auto command = std::make_shared<RibbonItem>("btnEditStamp", "Edit Stamp", true);
    command->Action = [] { ++*editsSeen; };
    // An Edit Stamp command whose action counts its calls shows whether Create runs it.
    StaticHelper::RibbonItems.insert("btnEditStamp", command);
    auto* settings = new SettingsUI(3);
    WindowRef window = View::ShowWindow(settings, SettingsUI::WindowStyle);
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow() && KeyEventMonitor::shared().check_if_nil(); }));
    Pump(30ms);
    auto* tab = qobject_cast<StampsSettingsTabView*>(settings->tab(3));
    tab->list()->setCurrentRow(1);
    Click(tab->deleteButton());
    ASSERT_TRUE(PumpUntil([&] { return tab->list()->count() == 6; }));
    switch (GetParam()) {
    case 0: Click(settings->cancelButton()); break;
    // Escape is pressed on the list, which holds focus inside the tab.
    case 1: PressKey(tab->list(), Qt::Key_Escape); break;
    case 2: window->close(); break;
    default: Click(tab->createButton()); break;
    }
    ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    Pump(30ms);
    EXPECT_TRUE(SavedNames().contains("Draft"));
    EXPECT_TRUE(StoredNames().contains("Draft"));
    // Only Create runs the edit command and leaves StampAdditionCompletion set. The other ways
    // leave without either, and "Draft" survives all four.
    EXPECT_EQ(edits, GetParam() == 3 ? 1 : 0);
    EXPECT_EQ(bool(StampsHelper::StampAdditionCompletion), GetParam() == 3);
    // The command is removed so later tests do not find it registered.
    StaticHelper::RibbonItems.remove("btnEditStamp");
}

INSTANTIATE_TEST_SUITE_P(Ways, TabLeftWithout, ::testing::Values(0, 1, 2, 3));

TEST_F(StampWindows, TabDeletionSurvivesNeitherTheAnchorChoiceNorCancel)
{
    StampsSettingsTabView::Register();
    auto* settings = new SettingsUI(3);
    WindowRef window = View::ShowWindow(settings, SettingsUI::WindowStyle);
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
    auto* tab = qobject_cast<StampsSettingsTabView*>(settings->tab(3));
    tab->list()->setCurrentRow(1);
    Click(tab->deleteButton());
    ASSERT_TRUE(PumpUntil([&] { return tab->list()->count() == 6; }));
    // The anchor choice writes the settings at once.
    settings->settings().chooseAnchor(false);
    // The immediate write still holds "Draft", so the tab's pending deletion is not part of it,
    // and Cancel then keeps it.
    EXPECT_TRUE(StoredNames().contains("Draft"));
    Click(settings->cancelButton());
    ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    EXPECT_TRUE(StoredNames().contains("Draft"));
}

TEST_F(StampWindows, TabResetDefaultsStoresTheDefaultList)
{
    UseStamps({"A"});
    StampsSettingsTabView::Register();
    auto* settings = new SettingsUI(3);
    WindowRef window = View::ShowWindow(settings, SettingsUI::WindowStyle);
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
    auto* tab = qobject_cast<StampsSettingsTabView*>(settings->tab(3));
    EXPECT_EQ(tab->list()->count(), 1);
    // Reset closes the window and replaces the single stored stamp with the seven defaults.
    Click(settings->resetButton());
    ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    EXPECT_EQ(StoredNames().size(), 7);
}

TEST_F(StampWindows, PopUpRemoveRunsItsCommandLaterAndStaysEditClosesFirst)
{
    // These are statics so the capture-less Action lambdas can record into them.
    static std::vector<QString> ran;
    static QPointer<QWidget> popUpWindow;
    static bool openWhenEditRan = true;
    ran.clear();
    auto remove = std::make_shared<RibbonItem>("btnRemoveStamp", "Remove Stamp", true);
    remove->Action = [] { ran.push_back("remove"); };
    auto edit = std::make_shared<RibbonItem>("btnEditStamp", "Edit Stamp", true);
    edit->Action = [] {
        ran.push_back("edit");
        // The edit action notes whether the pop-up was still visible when it ran; the test expects
        // it to be closed by then.
        openWhenEditRan = popUpWindow && popUpWindow->isVisible();
    };
    StaticHelper::RibbonItems.insert("btnRemoveStamp", remove);
    StaticHelper::RibbonItems.insert("btnEditStamp", edit);
    auto* view = new StampsEditionUIView(0, "Review", &Apply, &Remove);
    WindowRef window = View::ShowWindow(view, StampsEditionUIView::WindowStyle);
    // QPointer turns null if the window is deleted, so the edit action's check then reads false.
    popUpWindow = window.data();
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow() && KeyEventMonitor::shared().check_if_nil(); }));
    Click(view->buttons()[0]);
    // The remove command is queued, so it has not run when the click returns.
    EXPECT_TRUE(ran.empty()) << "queued, not run inside the click";
    ASSERT_TRUE(PumpUntil([] { return ran.size() == 1; }));
    // Remove runs its command and leaves the pop-up open.
    EXPECT_TRUE(window->isVisible());
    PressKey(view, Qt::Key_Return);
    Pump(20ms);
    EXPECT_TRUE(window->isVisible()) << "Return does nothing";
    Click(view->buttons()[1]);
    ASSERT_TRUE(PumpUntil([] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (std::vector<QString>{"remove", "edit"}));
    EXPECT_FALSE(openWhenEditRan);
    // Neither button calls the remove callback; both work through the ribbon commands.
    EXPECT_TRUE(removals.empty());
    StaticHelper::RibbonItems.remove("btnRemoveStamp");
    StaticHelper::RibbonItems.remove("btnEditStamp");
}

TEST_F(StampWindows, PopUpEscapeClosesWithoutCalling)
{
    auto* view = new StampsEditionUIView(1, "Review", &Apply, &Remove);
    WindowRef window = View::ShowWindow(view, StampsEditionUIView::WindowStyle);
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow() && KeyEventMonitor::shared().check_if_nil(); }));
    // Escape closes the mode 1 pop-up without calling either callback.
    PressKey(view, Qt::Key_Escape);
    EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    EXPECT_TRUE(removals.empty());
    EXPECT_TRUE(handOvers.empty());
}

TEST_F(StampWindows, CreateLeavesAReloadThatHoldsTheTabWeakly)
{
    StampsSettingsTabView::Register();
    auto* settings = new SettingsUI(3);
    WindowRef window = View::ShowWindow(settings, SettingsUI::WindowStyle);
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
    QPointer<StampsSettingsTabView> tab = qobject_cast<StampsSettingsTabView*>(settings->tab(3));
    Click(tab->createButton());
    ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    // Create closes the window and leaves StampAdditionCompletion set.
    ASSERT_TRUE(StampsHelper::StampAdditionCompletion);
    StampsHelper::AddStamp(std::make_shared<StampModel>(QStringLiteral("New")));
    StampsHelper::StampAdditionCompletion();
    // Running the completion after an add reloads the tab: eight rows, "New" last, and no
    // selection.
    ASSERT_TRUE(PumpUntil([&] { return tab->list()->count() == 8; }));
    EXPECT_EQ(tab->list()->item(7)->text(), "New");
    EXPECT_EQ(tab->selectedItemId(), "");
    // Once the tab is gone the reload does nothing, and stays set.
    WindowManager::shared().closeAllWindows();
    window.reset();
    ASSERT_TRUE(PumpUntil([&] {
        // Sending DeferredDelete events runs the pending deleteLater calls, so the tab is actually
        // destroyed and the QPointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return tab.isNull();
    }));
    // Once the tab is gone, calling the completion changes nothing, and the completion stays set.
    StampsHelper::StampAdditionCompletion();
    Pump(20ms);
    EXPECT_TRUE(StampsHelper::StampAdditionCompletion);
}

TEST_F(StampWindows, OpenedOnTheTabReturnDoesNothing)
{
    StampsSettingsTabView::Register();
    auto* settings = new SettingsUI(3);
    WindowRef window = View::ShowWindow(settings, SettingsUI::WindowStyle);
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow() && KeyEventMonitor::shared().check_if_nil(); }));
    Pump(50ms); // both key installations made
    auto* tab = qobject_cast<StampsSettingsTabView*>(settings->tab(3));
    // Return on the tab's list neither saves nor closes the settings window.
    PressKey(tab->list(), Qt::Key_Return);
    Pump(50ms);
    EXPECT_TRUE(window->isVisible()) << "the tab's keys win: Return is swallowed";
}

TEST_F(StampWindows, PickerActionsUseTheListTheSettingsHoldNow)
{
    UseStamps({"A", "B"});
    InsertStampUI* picker = ShowPicker();
    EXPECT_EQ(picker->SelectedItem(), "A");
    // The list is replaced while the picker still shows "A" as selected.
    UseStamps({"X", "Y"}); // replaced while the picker is open
    // "A" is no longer saved, so Apply opens nothing and the picker stays open.
    Click(picker->applyButton());
    Pump(30ms);
    EXPECT_TRUE(pickerWindow->isVisible()) << "A is no saved stamp any more";
    // Delete works on the current settings: the picker shows X and Y with X selected, and the
    // store keeps both.
    Click(picker->deleteButton());
    EXPECT_EQ(picker->pickerItems(), (QStringList{"X", "Y"}));
    EXPECT_EQ(picker->SelectedItem(), "X");
    EXPECT_EQ(StoredNames(), (QStringList{"X", "Y"}));
}
