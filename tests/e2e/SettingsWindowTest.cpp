// The settings window through the built library: ShowSettings called as the
// macro code calls it, the user's clicks and keys scheduled inside its modal
// loop, and the settings file and the settings exports read back after it
// returned.
#include "E2E.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace zuvo::test;

namespace {

const QString Title = QStringLiteral("Settings");

// Windows are looked up by this title: FindWindow(Title) returns null once the settings window has
// closed, and Open relies on that.
std::vector<std::string> ran;
// The global environment registers this as the action for "btnAlignInMatrix", so each time the
// shortcut fires that id is appended to ran.
void AlignInMatrix() { ran.push_back("btnAlignInMatrix"); }

int uninstallCalls = 0;
// This stays true only while every Uninstall call finds the settings window open. Because of the
// &&, one call made after it closed leaves it false. SetUp resets both values for each test.
bool uninstallWhileOpen = true;
void Uninstall()
{
    ++uninstallCalls;
    uninstallWhileOpen = uninstallWhileOpen && FindWindow(Title) != nullptr;
}

// Runs once before any test. The order matters: the backend and the remembered user come before
// InitializeAddin, and sign-in and the shortcut registration come after the DevMode file is
// written.
class SettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(Home().isValid());
        StartedBackend();
        RememberSignedInUser(Home());
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
        // Developer mode (for the local log) only after start-up, which would
        // otherwise open the release notes.
        WriteFile(Home().file(QStringLiteral("/DevMode")), {});
        // The callback turns the library's VbaBool into 1 or 0. signedIn stays -1 until the
        // callback runs, and that is what PumpUntil waits on, for up to 30 s.
        ASSERT_EQ(ZUVO_EXPORT_FN(SignInSilent)([](VbaBool success) { signedIn = success != 0 ? 1 : 0; }), 0);
        ASSERT_TRUE(PumpUntil([] { return signedIn >= 0; }, 30s));
        ASSERT_EQ(signedIn, 1);
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
        const std::u16string id = Utf16(QStringLiteral("btnAlignInMatrix"));
        const std::u16string image = Utf16(QStringLiteral("icon"));
        // The UTF-16 buffers outlive the call, and AlignInMatrix is what later runs when the
        // shortcut is typed.
        ASSERT_EQ(ZUVO_EXPORT_FN(SetzuvoShortcutAction)(id.c_str(), AlignInMatrix, image.c_str()), 0);
    }

    // The value -1 means the sign-in callback has not answered yet.
    static inline int signedIn = -1;
};
// gtest takes ownership of the environment. The pointer is kept only so that the registration runs
// during static initialisation.
const auto* environment = ::testing::AddGlobalTestEnvironment(new SettingsEnvironment);

QString SettingsPath()
{
    return Home().file(QStringLiteral("/UserSettings.json"));
}

// Parsing runs with no callback and with exceptions off. A missing or malformed file gives a
// discarded value instead of throwing, so the checks that follow fail rather than abort the run.
nlohmann::json Stored()
{
    return nlohmann::json::parse(ReadFile(SettingsPath()).toStdString(), nullptr, false);
}

// Read-modify-write of the whole file. Tests use it before Open to seed the settings the window
// will load.
void Store(const std::function<void(nlohmann::json&)>& change)
{
    nlohmann::json j = Stored();
    change(j);
    WriteFile(SettingsPath(), QByteArray::fromStdString(j.dump()));
}

QString LocalLog()
{
    // The file name comes from today's date at the time of the call. Two reads on either side of
    // midnight therefore compare different files.
    return QString::fromUtf8(ReadFile(Home().file(QStringLiteral("/Logs/")) +
                                      QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                      QStringLiteral(".log")));
}

// The library answers -1 for true and 0 for false. The tests below compare against those values,
// not against C++ bools.
VbaBool GetBool(const char* name)
{
    const std::u16string text = Utf16(QString::fromLatin1(name));
    return ZUVO_EXPORT_FN(GetSettingsBoolean)(text.c_str());
}

