// The command and shortcut exports through the built library, in a process
// that plays the presentation program: a document window with shortcuts of
// its own, and the macro code's actions as plain C functions.
#include "E2E.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace zuvo::test;

namespace {

// The host's answer whether keys without modifiers may form shortcuts.
VbaBool modifierFreeAnswer = -1;
// Passed to InitializeZuvoShortcuts by the signed-in suite. SetUp and TearDown reset the answer to
// -1, and one test sets 0 to refuse.
VbaBool ModifierFree() { return modifierFreeAnswer; }

// Each action appends its own id, and the test fixtures clear the list before each test.
std::vector<std::string> ran;
void AlignInMatrix() { ran.push_back("btnAlignInMatrix"); }
// Bold's entry would show that the host action ran; the formatting test expects it never to
// appear.
void Bold() { ran.push_back("btnBold (host)"); }
void AddRow() { ran.push_back("btnAddRow"); }

// Developer mode for the local log.
const auto* environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment(
    {.devMode = true, .afterStart = [] { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0); }}));

QString LocalLog()
{
    return QString::fromUtf8(ReadFile(Home().file(QStringLiteral("/Logs/"))
                                      + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                      + QStringLiteral(".log")));
}

// Keeps the UTF-16 copies alive during the call and returns the binding's result: 0, or -1 for a
// null argument.
int32_t Bind(const QString& id, ZuvoCommandAction action, const QString& image = QStringLiteral("icon"))
{
    const std::u16string i = Utf16(id);
    const std::u16string m = Utf16(image);
    return ZUVO_EXPORT_FN(SetzuvoShortcutAction)(i.c_str(), action, m.c_str());
}

// Returns 0 even for an unknown id; the action itself runs later, from the event loop.
int32_t Call(const QString& id)
{
    const std::u16string i = Utf16(id);
    return ZUVO_EXPORT_FN(CallActionById)(i.c_str());
}

// The program's slide, which notes the keys that reach it.
class Slide : public QWidget {
public:
    // Every key press that reaches the slide, in order.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

// The presentation program's window, with its own Command+B and Command+3,
// a slide and a text field.
struct Program {
    QMainWindow window;
    // Created with new; the layout built in the constructor makes them children of the central
    // widget.
    Slide* slide = new Slide;
    QLineEdit* field = new QLineEdit;
    std::map<std::string, int> ownShortcuts;

    Program()
    {
        window.setWindowTitle(QStringLiteral("Presentation1"));
        slide->setFocusPolicy(Qt::StrongFocus);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->addWidget(field);
        layout->addWidget(slide, 1);
        window.setCentralWidget(content);
        window.resize(400, 300);
        // Qt's Ctrl is the Command key here, so these play the program's Command shortcuts.
        own("Command+B", QKeySequence(Qt::CTRL | Qt::Key_B));
        own("Command+3", QKeySequence(Qt::CTRL | Qt::Key_3));
        window.show();
        window.activateWindow();
        // Waits until the window is active, so its shortcuts fire and the slide can take focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        slide->setFocus();
        EXPECT_TRUE(PumpUntil([this] { return slide->hasFocus(); }));
    }

