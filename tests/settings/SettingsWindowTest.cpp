// The settings window shown offscreen: its tabs, switches, anchor choice,
// favourite list and buttons driven with simulated clicks and keys, and the
// settings file read back.
#include "commands/RibbonItem.h"
#include "core/SettingsHelper.h"
#include "core/Paths.h"
#include "platform/KeyEventMonitor.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "settings/ui/FavFeaturesItemModel.h"
#include "settings/ui/SettingsTabs.h"
#include "settings/ui/SettingsToggleItemView.h"
#include "settings/ui/SettingsUI.h"
#include "widgets/SegmentedPicker.h"
#include "Files.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

nlohmann::json Stored()
{
    return nlohmann::json::parse(ReadFileBytes(SettingsHelper::SettingsPath()).toStdString(), nullptr, false);
}

// Raw bytes let a test prove the file was not rewritten at all, which a parsed comparison cannot
// show.
QByteArray StoredBytes()
{
    return ReadFileBytes(SettingsHelper::SettingsPath());
}

// Globals, because the uninstall handler lambda captures nothing; SetUp resets both before each
// test.
int uninstallCalls = 0;
bool windowOpenDuringUninstall = false;

class SettingsWindow : public ::testing::Test {
protected:
    // Runs once for the suite. It replaces the search-bar commands with four known ones, which the
    // Fav Features list sorts as "Align Central", "Align Matrix", "Paste", "smart align": the
    // small 's' sorts after the capitals.
    static void SetUpTestSuite()
    {
        StaticHelper::SearchBarItems.clear();
        for (const auto& [id, name] : std::vector<std::pair<QString, QString>>{
                 {"btnAlignInMatrix", "Align Matrix"}, {"btnPaste", "Paste"}, {"btnSmart", "smart align"},
                 {"btnCentre", "Align Central"}})
            StaticHelper::SearchBarItems.append(std::make_shared<RibbonItem>(id, name, true));
    }

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(StaticHelper::UserDataPath()));
        SettingsHelper::SetCurrent(SettingsModel());
        SettingsHelper::SaveSettings();
        uninstallCalls = 0;
        windowOpenDuringUninstall = false;
    }
    // Every window a test opened is closed, then events are pumped, so the next test starts with
    // no settings window left.
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    // Passes the starting tab and an optional uninstall handler to the window. It keeps the shown
    // window for Open(), then waits until that window is active and the key monitor is ready, so
    // simulated keys reach it.
    SettingsUI* Show(qint64 index = 0, std::function<void()> uninstall = {})
    {
        auto* view = new SettingsUI(index, std::move(uninstall));
        window = View::ShowWindow(view, SettingsUI::WindowStyle);
        EXPECT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
        // The key actions start on a later pass.
        EXPECT_TRUE(PumpUntil([] { return KeyEventMonitor::shared().check_if_nil(); }));
        return view;
    }

    // False when no window was shown or the window is hidden, which is how the tests see Save,
    // Cancel and Reset close it.
    bool Open() const { return window && window->isVisible(); }

    WindowRef window;
};

TEST_F(SettingsWindow, ShowsItsTitleTabsAndButtons)
{
    SettingsUI* view = Show();
    EXPECT_EQ(window->windowTitle(), "Settings");
    EXPECT_EQ(view->size(), QSize(500, 400));
    QStringList labels;
    for (int i = 0; i < view->tabView()->count(); ++i)
        labels << view->tabView()->tabText(i);
    EXPECT_EQ(labels, (QStringList{"General", "Fav Features", "Application"}));
    EXPECT_EQ(view->resetButton()->text(), "Reset Defaults");
    EXPECT_EQ(view->saveButton()->text(), "Save");
    EXPECT_TRUE(view->saveButton()->isDefault());
    EXPECT_EQ(view->cancelButton()->text(), "Cancel");
}

class FirstTabShown : public SettingsWindow, public ::testing::WithParamInterface<std::pair<qint64, int>> {};

TEST_P(FirstTabShown, OpensOnTheTabAskedForOrGeneral)
{
    SettingsUI* view = Show(GetParam().first);
    EXPECT_EQ(view->selectedTabIndex(), GetParam().second);
}

// The same fallback as FirstTab, now through the real window with its three tabs, so 3, 7 and -1
// open General.
INSTANTIATE_TEST_SUITE_P(Indexes, FirstTabShown,
                         ::testing::Values(std::pair<qint64, int>{0, 0}, std::pair<qint64, int>{1, 1},
                                           std::pair<qint64, int>{2, 2}, std::pair<qint64, int>{3, 0},
                                           std::pair<qint64, int>{7, 0}, std::pair<qint64, int>{-1, 0}));

