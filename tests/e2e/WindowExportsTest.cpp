// The window exports through the built library: scroll-wheel hooks on the
// program's windows, undo in its document window, the main window and
// closing every program window.
#include "E2E.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zuvo::test;

// The program's document window class, as the program names it.
class CUIDocumentShellWindow : public QMainWindow {
    Q_OBJECT
public:
    QUndoStack* undo = new QUndoStack(this);
    QStringList shapes;

    void addShape(const QString& name)
    {
        struct Add : QUndoCommand {
            Add(QStringList& shapes, QString name) : shapes(shapes), name(std::move(name)) {}
            void redo() override { shapes.append(name); }
            void undo() override { shapes.removeLast(); }
            QStringList& shapes;
            QString name;
        };
        undo->push(new Add(shapes, name));
    }
};

namespace {

struct Report {
    char hook;
    double x;
    double y;
    VbaBool precise;
    friend bool operator==(const Report&, const Report&) = default;
};
std::vector<Report> reports;

void HookA(double x, double y, VbaBool precise) { reports.push_back({'A', x, y, precise}); }
void HookB(double x, double y, VbaBool precise) { reports.push_back({'B', x, y, precise}); }

std::ostream& operator<<(std::ostream& out, const Report& r)
{
    return out << r.hook << "(" << r.x << ", " << r.y << ", " << r.precise << ")";
}

// A program window whose slide area ignores the wheel, so that each turn
// travels from the slide on to the window.
std::unique_ptr<QMainWindow> ProgramWindow(const QString& title)
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(title);
    auto* slide = new QLabel(QStringLiteral("slide"));
    slide->setObjectName(QStringLiteral("slide"));
    window->setCentralWidget(slide);
    window->resize(400, 300);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

QWidget* Slide(QMainWindow& window)
{
    return window.findChild<QWidget*>(QStringLiteral("slide"));
}

class WindowExports : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Start-up runs three times; the scroll-wheel monitor is still one.
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
        ZUVO_EXPORT_FN(test)();
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
    }
    void SetUp() override { reports.clear(); }

    decltype(&HookMouseWheel) hook = ZUVO_EXPORT_FN(HookMouseWheel);
    decltype(&UnHookMouseWheel) unhook = ZUVO_EXPORT_FN(UnHookMouseWheel);
};

TEST_F(WindowExports, HookMouseWheelRejectsWhatNamesNoWindow)
{
    auto window = ProgramWindow(QStringLiteral("Presentation1"));
    const std::u16string title = Utf16(QStringLiteral("Presentation1"));
    EXPECT_EQ(hook(nullptr, HookA), -1);
    EXPECT_EQ(hook(title.c_str(), nullptr), -1);
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\t")})
        EXPECT_EQ(hook(Utf16(blank).c_str(), HookA), -1) << blank.toStdString();
    EXPECT_EQ(hook(Utf16(QStringLiteral("presentation1")).c_str(), HookA), -1);
    EXPECT_EQ(hook(Utf16(QStringLiteral("Presentation1 ")).c_str(), HookA), -1);
    // None of them hooked anything.
    ScrollWheel(Slide(*window), QPoint(0, 120));
    Pump(20ms);
    EXPECT_TRUE(reports.empty());
}

