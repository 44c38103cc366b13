// The program's windows as the add-in names them: numbers, titles, the main
// and the key window, and undo in the document window.
#include "platform/HostWindows.h"
#include "TestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace zuvo;
using namespace zuvo::test;

// The program's document window class, as the program names it.
class CUIDocumentShellWindow : public QMainWindow {
    Q_OBJECT
public:
    // The stack is a child of the window, so Qt deletes it with the window. That keeps every
    // command's reference to value from outliving the value it points at.
    QUndoStack* undo = new QUndoStack(this);
    int value = 0;

    // QUndoStack::push calls the command's redo() at once, so value changes right away, while
    // undo() restores the value held before. For example, edit(1) then edit(2) leaves 2, one undo
    // gives 1, a second gives 0.
    void edit(int to)
    {
        struct Set : QUndoCommand {
            // The initialisers run in declaration order, so from copies target before push runs
            // redo() and holds the value from before the edit.
            Set(int& target, int to) : target(target), from(target), to(to) {}
            void redo() override { target = to; }
            void undo() override { target = from; }
            int& target;
            int from;
            int to;
        };
        undo->push(new Set(value, to));
    }
};

namespace {

// Builds a top-level 200 x 100 widget whose identifier goes into objectName, which the
// RecordMainWindow tests vary. With show false the widget gets no QWindow until it is shown.
std::unique_ptr<QWidget> Window(const QString& title, const QString& identifier = {}, bool show = true)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->setObjectName(identifier);
    window->resize(200, 100);
    if (show)
        window->show();
    return window;
}

// An ASSERT inside a void helper only returns from the helper. A failed wait marks the test
// failed, but the caller carries on.
void Activate(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

TEST(WindowNumbers, AreStablePositiveAndDistinct)
{
    auto a = Window(QStringLiteral("A"));
    auto b = Window(QStringLiteral("B"));
    const qint64 na = HostWindows::WindowNumber(a->windowHandle());
    const qint64 nb = HostWindows::WindowNumber(b->windowHandle());
    EXPECT_GT(na, 0);
    EXPECT_GT(nb, 0);
    EXPECT_NE(na, nb);
    EXPECT_EQ(HostWindows::WindowNumber(a->windowHandle()), na);
    EXPECT_EQ(HostWindows::WindowWithNumber(na), a->windowHandle());
    EXPECT_EQ(HostWindows::WindowWithNumber(nb), b->windowHandle());
    // Zero and nullptr stand for each other as "no window" in both directions.
    EXPECT_EQ(HostWindows::WindowNumber(nullptr), 0);
    EXPECT_EQ(HostWindows::WindowWithNumber(0), nullptr);

    // A widget whose native window is made anew keeps its number.
    struct Recreatable : QWidget {
        using QWidget::destroy;
    };
    // The using-declaration makes QWidget's protected destroy() callable, so the native window can
    // be dropped while the widget lives on.
    Recreatable d;
    d.setWindowTitle(QStringLiteral("D"));
    d.show();
    const qint64 nd = HostWindows::WindowNumber(d.windowHandle());
    // QPointer nulls itself when the QWindow is deleted, which proves destroy() really discarded
    // the old handle before show() makes a new one.
    const QPointer<QWindow> before = d.windowHandle();
    d.hide();
    d.destroy();
    EXPECT_TRUE(before.isNull());
    d.show();
    ASSERT_NE(d.windowHandle(), nullptr);
    EXPECT_EQ(HostWindows::WindowNumber(d.windowHandle()), nd);
    EXPECT_EQ(HostWindows::WindowWithNumber(nd), d.windowHandle());

    // A closed window keeps its number; a new window never gets an old one.
    a->close();
    // close() only hides a widget without Qt::WA_DeleteOnClose, so the widget and its handle still
    // exist to be asked.
    EXPECT_EQ(HostWindows::WindowNumber(a->windowHandle()), na);
    a.reset();
    // c is made after d, the newest window so far, so a number above nd shows that the number
    // freed by a.reset() is not handed out again.
    auto c = Window(QStringLiteral("C"));
    EXPECT_GT(HostWindows::WindowNumber(c->windowHandle()), nd);
}

TEST(ApplicationWindows, ListWindowsInCreationOrderButNoPopups)
{
    auto first = Window(QStringLiteral("Same"));
    auto second = Window(QStringLiteral("Same"));
    auto neverShown = Window(QStringLiteral("Never shown"), {}, false);
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    menu.popup(QPoint(10, 10));
    // The menu's window must exist and be visible before the list is taken, or its absence from
    // the list would prove nothing.
    ASSERT_TRUE(PumpUntil([&] { return menu.isVisible(); }));

    const QList<QWindow*> windows = HostWindows::ApplicationWindows();
    EXPECT_LT(windows.indexOf(first->windowHandle()), windows.indexOf(second->windowHandle()));
    // If both indexes were -1, the comparison above would fail anyway. If only first were -1, it
    // would pass, so this line rules that case out.
    EXPECT_GE(windows.indexOf(first->windowHandle()), 0);
    EXPECT_FALSE(windows.contains(menu.windowHandle()));
    EXPECT_EQ(neverShown->windowHandle(), nullptr); // no window until shown
    menu.close();

    // Titles match whole and exactly; the first window in creation order wins,
    // a hidden one too.
    EXPECT_EQ(HostWindows::FirstWindowTitled(QStringLiteral("Same")), first->windowHandle());
    first->hide();
    // A hidden window still matches by title, while the never-shown widget has no QWindow and so
    // cannot be found.
    EXPECT_EQ(HostWindows::FirstWindowTitled(QStringLiteral("Same")), first->windowHandle());
    // Matching is case-sensitive and needs the whole title, so neither "same" nor the prefix "Sam"
    // matches.
    EXPECT_EQ(HostWindows::FirstWindowTitled(QStringLiteral("same")), nullptr);
    EXPECT_EQ(HostWindows::FirstWindowTitled(QStringLiteral("Sam")), nullptr);
    EXPECT_EQ(HostWindows::FirstWindowTitled(QStringLiteral("Never shown")), nullptr);
}

class RecordMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fields are static and shared by all tests. SetUp writes known values so unchanged()
        // can tell whether RecordMainWindow wrote to them.
        ShortcutManagerMainWindow::MainWindowNumber = 4711;
        ShortcutManagerMainWindow::MainWindowTitle = QStringLiteral("before");
    }
    bool unchanged() const
    {
        return ShortcutManagerMainWindow::MainWindowNumber == 4711
            && ShortcutManagerMainWindow::MainWindowTitle == QStringLiteral("before");
    }
};

