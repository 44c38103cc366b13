// Typed shortcuts on real windows of the offscreen platform: the key-down
// monitor of the shortcuts between the keyboard and the program.
#include "core/AuthenticationManager.h"
#include "CommandsTestSupport.h"
#include "platform/MsgBoxState.h"
#include "platform/KeyCodes.h"
#include "commands/KeySender.h"
#include "core/SettingsHelper.h"
#include "commands/ShortcutManager.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The macro code's predicates and actions: plain C functions, as the macro
// code hands them over.
::VbaBool enabledAnswer = -1;
::VbaBool modifierFreeAnswer = -1;
// Each predicate counts its calls, so tests can check how often the monitor asks per key press;
// SetUp zeroes the counts.
int enabledCalls = 0;
int modifierFreeCalls = 0;
::VbaBool Enabled()
{
    // The answer comes from a global that each test sets; -1 is the VBA true value.
    ++enabledCalls;
    return enabledAnswer;
}
::VbaBool ModifierFree()
{
    ++modifierFreeCalls;
    return modifierFreeAnswer;
}

// Host actions append their ID here, so the order and number of runs can be checked.
std::vector<std::string> hostRan;
void AlignInMatrix() { hostRan.push_back("btnAlignInMatrix"); }
void AddRow() { hostRan.push_back("btnAddRow"); }
void Ungroup() { hostRan.push_back("btnObjectsUngroup"); }
// Counts calls to the sign-in hook that the sign-in test installs in AuthenticationManager.
int signInRequests = 0;
void RequestSignIn() { ++signInRequests; }

class ShortcutEnvironment : public CommandsEnvironment {
public:
    void SetUp() override
    {
        CommandsEnvironment::SetUp();
        // Hands the monitor the two predicates, then binds host functions to three ribbon IDs. The
        // environment runs this once per process, so every test shares these bindings.
        ShortcutManager::Initialize(Enabled, ModifierFree);
        ShortcutManager::SetShortcutAction(QStringLiteral("btnAlignInMatrix"), QStringLiteral("matrix"), AlignInMatrix);
        ShortcutManager::SetShortcutAction(QStringLiteral("btnAddRow"), QStringLiteral("row"), AddRow);
        ShortcutManager::SetShortcutAction(QStringLiteral("btnObjectsUngroup"), QStringLiteral("ungroup"), Ungroup);
    }
};
const auto* environment = ::testing::AddGlobalTestEnvironment(new ShortcutEnvironment);

// A key as it reached a widget.
struct Received {
    // Only the key, its event type and its modifiers are compared; text and auto-repeat are
    // ignored.
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    friend bool operator==(const Received&, const Received&) = default;
};

// The slide: takes the focus, records the keys that reach it.
class Canvas : public QWidget {
public:
    std::vector<Received> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { record(event); }
    void keyReleaseEvent(QKeyEvent* event) override { record(event); }

private:
    // Presses of the modifier keys themselves are dropped, so a Command+Shift+M shows up only as
    // the M press and release.
    void record(QKeyEvent* event)
    {
        const int key = event->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Meta && key != Qt::Key_Alt)
            keys.push_back({event->type(), key, event->modifiers()});
    }
};

// The presentation program's document window, with shortcuts of its own.
struct Program {
    QMainWindow window;
    // The widgets start without a parent; adding them to the layout on the central widget gives
    // them to the window, which deletes them.
    Canvas* canvas = new Canvas;
    QLineEdit* field = new QLineEdit;
    QPlainTextEdit* notes = new QPlainTextEdit;
    // A 2 by 2 table, so the focused table has cells to take typed keys.
    QTableWidget* table = new QTableWidget(2, 2);
    // Counts the triggers of the window's own shortcut actions by name; operator[] creates a zero
    // entry when a test reads a name that never fired.
    std::map<QString, int> ownShortcuts;

