// The command and shortcut exports through the built library, in a process
// that plays the presentation program: a document window with shortcuts of
// its own, and the macro code's actions as plain C functions.
#include "E2E.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include <QAction>
#include <QDate>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace zuvo::test;
using zuvo::backend::FakeBackend;

namespace {

TemporaryHome& Home()
{
    static TemporaryHome home;
    return home;
}

VbaBool Yes() { return -1; }

std::vector<std::string> ran;
void AlignInMatrix() { ran.push_back("btnAlignInMatrix"); }
void Bold() { ran.push_back("btnBold (host)"); }
void AddRow() { ran.push_back("btnAddRow"); }

class CommandsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static FakeBackend* backend = new FakeBackend();
        ASSERT_TRUE(Home().isValid());
        ASSERT_GT(backend->start(), 0);
        qputenv("ZUVO_SERVER_API_URL", QByteArray::fromStdString(backend->baseUrl()));
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
        // Developer mode (for the local log) only after start-up, which would
        // otherwise open the release notes in the web engine.
        WriteFile(Home().file(QStringLiteral("/DevMode")), {});
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
    }
};
const auto* environment = ::testing::AddGlobalTestEnvironment(new CommandsEnvironment);

QString LocalLog()
{
    return QString::fromUtf8(ReadFile(Home().file(QStringLiteral("/Logs/"))
                                      + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                      + QStringLiteral(".log")));
}

int32_t Bind(const QString& id, ZuvoCommandAction action, const QString& image = QStringLiteral("icon"))
{
    const std::u16string i = Utf16(id);
    const std::u16string m = Utf16(image);
    return ZUVO_EXPORT_FN(SetzuvoShortcutAction)(i.c_str(), action, m.c_str());
}

int32_t Call(const QString& id)
{
    const std::u16string i = Utf16(id);
    return ZUVO_EXPORT_FN(CallActionById)(i.c_str());
}

// The presentation program's window, with its own Command+B and Command+3.
struct Program {
    QMainWindow window;
    QWidget* slide = new QWidget;
    std::map<std::string, int> ownShortcuts;

    Program()
    {
        window.setWindowTitle(QStringLiteral("Presentation1"));
        slide->setFocusPolicy(Qt::StrongFocus);
        window.setCentralWidget(slide);
        window.resize(400, 300);
        own("Command+B", QKeySequence(Qt::CTRL | Qt::Key_B));
        own("Command+3", QKeySequence(Qt::CTRL | Qt::Key_3));
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        slide->setFocus();
        EXPECT_TRUE(PumpUntil([this] { return slide->hasFocus(); }));
    }

    void own(const std::string& name, const QKeySequence& keys)
    {
        auto* action = new QAction(&window);
        action->setShortcut(keys);
        window.addAction(action);
        QObject::connect(action, &QAction::triggered, [this, name] { ++ownShortcuts[name]; });
    }
};

class CommandExports : public ::testing::Test {
protected:
    void SetUp() override { ran.clear(); }
    void TearDown() override { Pump(10ms); }
};

TEST_F(CommandExports, ABoundCommandRunsByIdAfterTheCallerReturns)
{
    ASSERT_EQ(Bind(QStringLiteral("btnAlignInMatrix"), AlignInMatrix), 0);
    EXPECT_EQ(Call(QStringLiteral("btnAlignInMatrix")), 0);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(PumpUntil([] { return !ran.empty(); }));
    EXPECT_EQ(ran, std::vector<std::string>{"btnAlignInMatrix"});
}

TEST_F(CommandExports, AnUnknownIdIsLoggedAndRunsNothing)
{
    EXPECT_EQ(Call(QStringLiteral("btnNoSuchCommand")), 0);
    EXPECT_EQ(Call(QStringLiteral("btnalignInMatrix")), 0); // ids match case and all
    EXPECT_TRUE(PumpUntil([] {
        return LocalLog().contains(QStringLiteral("[CallActionById(idPtr:)]: \n\tId Not Found: btnNoSuchCommand"))
            && LocalLog().contains(QStringLiteral("Id Not Found: btnalignInMatrix"));
    }));
    Pump(20ms);
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandExports, ACommandWithoutAnActionReportsIt)
{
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
    EXPECT_TRUE(PumpUntil([&] { return program.ownShortcuts["Command+B"] == 1; }));
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandExports, WhileNobodyIsSignedInTypedKeysGoToTheProgram)
{
    Program program;
    ASSERT_EQ(Bind(QStringLiteral("btnAddRow"), AddRow), 0);
    PressKey(program.slide, Qt::Key_3, Qt::ControlModifier);
    Pump(20ms);
    EXPECT_EQ(program.ownShortcuts["Command+3"], 1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandExports, ASecondInitialisationKeepsTheRegistry)
{
    ASSERT_EQ(Bind(QStringLiteral("btnAlignInMatrix"), AlignInMatrix), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(nullptr, nullptr), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
    EXPECT_EQ(Call(QStringLiteral("btnAlignInMatrix")), 0);
    EXPECT_TRUE(PumpUntil([] { return ran.size() == 1; }));
}

struct HeldCase {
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
        modifiers |= key == Qt::Key_Shift ? Qt::ShiftModifier
            : key == Qt::Key_Control     ? Qt::ControlModifier
            : key == Qt::Key_Meta        ? Qt::MetaModifier
                                         : Qt::AltModifier;
        QTest::keyPress(window, key, modifiers);
    }
    EXPECT_EQ(ZUVO_EXPORT_FN(GetPressedModifier)(), GetParam().code);
    for (Qt::Key key : GetParam().held)
        QTest::keyRelease(window, key, Qt::NoModifier);
    EXPECT_EQ(ZUVO_EXPORT_FN(GetPressedModifier)(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, PressedModifier,
                         ::testing::Values(HeldCase{{}, 0}, HeldCase{{Qt::Key_Shift}, 2},
                                           // Qt's Control is the Command key, its Meta the Control key.
                                           HeldCase{{Qt::Key_Control}, 16}, HeldCase{{Qt::Key_Meta}, 4},
                                           HeldCase{{Qt::Key_Alt}, 8}, HeldCase{{Qt::Key_Shift, Qt::Key_Control}, 0},
                                           HeldCase{{Qt::Key_Alt, Qt::Key_Meta}, 0}));

} // namespace
