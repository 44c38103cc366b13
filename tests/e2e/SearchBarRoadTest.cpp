// From a typed shortcut to a running command, through the built library, in
// a process that plays the presentation program and its macro code: the
// search-bar shortcut, typed words, arrow keys, Return running the bound
// macro and Escape closing the bar; without a signed-in user the shortcut
// asks the macro code to sign in instead.
#include "E2E.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace zuvo::test;

namespace {

std::vector<std::string> ran;
int signInRequests = 0;
int recommendationCalls = 0;
int silentCalls = 0;
VbaBool silentSuccess = 0;

void AlignInMatrix() { ran.push_back("btnAlignInMatrix"); }
void AlignAsCircle() { ran.push_back("btnAlignAsCircle"); }
void SignInRequested() { ++signInRequests; }
void SilentDone(VbaBool success)
{
    ++silentCalls;
    silentSuccess = success;
}

// The macro code reports the selection: shapes that can be aligned as a
// matrix and grouped.
void Recommend()
{
    ++recommendationCalls;
    auto report = ZUVO_RESOLVE(Addin(), setEnabled);
    report(2, 0);
    report(13, 1);
    report(14, 1);
}

int32_t Bind(const std::u16string& id, ZuvoCommandAction action)
{
    const std::u16string image = u"AlignMatrix";
    return ZUVO_EXPORT_FN(SetzuvoShortcutAction)(id.c_str(), action, image.c_str());
}

const auto* environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment({.afterStart = [] {
    ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
    ASSERT_EQ(Bind(u"btnAlignInMatrix", AlignInMatrix), 0);
    ASSERT_EQ(Bind(u"btnAlignAsCircle", AlignAsCircle), 0);
    ASSERT_EQ(ZUVO_EXPORT_FN(setLogin)(SignInRequested), 0);
    ASSERT_EQ(ZUVO_EXPORT_FN(setSearchBarRecommendations)(Recommend), 0);
}}));

bool SignInSilently()
{
    silentCalls = 0;
    EXPECT_EQ(ZUVO_EXPORT_FN(SignInSilent)(SilentDone), 0);
    EXPECT_TRUE(PumpUntil([] { return silentCalls > 0; }, 30s));
    return silentSuccess != 0;
}

// The presentation program's window, its slide taking the keys.
struct Program {
    QMainWindow window;
    QWidget* slide = new QWidget;

    Program()
    {
        window.setWindowTitle(QStringLiteral("Presentation1"));
        window.setObjectName(QStringLiteral("DocumentWindow"));
        slide->setFocusPolicy(Qt::StrongFocus);
        window.setCentralWidget(slide);
        window.resize(800, 600);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        slide->setFocus();
        EXPECT_TRUE(PumpUntil([this] { return slide->hasFocus(); }));
        EXPECT_EQ(ZUVO_EXPORT_FN(SetMainWindowNumber)(), 0);
    }
};

QWidget* Bar()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("zuvoSearchBar") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// What the bar shows: its rows, the highlighted one, the typed text.
QAbstractItemView* Rows()
{
    for (auto* view : Bar()->findChildren<QAbstractItemView*>()) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}
QString Row(int row)
{
    return Rows()->model()->index(row, 0).data().toString();
}
QString Highlighted()
{
    const QModelIndexList selected = Rows()->selectionModel()->selectedIndexes();
    return selected.size() == 1 ? selected.first().data().toString() : QString();
}

// Keys go where the keyboard sends them: to the focused widget.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Runs first: before anybody signs in.
TEST(SearchBarRoad, WithoutASignedInUserTheShortcutAsksForASignIn)
{
    EXPECT_FALSE(SignInSilently()) << "nobody is remembered";
    Program program;
    Press(Qt::Key_Space, Qt::MetaModifier); // Control+Space
    EXPECT_TRUE(PumpUntil([] { return signInRequests == 1; }));
    Pump(20ms);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(recommendationCalls, 0);
}

TEST(SearchBarRoad, TheShortcutOpensTheBarAndReturnRunsTheCommandFound)
{
    // A user the add-in remembers signs in silently.
    RememberSignedInUser(Home());
    ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
    ASSERT_TRUE(SignInSilently());

    Program program;
    ran.clear();
    Press(Qt::Key_Space, Qt::MetaModifier);
    ASSERT_TRUE(PumpUntil([] { return Bar() != nullptr; }));
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) != nullptr; }));
    EXPECT_EQ(recommendationCalls, 1);
    EXPECT_EQ(signInRequests, 1) << "no further sign-in request";
    // Centred on the program's window.
    EXPECT_LE((Bar()->frameGeometry().center() - program.window.frameGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(Row(0), QStringLiteral("Align Matrix"));
    EXPECT_EQ(Highlighted(), QString());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("align"));
    EXPECT_EQ(Row(0), QStringLiteral("Align Matrix"));
    EXPECT_EQ(Row(1), QStringLiteral("Align Central"));
    EXPECT_EQ(Highlighted(), QStringLiteral("Align Matrix"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Highlighted(), QStringLiteral("Align Central"));
    Press(Qt::Key_Up);
    EXPECT_EQ(Highlighted(), QStringLiteral("Align Matrix"));

    Press(Qt::Key_Return);
    EXPECT_EQ(Bar(), nullptr) << "closed before the command runs";
    EXPECT_TRUE(ran.empty());
    ASSERT_TRUE(PumpUntil([] { return !ran.empty(); }));
    EXPECT_EQ(ran, std::vector<std::string>{"btnAlignInMatrix"});

    // The last used command's follow-up now comes right after the context's.
    // Back in the program (the window manager's part on a desktop).
    program.window.activateWindow();
    program.slide->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return program.slide->hasFocus(); }));
    Press(Qt::Key_K, Qt::ControlModifier); // Command+K
    ASSERT_TRUE(PumpUntil([] { return Bar() != nullptr; }));
    EXPECT_EQ(Row(0), QStringLiteral("Align Matrix"));
    EXPECT_EQ(Row(3), QStringLiteral("Change Matrix Spacing"));
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) != nullptr; }));
    Press(Qt::Key_Escape);
    EXPECT_EQ(Bar(), nullptr);
    Pump(20ms);
    EXPECT_EQ(ran.size(), 1u);
}

TEST(SearchBarRoad, ClickingIntoTheProgramClosesTheBar)
{
    Program program;
    Press(Qt::Key_Space, Qt::MetaModifier);
    ASSERT_TRUE(PumpUntil([] { return Bar() != nullptr; }));
    ASSERT_TRUE(PumpUntil([] { return QGuiApplication::focusWindow() == Bar()->windowHandle(); }));
    program.window.activateWindow();
    EXPECT_TRUE(PumpUntil([] { return Bar() == nullptr; }));
}

} // namespace