// The favourites as the macro code fetches them.
QStringList Favourites()
{
    // Two-call protocol. A null buffer returns the count; the second call fills in each entry's
    // length; then GetFavFeatures copies into buffers of exactly those lengths. A count of zero or
    // less yields an empty list.
    const int32_t n = ZUVO_EXPORT_FN(GetFavFeaturesLength)(nullptr, 0);
    if (n <= 0)
        return {};
    std::vector<int32_t> lengths(static_cast<std::size_t>(n));
    EXPECT_EQ(ZUVO_EXPORT_FN(GetFavFeaturesLength)(lengths.data(), n), n);
    std::vector<std::u16string> buffers;
    for (int32_t length : lengths)
        buffers.emplace_back(static_cast<std::size_t>(length), u'\0');
    // The pointers are taken only after every buffer has been added. An earlier emplace_back could
    // move the strings and leave stored data() pointers dangling.
    std::vector<char16_t*> pointers;
    for (auto& b : buffers)
        pointers.push_back(b.data());
    EXPECT_EQ(ZUVO_EXPORT_FN(GetFavFeatures)(pointers.data(), n), 0);
    QStringList result;
    for (const auto& b : buffers)
        result << QString::fromUtf16(b.data(), static_cast<qsizetype>(b.size()));
    return result;
}

// What the user sees and touches in the window.
QTabWidget* Tabs(QWidget* w)
{
    // Returns the first tab widget found; the window is expected to hold only one.
    return w->findChild<QTabWidget*>();
}
// A button, switch, tab option or segment by its text or accessible name.
QAbstractButton* Button(QWidget* w, const QString& text)
{
    // Returns the first visible match. Hidden widgets with the same name, such as those on other
    // tabs, are skipped. When nothing matches, a non-fatal failure is recorded and null is
    // returned.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if ((b->text() == text || b->accessibleName() == text) && b->isVisible())
            return b;
    }
    ADD_FAILURE() << "no visible button " << text.toStdString();
    return nullptr;
}
QLineEdit* SearchField(QWidget* w)
{
    for (QLineEdit* field : w->findChildren<QLineEdit*>()) {
        // The search field is found by its placeholder text. Null is returned if no line edit has
        // it.
        if (field->placeholderText() == QLatin1String("Search Features"))
            return field;
    }
    return nullptr;
}
QListView* FeatureList(QWidget* w)
{
    return w->findChild<QListView*>(QStringLiteral("featureList"));
}
int Row(QWidget* w, const QString& label)
{
    // Linear search of column 0's display text. A missing label records a failure and gives -1.
    const QAbstractItemModel* model = FeatureList(w)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == label)
            return row;
    }
    ADD_FAILURE() << "no row " << label.toStdString();
    return -1;
}
bool Checked(QWidget* w, const QString& label)
{
    // Only a full Qt::Checked counts as checked; a partial state reads as unchecked.
    return FeatureList(w)->model()->index(Row(w, label), 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}
void ClickRow(QWidget* w, const QString& label)
{
    QListView* list = FeatureList(w);
    const QModelIndex index = list->model()->index(Row(w, label), 0);
    // Scrolling first puts the row's visualRect inside the viewport. The click then lands at the
    // row's centre, as a user's would.
    list->scrollTo(index);
    Click(list->viewport(), list->visualRect(index).center());
}
void ClickTab(QWidget* w, const QString& label)
{
    // Clicks every tab whose text matches, at the centre of its rectangle. A label that is not
    // found clicks nothing.
    QTabBar* bar = Tabs(w)->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == label)
            Click(bar, bar->tabRect(i).center());
    }
}
void Key(int key)
{
    // Sends the key where a real key would go, the focused widget. If nothing has focus, it goes
    // to the settings window.
    QWidget* focus = QApplication::focusWidget();
    PressKey(focus != nullptr ? focus : FindWindow(Title), key);
}

using Step = std::function<void(QWidget* window)>;

// Runs the steps one at a time, each on a later pass of the window's modal
// loop, once the window is the active one, as a user's actions come.
void RunSteps(std::shared_ptr<std::vector<Step>> steps, std::size_t next = 0)
{
    if (next >= steps->size())
        return;
    // Each step waits until the window exists and is active, then schedules the next one. So no
    // two steps run in the same pass of the modal loop. The lambda's copy of the shared_ptr keeps
    // the list alive until the last step.
    WhenReady([] { return FindWindow(Title) != nullptr && FindWindow(Title)->isActiveWindow(); },
              [steps, next] {
                  (*steps)[next](FindWindow(Title));
                  RunSteps(steps, next + 1);
              });
}

class SettingsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from default settings with the signed-in user remembered again. It also
        // starts with fresh callback records.
        ASSERT_EQ(ZUVO_EXPORT_FN(ResetAllSettingsValues)(), 0);
        RememberSignedInUser(Home());
        ran.clear();
        uninstallCalls = 0;
        uninstallWhileOpen = true;
        // A single shot of 10 s. If a test's steps never close the window, the timeout records a
        // failure and closes every window, so the blocked ShowSettings returns instead of hanging
        // the run.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the settings window was still open after 10 s";
            ZUVO_EXPORT_FN(closeAllWindows)();
        });
        watchdog.start(10000);
    }
    void TearDown() override
    {
        // The watchdog stops first so it cannot fire during teardown. Any window still open is
        // then closed and its events pumped.
        watchdog.stop();
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }

    // Opens the window with the steps scheduled inside it and checks that
    // ShowSettings returned only once its window had closed.
    void Open(int32_t index, std::vector<Step> steps, ZuvoUninstallHandler handler = Uninstall)
    {
        // Shared with the callback, this is filled in when the window is shown. It stays null if
        // the window never appeared.
        auto shown = std::make_shared<QPointer<QWidget>>();
        WhenWindowShown(Title, [shown](QWidget* window) { *shown = window; });
        // Steps must be scheduled before ShowSettings. That call runs a modal loop and returns
        // only after the window closes, so the steps run inside that loop.
        RunSteps(std::make_shared<std::vector<Step>>(std::move(steps)));
        ZUVO_EXPORT_FN(ShowSettings)(index, handler);
        EXPECT_FALSE(shown->isNull()) << "ShowSettings returned before its window was shown";
        EXPECT_EQ(FindWindow(Title), nullptr) << "the window is still open";
    }

    QTimer watchdog;
};

// Shared last steps that leave the window through one of its buttons.
const Step Cancel = [](QWidget* w) { Click(Button(w, QStringLiteral("Cancel"))); };
const Step Save = [](QWidget* w) { Click(Button(w, QStringLiteral("Save"))); };

// One case: the index given to ShowSettings and the tab text expected to be current.
struct FirstTab {
    int32_t index;
    const char* shown;
};

class FirstTabShown : public SettingsWindow, public ::testing::WithParamInterface<FirstTab> {};

TEST_P(FirstTabShown, OpensOnTheTabAskedForWithItsTitleTabsAndButtons)
{
    QString current;
    QStringList labels;
    QString title;
    QStringList buttons;
    // The first step records what the window shows; Cancel then closes it so Open can return.
    Open(GetParam().index, {[&](QWidget* w) {
                                title = w->windowTitle();
                                QTabWidget* tabs = Tabs(w);
                                current = tabs->tabText(tabs->currentIndex());
                                for (int i = 0; i < tabs->count(); ++i)
                                    labels << tabs->tabText(i);
                                for (const char* text : {"Reset Defaults", "Save", "Cancel"})
                                    buttons << Button(w, QString::fromLatin1(text))->text();
                            },
                            Cancel});
    EXPECT_EQ(current, QString::fromLatin1(GetParam().shown));
    EXPECT_EQ(title, Title);
    EXPECT_EQ(labels, (QStringList{"General", "Fav Features", "Application", "Stamps Settings"}));
    EXPECT_EQ(buttons, (QStringList{"Reset Defaults", "Save", "Cancel"}));
}

// The indexes 7 and -1 lie outside the four tabs, and both are expected to open on General.
INSTANTIATE_TEST_SUITE_P(Indexes, FirstTabShown,
                         ::testing::Values(FirstTab{0, "General"}, FirstTab{1, "Fav Features"},
                                           FirstTab{2, "Application"}, FirstTab{3, "Stamps Settings"},
                                           FirstTab{7, "General"}, FirstTab{-1, "General"}));

// Each way out after the same edits: "Enable Shortcuts" off and "Align
// Matrix" checked.
struct WayOut {
    const char* name;
    // The step that ends the session after the shared edits.
    Step leave;
    bool stored;   // the edits are in the file afterwards
    bool defaults; // the file holds every default
};