TEST_F(SettingsWindow, ClickingATabShowsIt)
{
    SettingsUI* view = Show();
    QTabBar* bar = view->tabView()->tabBar();
    Click(bar, bar->tabRect(2).center());
    EXPECT_EQ(view->selectedTabIndex(), 2);
}

// Clicking the switches changes only the window's copy, and the file bytes stay as they were until
// Save, which also closes the window at once.
TEST_F(SettingsWindow, ASwitchEditsOnlyTheCopyUntilSave)
{
    SettingsUI* view = Show();
    const QByteArray before = StoredBytes();
    auto* general = static_cast<GeneralTabView*>(view->tab(0));
    EXPECT_TRUE(general->shortcutsRow()->isOn());
    Click(general->shortcutsRow());
    Click(general->flipRow());
    EXPECT_FALSE(general->shortcutsRow()->isOn());
    // The zuvoState property spells out the switch's label and its state as text.
    EXPECT_EQ(general->shortcutsRow()->property("zuvoState").toString(), "switch Enable Shortcuts: off");
    EXPECT_EQ(StoredBytes(), before);

    Click(view->saveButton());
    EXPECT_FALSE(Open());
    EXPECT_EQ(Stored()["ShortcutsEnabled"], false);
    EXPECT_EQ(Stored()["FlipAIEditingDirection"], true);
    EXPECT_FALSE(SettingsHelper::Current().ShortcutsEnabled);
}

TEST_F(SettingsWindow, CancelDropsTheSwitchesButNotTheAnchor)
{
    SettingsUI* view = Show();
    auto* general = static_cast<GeneralTabView*>(view->tab(0));
    EXPECT_EQ(general->anchorPicker()->currentText(), "First Shape");
    Click(general->autoSwitchRow());
    // Button 1 of the picker is "Last Shape"; choosing it writes anchorShape false to the file at
    // once.
    Click(general->anchorPicker()->button(1));
    EXPECT_EQ(Stored()["anchorShape"], false); // before any way out
    EXPECT_TRUE(view->settings().settings().anchorShape == false);

    Click(view->cancelButton());
    // The test waits for the window to close after Cancel, unlike Save, where Open() is checked
    // straight after the click.
    EXPECT_TRUE(PumpUntil([&] { return !Open(); }));
    EXPECT_EQ(Stored()["AutoSwitchTozuvo"], true);
    EXPECT_EQ(Stored()["anchorShape"], false);
    EXPECT_TRUE(SettingsHelper::Current().AutoSwitchTozuvo);

    // Reopening reads the file, so the anchor chosen before Cancel is still shown.
    SettingsUI* again = Show();
    EXPECT_EQ(static_cast<GeneralTabView*>(again->tab(0))->anchorPicker()->currentText(), "Last Shape");
}

TEST_F(SettingsWindow, ReturnInTheSearchFieldSavesAndEscapeCancels)
{
    // Return in the search field acts as Save. In the second half, Escape acts as Cancel: the
    // switch turned back off is dropped and the stored true remains.
    SettingsUI* view = Show(1);
    auto* fav = static_cast<FavFeaturesTabView*>(view->tab(1));
    Click(fav->enableRow());
    fav->searchField()->setFocus();
    PressKey(fav->searchField(), Qt::Key_Return);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Stored()["FavFeaturesEnabled"], true);

    view = Show(1);
    fav = static_cast<FavFeaturesTabView*>(view->tab(1));
    EXPECT_TRUE(fav->enableRow()->isOn());
    Click(fav->enableRow());
    fav->searchField()->setFocus();
    const QByteArray before = StoredBytes();
    PressKey(fav->searchField(), Qt::Key_Escape);
    EXPECT_TRUE(PumpUntil([&] { return !Open(); }));
    EXPECT_EQ(StoredBytes(), before);
    EXPECT_TRUE(SettingsHelper::Current().FavFeaturesEnabled);
}