    void own(const std::string& name, const QKeySequence& keys)
    {
        // Parented to the window, so the action is deleted with the Program.
        auto* action = new QAction(&window);
        action->setShortcut(keys);
        window.addAction(action);
        // Counts triggers by name. The tests read the map with operator[], so an unused name reads
        // as 0.
        QObject::connect(action, &QAction::triggered, [this, name] { ++ownShortcuts[name]; });
    }
};

class CommandExports : public ::testing::Test {
protected:
    void SetUp() override { ran.clear(); }
    // Lets queued actions run now, before the next SetUp clears ran.
    void TearDown() override { Pump(10ms); }
};

TEST_F(CommandExports, ABoundCommandRunsByIdAfterTheCallerReturns)
{
    ASSERT_EQ(Bind(QStringLiteral("btnAlignInMatrix"), AlignInMatrix), 0);
    EXPECT_EQ(Call(QStringLiteral("btnAlignInMatrix")), 0);
    // Nothing has run right after the call, so the action is queued rather than run inside
    // CallActionById.
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(PumpUntil([] { return !ran.empty(); }));
    EXPECT_EQ(ran, std::vector<std::string>{"btnAlignInMatrix"});
}

TEST_F(CommandExports, AnUnknownIdIsLoggedAndRunsNothing)
{
    EXPECT_EQ(Call(QStringLiteral("btnNoSuchCommand")), 0);
    // Ids are compared with case taken into account, so this differs from the bound
    // btnAlignInMatrix.
    EXPECT_EQ(Call(QStringLiteral("btnalignInMatrix")), 0); // ids match case and all
    EXPECT_TRUE(PumpUntil([] {
        return LocalLog().contains(QStringLiteral("[CallActionById(idPtr:)]: \n\tId Not Found: btnNoSuchCommand"))
            && LocalLog().contains(QStringLiteral("Id Not Found: btnalignInMatrix"));
    }));
    // An extra pump after the log appears, so that an action queued late would still be caught.
    Pump(20ms);
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandExports, ACommandWithoutAnActionReportsIt)
{
    // btnChecker is never bound in this process, and the log names the missing function.
    EXPECT_EQ(Call(QStringLiteral("btnChecker")), 0);
    EXPECT_TRUE(PumpUntil([] {
        return LocalLog().contains(QStringLiteral("[InvokeAction()]: \n\tShortcut used :  - Function NotFound : Checker"));
    }));
}

TEST_F(CommandExports, NullArgumentsAreRejected)
{
    const std::u16string id = Utf16(QStringLiteral("btnAddRow"));
    const std::u16string image = Utf16(QStringLiteral("row"));
    auto bind = ZUVO_EXPORT_FN(SetzuvoShortcutAction);
    // Each null argument is refused with -1, and the next lines show that nothing got bound.
    EXPECT_EQ(bind(nullptr, AddRow, image.c_str()), -1);
    EXPECT_EQ(bind(id.c_str(), nullptr, image.c_str()), -1);
    EXPECT_EQ(bind(id.c_str(), AddRow, nullptr), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(CallActionById)(nullptr), -1);
    // Nothing was bound by the rejected calls.
    EXPECT_EQ(Call(QStringLiteral("btnAddRow")), 0);
    Pump(20ms);
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandExports, AFormattingCommandKeepsItsOwnActionAndTypesTheProgramsShortcut)
{
    Program program;
    EXPECT_EQ(Bind(QStringLiteral("btnBold"), Bold), 0);
    EXPECT_EQ(Call(QStringLiteral("btnBold")), 0);
    // Although btnBold is bound, the call types the program's Command+B instead of running Bold.
    EXPECT_TRUE(PumpUntil([&] { return program.ownShortcuts["Command+B"] == 1; }));
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandExports, WhileNobodyIsSignedInTypedKeysGoToTheProgram)
{
    Program program;
    ASSERT_EQ(Bind(QStringLiteral("btnAddRow"), AddRow), 0);
    // With nobody signed in, Command+3 reaches the program's own shortcut and AddRow does not run.
    PressKey(program.slide, Qt::Key_3, Qt::ControlModifier);
    Pump(20ms);
    EXPECT_EQ(program.ownShortcuts["Command+3"], 1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandExports, ASecondInitialisationKeepsTheRegistry)
{
    ASSERT_EQ(Bind(QStringLiteral("btnAlignInMatrix"), AlignInMatrix), 0);
    // Re-initialising, even with null arguments, returns 0 and keeps the earlier binding.
    EXPECT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(nullptr, nullptr), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
    EXPECT_EQ(Call(QStringLiteral("btnAlignInMatrix")), 0);
    EXPECT_TRUE(PumpUntil([] { return ran.size() == 1; }));
}

// Signed in, as a user the add-in remembers: the typed keys now meet the
// shortcuts.
class SignedInKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Stores a signed-in user in Home. The DevMode file is removed just around InitializeAddin
        // and then written back empty.
        RememberSignedInUser(Home());
        // Start-up reads the remembered user; out of developer mode, as above.
        ASSERT_TRUE(QFile::remove(Home().file(QStringLiteral("/DevMode"))));
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
        WriteFile(Home().file(QStringLiteral("/DevMode")), {});
        silentCalls = 0;
        ASSERT_EQ(ZUVO_EXPORT_FN(SignInSilent)(SilentDone), 0);
        // SignInSilent reports through SilentDone from the event loop, so the test waits up to 30
        // s.
        ASSERT_TRUE(PumpUntil([] { return silentCalls > 0; }, 30s));
        ASSERT_NE(silentSuccess, 0);
        // ModifierFree lets each test decide, through modifierFreeAnswer, whether keys without
        // modifiers may form shortcuts.
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, ModifierFree), 0);
        ASSERT_EQ(Bind(QStringLiteral("btnAlignInMatrix"), AlignInMatrix), 0);
    }

    void SetUp() override
    {
        ran.clear();
        modifierFreeAnswer = -1;
    }
    void TearDown() override
    {
        modifierFreeAnswer = -1;
        // Hides the bar and calls setEnabled(2, 0), undoing the setEnabled(2, 1) that the bar test
        // triggers.
        ZUVO_EXPORT_FN(HideZuvoBar)();
        ZUVO_RESOLVE(Addin(), setEnabled)(2, 0);
        Pump(10ms);
    }

    // Keys go where the keyboard sends them: to the focused widget.
    static void Type(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // Inline statics, shared by the whole suite and set by SilentDone.
    static inline int silentCalls = 0;
    static inline VbaBool silentSuccess = 0;
    static void SilentDone(VbaBool success)
    {
        ++silentCalls;
        silentSuccess = success;
    }
};