TEST_F(RecordMainWindow, RecordsTheActiveTitledWindowWithAnIdentifier)
{
    auto other = Window(QStringLiteral("Other"), QStringLiteral("OtherWindow"));
    auto document = Window(QStringLiteral("Presentation1"), QStringLiteral("DocumentWindow"));
    Activate(document.get());
    EXPECT_EQ(HostWindows::MainWindow(), document->windowHandle());
    EXPECT_TRUE(HostWindows::RecordMainWindow());
    EXPECT_EQ(ShortcutManagerMainWindow::MainWindowNumber, HostWindows::WindowNumber(document->windowHandle()));
    EXPECT_EQ(ShortcutManagerMainWindow::MainWindowTitle, QStringLiteral("Presentation1"));

    // A frameless window that becomes key does not become main.
    auto panel = Window(QStringLiteral("Panel"), QStringLiteral("Panel"), false);
    panel->setWindowFlag(Qt::FramelessWindowHint);
    panel->show();
    Activate(panel.get());
    EXPECT_EQ(HostWindows::KeyWindow(), panel->windowHandle());
    EXPECT_EQ(HostWindows::MainWindow(), document->windowHandle());
}

TEST_F(RecordMainWindow, KeepsTheValuesWhenTheWindowHasNoIdentifier)
{
    // An empty identifier, one of spaces only and one of whitespace control characters must all
    // count as no identifier. The streamed text names the failing case.
    for (const QString& identifier : {QString(), QStringLiteral("   "), QStringLiteral("\t\n")}) {
        auto window = Window(QStringLiteral("Untitled"), identifier);
        Activate(window.get());
        EXPECT_FALSE(HostWindows::RecordMainWindow());
        EXPECT_TRUE(unchanged()) << identifier.toStdString();
    }
}

TEST_F(RecordMainWindow, KeepsTheValuesWithNoVisibleWindow)
{
    auto hidden = Window(QStringLiteral("Hidden"), QStringLiteral("Hidden"));
    hidden->hide();
    EXPECT_FALSE(HostWindows::RecordMainWindow());
    EXPECT_TRUE(unchanged());
}