// "ALIGN" hides only "Paste" (row 2), because matching ignores case and "smart align" contains
// "align".
TEST_F(SettingsWindow, TheFilterHidesRowsAndAHiddenCheckedRowStaysChecked)
{
    SettingsUI* view = Show(1);
    auto* fav = static_cast<FavFeaturesTabView*>(view->tab(1));
    Click(fav->enableRow());
    QListView* list = fav->listView();
    ASSERT_EQ(list->model()->rowCount(), 4);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Align Central");
    EXPECT_EQ(list->model()->index(3, 0).data().toString(), "smart align");

    // "Paste" is row 2: a click on its text checks it.
    Click(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
    EXPECT_EQ(view->settings().favFeatures(), QStringList{"btnPaste"});

    TypeText(fav->searchField(), QStringLiteral("ALIGN"));
    EXPECT_FALSE(list->isRowHidden(0));
    EXPECT_FALSE(list->isRowHidden(1));
    EXPECT_TRUE(list->isRowHidden(2));
    EXPECT_FALSE(list->isRowHidden(3));

    // Clearing the field shows every row again, and the row checked before filtering is still
    // checked and is saved.
    fav->searchField()->clear();
    EXPECT_FALSE(list->isRowHidden(2));
    EXPECT_EQ(list->model()->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    Click(view->saveButton());
    EXPECT_EQ(Stored()["FavFeatures"], nlohmann::json({"btnPaste"}));
}

TEST_F(SettingsWindow, TheSwitchOffDimsTheFieldAndListAndKeepsTheChecks)
{
    SettingsHelper::Update([](SettingsModel& s) {
        s.FavFeaturesEnabled = true;
        s.FavFeatures = {"btnSmart"};
    });
    SettingsHelper::SaveSettings();
    SettingsUI* view = Show(1);
    auto* fav = static_cast<FavFeaturesTabView*>(view->tab(1));
    EXPECT_TRUE(fav->group()->isEnabled());
    // Row 3 is "smart align", the label of btnSmart, so the stored favourite shows as checked.
    EXPECT_EQ(fav->listView()->model()->index(3, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    Click(fav->enableRow());
    EXPECT_FALSE(fav->searchField()->isEnabled());
    EXPECT_FALSE(fav->listView()->isEnabled());
    QListView* list = fav->listView();
    // A click on the disabled list changes nothing: the favourites stay as loaded.
    Click(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(view->settings().favFeatures(), QStringList{"btnSmart"});

    Click(fav->enableRow());
    EXPECT_TRUE(fav->listView()->isEnabled());
    Click(view->saveButton());
    EXPECT_EQ(Stored()["FavFeatures"], nlohmann::json({"btnSmart"}));
    EXPECT_EQ(Stored()["FavFeaturesEnabled"], true);
}

TEST_F(SettingsWindow, UninstallCallsTheHandlerOnceBeforeThePressReturnsAndWritesNothing)
{
    // The handler counts its calls and records whether the window titled "Settings" still exists
    // while it runs.
    SettingsUI* view = Show(2, [] {
        ++uninstallCalls;
        windowOpenDuringUninstall = FindWindow(QStringLiteral("Settings")) != nullptr;
    });
    const QByteArray before = StoredBytes();
    auto* button = view->tab(2)->findChild<QPushButton*>(QStringLiteral("uninstallButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Uninstall");
    Click(button);
    // The count is already 1 right after the click, so the handler runs before the press returns.
    EXPECT_EQ(uninstallCalls, 1);
    Click(button);
    EXPECT_EQ(uninstallCalls, 2);
    EXPECT_TRUE(windowOpenDuringUninstall);
    // After a short pump the window is still open on the Application tab, and the file is
    // byte-identical.
    Pump(20ms);
    EXPECT_TRUE(Open());
    EXPECT_EQ(view->selectedTabIndex(), 2);
    EXPECT_EQ(StoredBytes(), before);
}

TEST_F(SettingsWindow, UninstallWithoutAHandlerDoesNothing)
{
    SettingsUI* view = Show(2);
    Click(view->tab(2)->findChild<QPushButton*>(QStringLiteral("uninstallButton")));
    Pump(20ms);
    EXPECT_TRUE(Open());
}

// Closing the window itself, not pressing a button, acts like a discard. The file is not written,
// and the current settings are reloaded from it, bringing back the seventh stamp and the shortcuts
// switch.
TEST_F(SettingsWindow, ACloseFromOutsideReReadsTheFile)
{
    SettingsUI* view = Show();
    Click(static_cast<GeneralTabView*>(view->tab(0))->shortcutsRow());
    // A stamp removed from the shared list while the window is open.
    SettingsHelper::Update([](SettingsModel& s) { s.savedStampsModel->stampsList.pop_back(); });
    const QByteArray before = StoredBytes();
    window->close();
    EXPECT_EQ(StoredBytes(), before);
    EXPECT_EQ(SettingsHelper::Current().savedStampsModel->stampsList.size(), 7u);
    EXPECT_TRUE(SettingsHelper::Current().ShortcutsEnabled);
}

// Both values are saved first so that the reset has stored values to clear, and Reset Defaults
// closes the window straight after the click.
TEST_F(SettingsWindow, ResetDefaultsStoresDefaultsAndCloses)
{
    SettingsHelper::Update([](SettingsModel& s) {
        s.Email = QStringLiteral("user@example.com");
        s.FavFeatures = {"btnPaste"};
    });
    SettingsHelper::SaveSettings();
    SettingsUI* view = Show();
    Click(view->resetButton());
    EXPECT_FALSE(Open());
    EXPECT_EQ(Stored()["Email"], "");
    EXPECT_EQ(Stored()["FavFeatures"], nlohmann::json::array());
}

} // namespace