    Program()
    {
        window.setWindowTitle(QStringLiteral("Presentation1"));
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        canvas->setFocusPolicy(Qt::StrongFocus);
        canvas->setMinimumSize(200, 100);
        for (QWidget* widget : {static_cast<QWidget*>(canvas), static_cast<QWidget*>(field), static_cast<QWidget*>(notes),
                                static_cast<QWidget*>(table)})
            layout->addWidget(widget);
        window.setCentralWidget(central);
        // Qt's Control is the Command key.
        own(QStringLiteral("Command+3"), QKeySequence(Qt::CTRL | Qt::Key_3));
        own(QStringLiteral("Command+B"), QKeySequence(Qt::CTRL | Qt::Key_B));
        own(QStringLiteral("Command+E"), QKeySequence(Qt::CTRL | Qt::Key_E));
        own(QStringLiteral("Command+Option+E"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
        // Key events only go where expected once the window is active, so the constructor waits
        // for that and then puts the focus on the canvas.
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        focus(canvas);
    }

    // The action is a child of the window and dies with it; its trigger adds one to the count kept
    // under the given name.
    void own(const QString& name, const QKeySequence& keys)
    {
        auto* action = new QAction(&window);
        action->setShortcut(keys);
        window.addAction(action);
        QObject::connect(action, &QAction::triggered, [this, name] { ++ownShortcuts[name]; });
    }

    void focus(QWidget* widget)
    {
        widget->setFocus();
        // Focus can change on a later pass of the event loop, so this pumps until the widget
        // really has focus.
        EXPECT_TRUE(PumpUntil([widget] { return widget->hasFocus(); }));
    }

    // Presses counted at the canvas, releases aside.
    int pressesReceived() const
    {
        // Releases are skipped because the tests ask whether a key went on to the program, not how
        // many events it made.
        int presses = 0;
        for (const Received& r : canvas->keys)
            presses += r.type == QEvent::KeyPress ? 1 : 0;
        return presses;
    }
};

class TypedShortcuts : public ::testing::Test {
protected:
    // All of this state is static and outlives a test, so each test starts signed in, with both
    // predicates answering true and no leftover keys or modifiers in ShortcutManager.
    void SetUp() override
    {
        SetSignedInUser();
        UserLicense::isSigningIn = false;
        AuthenticationManager::vbaSignInFunction = nullptr;
        MsgBoxState::shown = false;
        enabledAnswer = -1;
        modifierFreeAnswer = -1;
        enabledCalls = 0;
        modifierFreeCalls = 0;
        signInRequests = 0;
        hostRan.clear();
        ShortcutManager::pressedKeys.clear();
        ShortcutManager::lastModifierKeys = 0;
    }
    void TearDown() override
    {
        // Lets deferred actions run now, while this test's globals are still in place, and only
        // then signs out.
        Pump(10ms); // no queued action outlives its test
        ClearSignedInUser();
    }

    // Being a member, the program is built before SetUp runs, so the window is already shown and
    // the canvas focused when a test starts.
    Program program;
};

TEST_F(TypedShortcuts, ATypedSequenceRunsItsBoundActionOnALaterPassOfTheMainLoop)
{
    PressKey(program.canvas, Qt::Key_A);
    // Pressing A leaves its pair "00" in pressedKeys; a press is recorded once, not once per
    // event.
    EXPECT_EQ(ShortcutManager::pressedKeys, QStringLiteral("00")); // one sighting per press
    PressKey(program.canvas, Qt::Key_X);
    // Right after the completing key nothing has run yet; the bound action runs on a later loop
    // pass, and pressedKeys is emptied once the sequence completes.
    EXPECT_TRUE(hostRan.empty());
    EXPECT_TRUE(PumpUntil([] { return !hostRan.empty(); }));
    EXPECT_EQ(hostRan, std::vector<std::string>{"btnAlignInMatrix"});
    // Both keys were the add-in's: the slide saw neither.
    EXPECT_EQ(program.pressesReceived(), 0);
    EXPECT_TRUE(ShortcutManager::pressedKeys.isEmpty());
}

// Command+3 is swallowed and runs btnAddRow, so the window's own Command+3 action never fires.
// Since a modifier is held, only the enable predicate is asked.
TEST_F(TypedShortcuts, AShortcutIsTakenBeforeTheProgramsOwnShortcuts)
{
    PressKey(program.canvas, Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(PumpUntil([] { return !hostRan.empty(); }));
    EXPECT_EQ(hostRan, std::vector<std::string>{"btnAddRow"});
    EXPECT_EQ(program.ownShortcuts[QStringLiteral("Command+3")], 0);
    EXPECT_EQ(program.pressesReceived(), 0);
    // One question to each predicate that applies, per key press.
    EXPECT_EQ(enabledCalls, 1);
    EXPECT_EQ(modifierFreeCalls, 0);
}

// With a text field, plain text editor or table in focus, the monitor passes every key on: the
// typed text appears, the window's own Command+3 fires, and nothing is remembered.
TEST_F(TypedShortcuts, KeysTypedIntoTextFieldsAndTablesAreTheirs)
{
    program.focus(program.field);
    PressKey(program.field, Qt::Key_A);
    PressKey(program.field, Qt::Key_X);
    PressKey(program.field, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(program.field->text(), QStringLiteral("ax"));
    program.focus(program.notes);
    TypeText(program.notes, QStringLiteral("ax"));
    EXPECT_EQ(program.notes->toPlainText(), QStringLiteral("ax"));
    program.focus(program.table);
    PressKey(program.table, Qt::Key_A);
    PressKey(program.table, Qt::Key_X);
    Pump(20ms);
    EXPECT_TRUE(hostRan.empty());
    EXPECT_TRUE(ShortcutManager::pressedKeys.isEmpty());
    // Command+3 went on to the program.
    EXPECT_EQ(program.ownShortcuts[QStringLiteral("Command+3")], 1);
}

// With the enable predicate false, no shortcut runs: Command+3 reaches the window's action and the
// two plain keys reach the canvas. The predicate is asked once per press, three times in all.
TEST_F(TypedShortcuts, TheEnablePredicateGatesEveryShortcut)
{
    enabledAnswer = 0;
    PressKey(program.canvas, Qt::Key_3, Qt::ControlModifier);
    PressKey(program.canvas, Qt::Key_A);
    PressKey(program.canvas, Qt::Key_X);
    Pump(20ms);
    EXPECT_TRUE(hostRan.empty());
    EXPECT_EQ(program.ownShortcuts[QStringLiteral("Command+3")], 1);
    EXPECT_EQ(program.pressesReceived(), 2);
    EXPECT_EQ(enabledCalls, 3);
}

// When the modifier-free predicate is false, plain keys reach the canvas and are not remembered,
// with one question per plain press. A modified press skips that question and still runs its
// action.
TEST_F(TypedShortcuts, PlainKeysFormShortcutsOnlyWhileTheHostAllowsIt)
{
    modifierFreeAnswer = 0;
    PressKey(program.canvas, Qt::Key_A);
    PressKey(program.canvas, Qt::Key_X);
    Pump(20ms);
    EXPECT_TRUE(hostRan.empty());
    EXPECT_EQ(program.pressesReceived(), 2);
    EXPECT_TRUE(ShortcutManager::pressedKeys.isEmpty());
    EXPECT_EQ(modifierFreeCalls, 2);
    // With a modifier the host's answer is not needed.
    PressKey(program.canvas, Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(PumpUntil([] { return !hostRan.empty(); }));
    EXPECT_EQ(modifierFreeCalls, 2);
}

// A plain Z completes no sequence yet is swallowed while the setting is on. With the setting off,
// the press reaches the canvas. The setting is restored before the assertion, so a failure cannot
// leave it off for later tests.
TEST_F(TypedShortcuts, APlainKeyThatCompletesNothingIsTakenOnlyWhileTheSettingIsOn)
{
    PressKey(program.canvas, Qt::Key_Z);
    EXPECT_EQ(program.pressesReceived(), 0);
    SettingsHelper::SetSetting(QStringLiteral("ShortcutsEnabled"), false);
    PressKey(program.canvas, Qt::Key_Z);
    SettingsHelper::SetSetting(QStringLiteral("ShortcutsEnabled"), true);
    EXPECT_EQ(program.pressesReceived(), 1);
}

// Command+B belongs to a command the program handles itself, so the key goes on and the monitor
// logs which command it is. Neither press runs a host action.
TEST_F(TypedShortcuts, AShortcutTheProgramHandlesGoesOnToIt)
{
    PressKey(program.canvas, Qt::Key_B, Qt::ControlModifier);
    PressKey(program.canvas, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    Pump(20ms);
    EXPECT_EQ(program.ownShortcuts[QStringLiteral("Command+B")], 1);
    EXPECT_TRUE(hostRan.empty()); // Ungroup's host action runs only from elsewhere
    EXPECT_EQ(LogCount(QStringLiteral("Shortcut used : ⌘+B - Function initiated : Bold")), 1);
}

// With a message box marked as shown, Command+3 runs its action and also reaches the window's own
// shortcut.
TEST_F(TypedShortcuts, WhileAMessageBoxShowsTheCommandRunsButTheKeyGoesOn)
{
    MsgBoxState::shown = true;
    PressKey(program.canvas, Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(PumpUntil([] { return !hostRan.empty(); }));
    EXPECT_EQ(program.ownShortcuts[QStringLiteral("Command+3")], 1);
}

// Up and F5 have no key code in the registry, so they pass untouched: nothing is remembered, no
// predicate is asked and MainWindowTitle stays. A key that does have a code records the active
// window's title.
TEST_F(TypedShortcuts, KeysWithoutAKeyCodeOfTheRegistryPassUntouched)
{
    ShortcutManager::MainWindowTitle = QStringLiteral("before");
    PressKey(program.canvas, Qt::Key_Up);
    PressKey(program.canvas, Qt::Key_F5);
    EXPECT_EQ(ShortcutManager::MainWindowTitle, QStringLiteral("before"));
    EXPECT_TRUE(ShortcutManager::pressedKeys.isEmpty());
    EXPECT_EQ(program.pressesReceived(), 2);
    EXPECT_EQ(enabledCalls, 0);
    PressKey(program.canvas, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(ShortcutManager::MainWindowTitle, QStringLiteral("Presentation1"));
}

// With nobody signed in, every key goes on to the program and no predicate is asked, yet the pairs
// still pile up: "14" then "30" then "35" give "143035".
TEST_F(TypedShortcuts, NobodySignedInEveryKeyGoesOnButIsRemembered)
{
    ClearSignedInUser();
    PressKey(program.canvas, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(ShortcutManager::pressedKeys, QStringLiteral("14"));
    PressKey(program.canvas, Qt::Key_Tab, Qt::ControlModifier);
    PressKey(program.canvas, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_EQ(ShortcutManager::pressedKeys, QStringLiteral("143035"));
    Pump(20ms);
    EXPECT_TRUE(hostRan.empty());
    EXPECT_EQ(program.ownShortcuts[QStringLiteral("Command+3")], 1);
    EXPECT_EQ(enabledCalls, 0);
}

// With nobody signed in, Control+Space calls the installed sign-in hook once and clears the
// message-box flag, and the key still reaches the canvas.
TEST_F(TypedShortcuts, NobodySignedInTheSearchBarShortcutAsksForASignIn)
{
    ClearSignedInUser();
    AuthenticationManager::vbaSignInFunction = RequestSignIn;
    MsgBoxState::shown = true;
    // Control+Space: Qt's Meta is the Control key.
    PressKey(program.canvas, Qt::Key_Space, Qt::MetaModifier);
    EXPECT_EQ(signInRequests, 1);
    EXPECT_FALSE(MsgBoxState::shown);
    EXPECT_EQ(program.pressesReceived(), 1); // and the key still goes on

    // Not while a sign-in is under way.
    UserLicense::isSigningIn = true;
    // This press comes while isSigningIn is true, so no second sign-in is requested.
    PressKey(program.canvas, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(signInRequests, 1);
}

// Run through InvokeAction, Bold sends Command+B as key events, so the window's own action fires
// on a later pass. A typed Command+Option+E is swallowed, and Command+E is sent in its place.
TEST_F(TypedShortcuts, AFormattingCommandHandsTheProgramItsOwnShortcut)
{
    // Run from elsewhere (the search bar, the macro code), Bold types Command+B.
    StaticHelper::RibbonItems.value(QStringLiteral("btnBold"))->InvokeAction();
    EXPECT_TRUE(PumpUntil([&] { return program.ownShortcuts[QStringLiteral("Command+B")] == 1; }));

    // Typed, Command+Option+E is Center's, which types Command+E instead.
    PressKey(program.canvas, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(PumpUntil([&] { return program.ownShortcuts[QStringLiteral("Command+E")] == 1; }));
    EXPECT_EQ(program.ownShortcuts[QStringLiteral("Command+Option+E")], 0);
}

// KeySender posts a press and a release carrying exactly the given modifiers. Passing false sends
// only the press, so three events arrive: M down, M up, K down.
TEST_F(TypedShortcuts, SentKeysArriveDownThenUpWithExactlyTheirModifiers)
{
    program.canvas->keys.clear();
    modifierFreeAnswer = 0; // else the plain K would be a shortcut key
    KeySender(KeyEvent::Key::m, {KeyEvent::Modifier::command, KeyEvent::Modifier::shift})
        .send(RunningApplication::currentApplication());
    KeySender(KeyEvent::Key::k, {}).send(RunningApplication::currentApplication(), false);
    EXPECT_TRUE(PumpUntil([&] { return program.canvas->keys.size() == 3; }));
    const Qt::KeyboardModifiers commandShift = Qt::ControlModifier | Qt::ShiftModifier;
    EXPECT_EQ(program.canvas->keys, (std::vector<Received>{{QEvent::KeyPress, Qt::Key_M, commandShift},
                                                           {QEvent::KeyRelease, Qt::Key_M, commandShift},
                                                           {QEvent::KeyPress, Qt::Key_K, Qt::NoModifier}}));
}

} // namespace