class WaysOut : public SettingsWindow, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WaysOut, StoreOrDropTheEdits)
{
    // The seeded favourite shows whether the newly checked row is appended to it, dropped, or
    // cleared along with it.
    Store([](nlohmann::json& j) { j["FavFeatures"] = {"btnPasteTextOnly"}; });
    // The window opens on Fav Features, moves to General to turn shortcuts off, comes back,
    // switches favourites on and checks Align Matrix. Focus is then put in the search field so
    // that Return and Escape from Key arrive there.
    Open(1, {[](QWidget* w) { ClickTab(w, QStringLiteral("General")); },
             [](QWidget* w) { Click(Button(w, QStringLiteral("Enable Shortcuts"))); },
             [](QWidget* w) { ClickTab(w, QStringLiteral("Fav Features")); },
             [](QWidget* w) { Click(Button(w, QStringLiteral("Enable Fav Features"))); },
             [](QWidget* w) { ClickRow(w, QStringLiteral("Align Matrix")); },
             [](QWidget* w) { SearchField(w)->setFocus(); }, GetParam().leave});

    const nlohmann::json stored = Stored();
    // After saving, the new row follows the seeded one in stored order. The favourites switch
    // reads back true (-1) and shortcuts false (0).
    if (GetParam().stored) {
        EXPECT_EQ(stored["ShortcutsEnabled"], false);
        EXPECT_EQ(GetBool("ShortcutsEnabled"), 0);
        EXPECT_EQ(GetBool("FavFeaturesEnabled"), -1);
        EXPECT_EQ(stored["FavFeatures"], nlohmann::json({"btnPasteTextOnly", "btnAlignInMatrix"}));
        EXPECT_EQ(Favourites(), (QStringList{"btnPasteTextOnly", "btnAlignInMatrix"}));
    } else if (GetParam().defaults) {
        EXPECT_EQ(stored["ShortcutsEnabled"], true);
        EXPECT_EQ(stored["Email"], "");
        EXPECT_EQ(GetBool("ShortcutsEnabled"), -1);
        EXPECT_TRUE(Favourites().isEmpty());
    } else {
        EXPECT_EQ(stored["ShortcutsEnabled"], true);
        EXPECT_EQ(stored["Email"], "ada@example.com");
        EXPECT_EQ(GetBool("ShortcutsEnabled"), -1);
        EXPECT_EQ(GetBool("FavFeaturesEnabled"), 0);
        EXPECT_EQ(Favourites(), QStringList{"btnPasteTextOnly"});
    }
}