TEST_F(WindowExports, AHookedWindowReportsEachTurnOnceAfterTheWindowHadIt)
{
    auto window = ProgramWindow(QStringLiteral("Presentation1"));
    const int64_t number = hook(Utf16(QStringLiteral("Presentation1")).c_str(), HookA);
    ASSERT_GT(number, 0);

    ScrollWheel(Slide(*window), QPoint(0, 120));
    EXPECT_TRUE(reports.empty()) << "reported before the program had the event";
    ScrollWheel(Slide(*window), QPoint(24, -96), QPoint(3, -12), Qt::ScrollUpdate);
    ScrollWheel(Slide(*window), QPoint(-240, 0));
    // A phase with no pixel deltas: the angle still arrives, in lines.
    ScrollWheel(Slide(*window), QPoint(0, 60), QPoint(), Qt::ScrollMomentum);
    ASSERT_TRUE(PumpUntil([] { return reports.size() >= 4; }));
    Pump(20ms);
    EXPECT_EQ(reports,
              (std::vector<Report>{{'A', 0, 1, 0}, {'A', 3, -12, -1}, {'A', -2, 0, 0}, {'A', 0, 0.5, 0}}));

    EXPECT_EQ(unhook(number), 0);
    ScrollWheel(Slide(*window), QPoint(0, 120));
    Pump(20ms);
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(WindowExports, HookingTwiceReportsTwiceInOrderAndOneUnhookEndsBoth)
{
    auto window = ProgramWindow(QStringLiteral("Deck"));
    const std::u16string title = Utf16(QStringLiteral("Deck"));
    const int64_t first = hook(title.c_str(), HookA);
    const int64_t second = hook(title.c_str(), HookB);
    ASSERT_GT(first, 0);
    EXPECT_EQ(second, first);

    ScrollWheel(Slide(*window), QPoint(0, -120));
    ASSERT_TRUE(PumpUntil([] { return reports.size() >= 2; }));
    Pump(20ms);
    EXPECT_EQ(reports, (std::vector<Report>{{'A', 0, -1, 0}, {'B', 0, -1, 0}}));

    EXPECT_EQ(unhook(first), 0);
    EXPECT_EQ(unhook(first), 0); // nothing left to end
    EXPECT_EQ(unhook(-1), 0);
    ScrollWheel(Slide(*window), QPoint(0, -120));
    Pump(20ms);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(WindowExports, OfTwoWindowsWithOneTitleTheFirstIsHooked)
{
    auto first = ProgramWindow(QStringLiteral("Twin"));
    auto second = ProgramWindow(QStringLiteral("Twin"));
    auto other = ProgramWindow(QStringLiteral("Other"));
    const int64_t number = hook(Utf16(QStringLiteral("Twin")).c_str(), HookA);
    const int64_t otherNumber = hook(Utf16(QStringLiteral("Other")).c_str(), HookB);
    ASSERT_GT(number, 0);
    EXPECT_NE(otherNumber, number);

    ScrollWheel(Slide(*second), QPoint(0, 120));
    ScrollWheel(Slide(*first), QPoint(0, 240));
    ScrollWheel(Slide(*other), QPoint(0, 360));
    ASSERT_TRUE(PumpUntil([] { return reports.size() >= 2; }));
    Pump(20ms);
    EXPECT_EQ(reports, (std::vector<Report>{{'A', 0, 2, 0}, {'B', 0, 3, 0}}));
    unhook(number);
    unhook(otherNumber);
}

TEST_F(WindowExports, UndoUndoesTheDocumentWindowsLastEdit)
{
    auto undo = ZUVO_EXPORT_FN(Undo);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo(), -1); // no document window

    CUIDocumentShellWindow document;
    document.setWindowTitle(QStringLiteral("Presentation1"));
    document.show();
    EXPECT_EQ(undo(), -1); // nothing to undo
    document.addShape(QStringLiteral("Rectangle 1"));
    document.addShape(QStringLiteral("Title 2"));
    EXPECT_EQ(undo(), 0);
    EXPECT_EQ(document.shapes, QStringList{QStringLiteral("Rectangle 1")});
    EXPECT_EQ(undo(), 0);
    EXPECT_TRUE(document.shapes.isEmpty());
    EXPECT_EQ(undo(), -1);
    EXPECT_TRUE(document.undo->canRedo()); // undone, not thrown away

    document.addShape(QStringLiteral("Oval 3"));
    document.hide();
    EXPECT_EQ(undo(), -1);
    EXPECT_EQ(document.shapes, QStringList{QStringLiteral("Oval 3")});
}

TEST_F(WindowExports, SetMainWindowNumberAndCloseAllWindowsAlwaysSucceed)
{
    auto setMain = ZUVO_EXPORT_FN(SetMainWindowNumber);
    auto closeAll = ZUVO_EXPORT_FN(closeAllWindows);
    ASSERT_NE(setMain, nullptr);
    ASSERT_NE(closeAll, nullptr);
    EXPECT_EQ(setMain(), 0); // no window at all
    auto window = ProgramWindow(QStringLiteral("Presentation1"));
    window->setObjectName(QStringLiteral("DocumentWindow"));
    window->activateWindow();
    EXPECT_EQ(setMain(), 0);
    closeAll();
    closeAll();
    // The program's own windows are not the add-in's to close.
    EXPECT_TRUE(window->isVisible());
}

} // namespace

#include "WindowExportsTest.moc"