// A frameless window is not taken as main, so MainWindow is null here and RecordMainWindow falls
// back to the visible panel.
TEST_F(RecordMainWindow, WithoutAMainWindowTakesTheFirstVisibleWindow)
{
    auto panel = Window(QStringLiteral("Floating"), QStringLiteral("FloatingPanel"), false);
    panel->setWindowFlag(Qt::FramelessWindowHint);
    panel->show();
    ASSERT_EQ(HostWindows::MainWindow(), nullptr);
    EXPECT_TRUE(HostWindows::RecordMainWindow());
    EXPECT_EQ(ShortcutManagerMainWindow::MainWindowTitle, QStringLiteral("Floating"));
}

TEST(OrderedWindows, PutTheKeyWindowFirstThenTheMostRecentlyActive)
{
    auto a = Window(QStringLiteral("A"));
    auto b = Window(QStringLiteral("B"));
    auto c = Window(QStringLiteral("C"));
    Activate(a.get());
    Activate(c.get());
    Activate(b.get());
    QList<QWindow*> ordered = HostWindows::OrderedWindows();
    // Windows left by other tests or by Qt itself may be in the list, so only the three made here
    // are kept before the order is compared.
    ordered.removeIf([&](QWindow* w) { return w != a->windowHandle() && w != b->windowHandle() && w != c->windowHandle(); });
    // The activation order a, c, b makes b the key window, followed by c, then a.
    EXPECT_EQ(ordered, (QList<QWindow*>{b->windowHandle(), c->windowHandle(), a->windowHandle()}));
}

class Undo : public ::testing::Test {
protected:
    // Clearing deletes the documents after each test so they cannot be picked as the frontmost
    // window in the next one.
    void TearDown() override { windows.clear(); }

    CUIDocumentShellWindow* document(const QString& title)
    {
        auto window = std::make_unique<CUIDocumentShellWindow>();
        window->setWindowTitle(title);
        window->show();
        windows.push_back(std::move(window));
        // The element just pushed is the CUIDocumentShellWindow created above, so the static_cast
        // gives back that same object.
        return static_cast<CUIDocumentShellWindow*>(windows.back().get());
    }

    std::vector<std::unique_ptr<QWidget>> windows;
};

TEST_F(Undo, UndoesTheLastEditOfTheDocumentWindow)
{
    CUIDocumentShellWindow* doc = document(QStringLiteral("Presentation1"));
    doc->edit(1);
    doc->edit(2);
    EXPECT_TRUE(HostWindows::UndoInDocumentWindow());
    EXPECT_EQ(doc->value, 1);
    EXPECT_TRUE(HostWindows::UndoInDocumentWindow());
    EXPECT_EQ(doc->value, 0);
    EXPECT_FALSE(HostWindows::UndoInDocumentWindow()); // nothing left
    // Index 0 means both commands were undone. The third call fails instead of doing anything
    // further.
    EXPECT_EQ(doc->undo->index(), 0);
}

TEST_F(Undo, FailsWithoutAVisibleDocumentWindow)
{
    EXPECT_FALSE(HostWindows::UndoInDocumentWindow());
    // Other windows, however they undo, are not the document window.
    auto plain = std::make_unique<QMainWindow>();
    auto* stack = new QUndoStack(plain.get());
    stack->push(new QUndoCommand(QStringLiteral("edit")));
    plain->show();
    EXPECT_FALSE(HostWindows::UndoInDocumentWindow());
    // A stack that can still undo shows that the plain QMainWindow was not touched.
    EXPECT_TRUE(stack->canUndo());

    CUIDocumentShellWindow* doc = document(QStringLiteral("Hidden presentation"));
    doc->edit(5);
    doc->hide();
    EXPECT_FALSE(HostWindows::UndoInDocumentWindow());
    // The hidden document keeps its edit, so a document window must be visible to be undone.
    EXPECT_EQ(doc->value, 5);
}

TEST_F(Undo, TheFrontmostDocumentWindowIsUndone)
{
    CUIDocumentShellWindow* back = document(QStringLiteral("Back"));
    CUIDocumentShellWindow* front = document(QStringLiteral("Front"));
    back->edit(1);
    front->edit(1);
    Activate(back);
    // Activating back and then front makes front the most recently active document window.
    Activate(front);
    EXPECT_TRUE(HostWindows::UndoInDocumentWindow());
    EXPECT_EQ(front->value, 0);
    EXPECT_EQ(back->value, 1);
    // The front one has nothing left: the result is a failure, not the next window.
    EXPECT_FALSE(HostWindows::UndoInDocumentWindow());
    // After the failure, back still holds its edit, so the call did not fall through to the next
    // document window.
    EXPECT_EQ(back->value, 1);
}

} // namespace

#include "HostWindowsTest.moc"