// Test names come from each case's name, so those must stay valid gtest identifiers: letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Ways, WaysOut,
    ::testing::Values(WayOut{"Save", Save, true, false},
                      WayOut{"ReturnInTheSearchField", [](QWidget*) { Key(Qt::Key_Return); }, true, false},
                      WayOut{"ResetDefaults", [](QWidget* w) { Click(Button(w, QStringLiteral("Reset Defaults"))); },
                             false, true},
                      WayOut{"Cancel", Cancel, false, false},
                      WayOut{"Escape", [](QWidget*) { Key(Qt::Key_Escape); }, false, false},
                      WayOut{"TitleBarClose", [](QWidget* w) { w->close(); }, false, false},
                      WayOut{"CloseAllWindows", [](QWidget*) { ZUVO_EXPORT_FN(closeAllWindows)(); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWindow, TheAnchorShowsFirstShapeWhenNoneIsStoredAndLastShapeIsStoredAtOnce)
{
    // With no stored value, the window has to fall back to its default shape.
    Store([](nlohmann::json& j) { j.erase("anchorShape"); });
    QString shownFirst;
    nlohmann::json storedBeforeClosing;
    // The file is read inside the window, before Cancel, to show when the click is written.
    Open(0, {[&](QWidget* w) { shownFirst = Button(w, QStringLiteral("First Shape"))->isChecked() ? "First Shape" : ""; },
             [](QWidget* w) { Click(Button(w, QStringLiteral("Last Shape"))); },
             [&](QWidget*) { storedBeforeClosing = Stored(); }, Cancel});
    EXPECT_EQ(shownFirst, "First Shape");
    // The choice is stored at the click itself, and the later Cancel does not take it back.
    EXPECT_EQ(storedBeforeClosing["anchorShape"], false);
    EXPECT_EQ(Stored()["anchorShape"], false);
    EXPECT_EQ(GetBool("anchorShape"), 0);

    bool lastShown = false;
    // Opening again shows the stored choice rather than the default.
    Open(0, {[&](QWidget* w) { lastShown = Button(w, QStringLiteral("Last Shape"))->isChecked(); }, Cancel});
    EXPECT_TRUE(lastShown);
}

TEST_F(SettingsWindow, ASwitchToggledThenCancelledChangesNothingAndLogsNothing)
{
    const QByteArray before = ReadFile(SettingsPath());
    const QString log = LocalLog();
    Open(0, {[](QWidget* w) { Click(Button(w, QStringLiteral("Flip AI Editing Direction"))); },
             [](QWidget* w) { Click(Button(w, QStringLiteral("Auto switch to zuvo tab"))); }, Cancel});
    // Pumping after return lets any delayed write or log line land before the snapshots are
    // compared.
    Pump(50ms);
    EXPECT_EQ(ReadFile(SettingsPath()), before);
    EXPECT_EQ(GetBool("FlipAIEditingDirection"), 0);
    EXPECT_EQ(LocalLog(), log);
}

TEST_F(SettingsWindow, ShortcutsSwitchedOffAndSavedRunNothing)
{
    // The main window with a focusable central widget is where the typed shortcut keys go.
    QMainWindow program;
    program.setWindowTitle(QStringLiteral("Presentation1"));
    auto* slide = new QWidget;
    slide->setFocusPolicy(Qt::StrongFocus);
    program.setCentralWidget(slide);
    program.resize(400, 300);
    program.show();
    program.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program));
    // The window is reactivated and focus waited for before typing A then X. The 50 ms pump gives
    // a matched shortcut time to run its action.
    auto typeAlignMatrix = [&] {
        program.activateWindow();
        slide->setFocus();
        ASSERT_TRUE(PumpUntil([&] { return slide->hasFocus(); }));
        QTest::keyClick(slide, Qt::Key_A);
        QTest::keyClick(slide, Qt::Key_X);
        Pump(50ms);
    };
    typeAlignMatrix();
    // This precondition shows that the later empty result comes from the saved switch and not from
    // a shortcut that never worked.
    ASSERT_EQ(ran, std::vector<std::string>{"btnAlignInMatrix"}) << "the shortcut works before";

    // One click turns the shortcuts switch off, and Save stores it.
    Open(0, {[](QWidget* w) { Click(Button(w, QStringLiteral("Enable Shortcuts"))); }, Save});
    ran.clear();
    typeAlignMatrix();
    EXPECT_TRUE(ran.empty());
}

TEST_F(SettingsWindow, ACheckedRowHiddenByTheFilterStaysCheckedAndIsSaved)
{
    bool hidden = false;
    bool checkedAfter = false;
    // Paste Position is checked and then hidden by typing ALIGN into the filter. The filter is
    // then cleared and the check read again before saving.
    Open(1, {[](QWidget* w) { Click(Button(w, QStringLiteral("Enable Fav Features"))); },
             [](QWidget* w) { ClickRow(w, QStringLiteral("Paste Position")); },
             [](QWidget* w) { TypeText(SearchField(w), QStringLiteral("ALIGN")); },
             [&](QWidget* w) { hidden = FeatureList(w)->isRowHidden(Row(w, QStringLiteral("Paste Position"))); },
             [](QWidget* w) { SearchField(w)->clear(); },
             [&](QWidget* w) { checkedAfter = Checked(w, QStringLiteral("Paste Position")); }, Save});
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(checkedAfter);
    // Only the checked row's id is stored.
    EXPECT_EQ(Favourites(), QStringList{"btnPastePosition"});
}

TEST_F(SettingsWindow, TheSwitchOffDimsTheFieldAndListAndKeepsTheChecks)
{
    // Favourites start switched on with Align Matrix checked.
    Store([](nlohmann::json& j) {
        j["FavFeaturesEnabled"] = true;
        j["FavFeatures"] = {"btnAlignInMatrix"};
    });
    bool dimmed = false;
    bool stillChecked = false;
    Open(1, {[](QWidget* w) { Click(Button(w, QStringLiteral("Enable Fav Features"))); },
             [&](QWidget* w) {
                 // Both the field and the list must be disabled while the switch is off.
                 dimmed = !SearchField(w)->isEnabled() && !FeatureList(w)->isEnabled();
                 stillChecked = Checked(w, QStringLiteral("Align Matrix"));
             },
             Save});
    EXPECT_TRUE(dimmed);
    EXPECT_TRUE(stillChecked);
    // Switching favourites off keeps the stored list unchanged.
    EXPECT_EQ(GetBool("FavFeaturesEnabled"), 0);
    EXPECT_EQ(Favourites(), QStringList{"btnAlignInMatrix"});
}