TEST_F(SignedInKeys, KeysWithoutModifiersRunTheirCommandOnTheSlide)
{
    Program program;
    Type(Qt::Key_A);
    // A then X completes the shortcut bound to btnAlignInMatrix, and X does not reach the slide.
    Type(Qt::Key_X);
    EXPECT_TRUE(PumpUntil([] { return !ran.empty(); }));
    EXPECT_EQ(ran, std::vector<std::string>{"btnAlignInMatrix"});
    EXPECT_FALSE(program.slide->keys.contains(Qt::Key_X)) << "the key that completed the shortcut is swallowed";
}

TEST_F(SignedInKeys, KeysTypedIntoATextFieldPass)
{
    Program program;
    program.field->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return program.field->hasFocus(); }));
    Type(Qt::Key_A);
    Type(Qt::Key_X);
    // Both letters land in the field as text, and no command runs.
    EXPECT_EQ(program.field->text(), QStringLiteral("ax"));
    Pump(20ms);
    EXPECT_TRUE(ran.empty());
}

TEST_F(SignedInKeys, TheHostCanRefuseShortcutsWithoutModifiers)
{
    Program program;
    // Set before typing, so the host refuses and both keys reach the slide in order.
    modifierFreeAnswer = 0;
    Type(Qt::Key_A);
    Type(Qt::Key_X);
    Pump(20ms);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(program.slide->keys, (QList<int>{Qt::Key_A, Qt::Key_X}));
}

TEST_F(SignedInKeys, AFormattingCommandPickedInTheBarTypesTheProgramsShortcut)
{
    Program program;
    // The macro code reports selected text: the formatting commands are offered.
    ASSERT_EQ(ZUVO_EXPORT_FN(setSearchBarRecommendations)([] { ZUVO_RESOLVE(Addin(), setEnabled)(2, 1); }), 0);
    Pump(10ms);
    // Command+K opens the bar, whose QPlainTextEdit then takes focus.
    QTest::keyClick(program.slide, Qt::Key_K, Qt::ControlModifier); // Command+K
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) != nullptr; }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bold"));
    Type(Qt::Key_Return);
    EXPECT_TRUE(PumpUntil([&program] { return program.ownShortcuts["Command+B"] > 0; }));
    Pump(20ms);
    // Choosing "bold" types Command+B exactly once, and focus goes back to the slide.
    EXPECT_EQ(program.ownShortcuts["Command+B"], 1);
    EXPECT_EQ(QApplication::focusWidget(), program.slide);
}

struct HeldCase {
    // Keys pressed in order, and the code GetPressedModifier must return while they are held.
    std::vector<Qt::Key> held;
    int32_t code;
};

class PressedModifier : public ::testing::TestWithParam<HeldCase> {};

TEST_P(PressedModifier, IsTheOneModifierKeyHeldAlone)
{
    Program program;
    QWindow* window = program.window.windowHandle();
    // Start from no modifier held, whatever keys earlier tests simulated.
    QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);
    Qt::KeyboardModifiers modifiers;
    for (Qt::Key key : GetParam().held) {
        // Modifiers accumulate, so each press carries every modifier already held.
        modifiers |= key == Qt::Key_Shift ? Qt::ShiftModifier
            : key == Qt::Key_Control     ? Qt::ControlModifier
            : key == Qt::Key_Meta        ? Qt::MetaModifier
                                         : Qt::AltModifier;
        QTest::keyPress(window, key, modifiers);
    }
    // From the cases: Shift gives 2, Control 16, Meta 4 and Alt 8. Nothing held, or two keys held,
    // gives 0.
    EXPECT_EQ(ZUVO_EXPORT_FN(GetPressedModifier)(), GetParam().code);
    for (Qt::Key key : GetParam().held)
        QTest::keyRelease(window, key, Qt::NoModifier);
    // Once every key is released the answer is 0 again.
    EXPECT_EQ(ZUVO_EXPORT_FN(GetPressedModifier)(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, PressedModifier,
                         ::testing::Values(HeldCase{{}, 0}, HeldCase{{Qt::Key_Shift}, 2},
                                           // Qt's Control is the Command key, its Meta the Control key.
                                           HeldCase{{Qt::Key_Control}, 16}, HeldCase{{Qt::Key_Meta}, 4},
                                           HeldCase{{Qt::Key_Alt}, 8}, HeldCase{{Qt::Key_Shift, Qt::Key_Control}, 0},
                                           HeldCase{{Qt::Key_Alt, Qt::Key_Meta}, 0}));

} // namespace