TEST_F(SettingsWindow, UnknownFavouritesSurviveSaveRepeatedOnesComeBackOnceInTheStoredOrder)
{
    Store([](nlohmann::json& j) {
        j["FavFeaturesEnabled"] = true;
        // btnGone has no row in the list, and it is listed twice.
        j["FavFeatures"] = {"btnGone", "btnAlignInMatrix", "btnGone", "btnPastePosition"};
    });
    std::vector<bool> checks;
    Open(1, {[&](QWidget* w) {
                 checks = {Checked(w, QStringLiteral("Align Matrix")), Checked(w, QStringLiteral("Paste Position")),
                           Checked(w, QStringLiteral("Paste Text Only"))};
             },
             [](QWidget* w) { ClickRow(w, QStringLiteral("Paste Text Only")); },
             [](QWidget* w) { ClickRow(w, QStringLiteral("Align Matrix")); }, Save});
    // The known stored ids show as checked, and rows not stored show unchecked.
    EXPECT_EQ(checks, (std::vector<bool>{true, true, false}));
    // Worked order: stored [Gone, Align, Gone, PastePosition]. Align is unchecked and
    // PasteTextOnly checked, giving [Gone, PastePosition, PasteTextOnly]. The unknown id survives
    // once at its first place, and the new check is appended.
    EXPECT_EQ(Favourites(), (QStringList{"btnGone", "btnPastePosition", "btnPasteTextOnly"}));
}

TEST_F(SettingsWindow, UninstallCallsBackOncePerPressBeforeThePressEndsAndWritesNothing)
{
    const QByteArray before = ReadFile(SettingsPath());
    std::vector<int> callsAfterPress;
    QString tabAfter;
    // Each count is read right after its click. The values 1 and 2 therefore show the handler runs
    // before the press returns, once per press.
    Open(2, {[&](QWidget* w) {
                 Click(Button(w, QStringLiteral("Uninstall")));
                 callsAfterPress.push_back(uninstallCalls);
             },
             [&](QWidget* w) {
                 Click(Button(w, QStringLiteral("Uninstall")));
                 callsAfterPress.push_back(uninstallCalls);
             },
             [&](QWidget* w) { tabAfter = Tabs(w)->tabText(Tabs(w)->currentIndex()); }, Cancel});
    EXPECT_EQ(callsAfterPress, (std::vector<int>{1, 2}));
    EXPECT_TRUE(uninstallWhileOpen);
    // Uninstall leaves the window open on the Application tab.
    EXPECT_EQ(tabAfter, "Application");
    EXPECT_EQ(ReadFile(SettingsPath()), before);
}

TEST_F(SettingsWindow, UninstallWithoutACallbackDoesNothing)
{
    bool stillOpen = false;
    // Passing nullptr as the handler means the Uninstall press must neither fail nor close the
    // window.
    Open(2, {[](QWidget* w) { Click(Button(w, QStringLiteral("Uninstall"))); },
             [&](QWidget*) { stillOpen = FindWindow(Title) != nullptr; }, Cancel},
         nullptr);
    EXPECT_TRUE(stillOpen);
}

TEST_F(SettingsWindow, ASettingStoredFromAnotherThreadWhileOpenSurvivesSave)
{
    Open(0, {[](QWidget* w) { Click(Button(w, QStringLiteral("Flip AI Editing Direction"))); },
             [](QWidget*) {
                 // The write comes from another thread while the window is open. join() ensures it
                 // has finished before Save runs.
                 std::thread other([] {
                     const std::u16string name = Utf16(QStringLiteral("newVersion"));
                     ZUVO_EXPORT_FN(SetSettingsBoolean)(name.c_str(), -1);
                 });
                 other.join();
             },
             Save});
    // Saving the window's edit must not overwrite the value stored meanwhile.
    EXPECT_EQ(Stored()["newVersion"], true);
    EXPECT_EQ(Stored()["FlipAIEditingDirection"], true);
}

} // namespace
