// The multi-selection pane, shown offscreen as an activation shows it: its
// rows, the positions its "X" buttons report, "Clear All Selection", and the
// close sequence from its button, from Escape in the pane and in another
// window of the program.
#include "shapetools/ui/MultiSelectView.h"
#include "commands/RibbonItem.h"
#include "platform/KeyEventMonitor.h"
#include "platform/WindowManager.h"
#include "searchbar/MultiSelectionState.h"
#include "TestSupport.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Positions the pane's removal callback receives, cleared in SetUp.
std::vector<int32_t> removals;
void Remove(int32_t position)
{
    removals.push_back(position);
}

// How many times the deactivation command's action has run. The tests use it to tell when the
// close sequence has reached the host.
int deactivations = 0;

class Pane : public ::testing::Test {
protected:
    void SetUp() override
    {
        removals.clear();
        deactivations = 0;
        // The command is registered before the activation under the ID the pane looks up. Its
        // action counts each run and then closes the mode, as the host would.
        auto item = std::make_shared<RibbonItem>(QStringLiteral("btnDeactivateMultiSelection"),
                                                 QStringLiteral("Exit Multi-Selection"), true);
        // The host answers the command by closing the mode, as its macro does.
        item->SetAction([] {
            ++deactivations;
            MultiSelectPane::DeactivateMultiSelectionView();
        });
        StaticHelper::RibbonItems.insert(item->ID, item);
        // The manager is reset before activating, so the pane starts from an empty table and a
        // fresh model.
        MultiSelectManager::Reset();
        MultiSelectPane::ActivateMultiSelectionMode(QStringLiteral("Deck.pptx"), nullptr, Remove);
        view = MultiSelectPane::multiSelectionView();
        ASSERT_NE(view, nullptr);
        // SetUp waits until the shared monitor's check_if_nil() returns true. The close tests
        // later expect false.
        ASSERT_TRUE(PumpUntil([&] { return KeyEventMonitor::shared().check_if_nil(); }));
    }
    void TearDown() override
    {
        // TearDown closes the monitor and every window, resets the manager and removes the
        // command. It then pumps, so queued work from this test runs before the next one starts.
        KeyEventMonitor::shared().close();
        WindowManager::shared().closeAllWindows();
        MultiSelectManager::Reset();
        StaticHelper::RibbonItems.remove(QStringLiteral("btnDeactivateMultiSelection"));
        Pump();
    }

    void Send(std::vector<std::pair<int, int>> idsAndSlides)
    {
        std::vector<ShapeInfo> list;
        for (auto [shapeId, slide] : idsAndSlides)
            list.push_back(ShapeInfo{static_cast<int>(list.size()), shapeId, QStringLiteral("Shape %1").arg(shapeId), slide});
        // Lists sent under the activated name must be accepted. The pump lets the view show the
        // new rows before the test reads them.
        ASSERT_TRUE(MultiSelectManager::AssignList(QStringLiteral("Deck.pptx"), std::move(list)));
        Pump();
    }

    void ClickRemove(int row)
    {
        // The click lands at the centre of the row's remove-button rectangle, in viewport
        // coordinates. The assertion stops the test if that row has no rectangle.
        const QRect remove = view->removeButtonRect(row);
        ASSERT_TRUE(remove.isValid());
        QTest::mouseClick(view->list()->viewport(), Qt::LeftButton, Qt::NoModifier, remove.center());
        Pump();
    }

    bool PaneShown() const { return MultiSelectPane::multiSelectionWindow()->isVisible(); }

    MultiSelectView* view = nullptr;
};

TEST_F(Pane, DocksAtTheRightEdgeAtFullHeightWithoutTitleBar)
{
    const WindowRef& window = MultiSelectPane::multiSelectionWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Multi-Selection"));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame's right edge, its top and its full height must match the screen's available area.
    EXPECT_EQ(window->frameGeometry().right(), available.right());
    EXPECT_EQ(window->frameGeometry().top(), available.top());
    EXPECT_EQ(window->frameGeometry().height(), available.height());
    EXPECT_GE(view->width(), 400);
    EXPECT_TRUE(MultiSelectionState::IsEnabled(QStringLiteral("Deck")));
}

TEST_F(Pane, EachXReportsItsOwnPositionEvenWhenShapeIdsRepeat)
{
    // Shape 7 appears twice, on slides 1 and 3. The callback gets row positions, so the two rows
    // are told apart.
    Send({{7, 1}, {9, 2}, {7, 3}});
    ASSERT_EQ(view->list()->model()->rowCount(), 3);
    ClickRemove(2);
    ClickRemove(1);
    ClickRemove(0);
    EXPECT_EQ(removals, std::vector<int32_t>({2, 1, 0}));
    // The host has not answered: the rows stay.
    EXPECT_EQ(view->list()->model()->rowCount(), 3);
    EXPECT_EQ(view->describe(), QStringLiteral("rows [Slide 1: Shape 7 | Slide 2: Shape 9 | Slide 3: Shape 7]"));
}

TEST_F(Pane, AClickBesideTheXReportsNothing)
{
    Send({{7, 1}});
    const QRect row = view->list()->visualRect(view->list()->model()->index(0, 0));
    // The click lands 10 pixels in from the row's left edge, away from the X, so no removal is
    // reported.
    QTest::mouseClick(view->list()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.left() + 10, row.center().y()));
    Pump();
    EXPECT_TRUE(removals.empty());
}

TEST_F(Pane, ClearAllReportsMinusOneEvenOnAnEmptyList)
{
    auto* clearAll = view->findChild<QPushButton*>(QStringLiteral("clearAllButton"));
    ASSERT_NE(clearAll, nullptr);
    EXPECT_EQ(clearAll->text(), QStringLiteral("Clear All Selection"));
    // Clear All reports -1 without regard to the row count. Here no list was ever sent.
    Click(clearAll);
    Pump();
    EXPECT_EQ(removals, std::vector<int32_t>({-1}));
}

TEST_F(Pane, TheCloseButtonEmptiesTheTableAtOnceAndRunsTheCommandLater)
{
    // The table empties before this call returns. The command runs only once the event loop turns,
    // which is why the count is still 0 and a pump is needed to reach 1.
    view->close_from_btn();
    EXPECT_TRUE(MultiSelectionState::isMultiSelectEnabledDictionary.isEmpty());
    EXPECT_EQ(deactivations, 0);
    ASSERT_TRUE(PumpUntil([] { return deactivations == 1; }));
    EXPECT_FALSE(PaneShown());
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil());
}

TEST_F(Pane, TheCloseButtonIsADiscThatNeverTakesTheFocus)
{
    MultiSelectCloseButton* button = view->closeButton();
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->size(), QSize(20, 20));
    // The hover state follows Enter and Leave events alone; the events are sent directly, with no
    // real mouse.
    EXPECT_FALSE(button->isHovered());
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), button->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(button->isHovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->isHovered());
    Click(button);
    EXPECT_TRUE(PumpUntil([] { return deactivations == 1; }));
}

// Escape in the pane's list must bring the command to run, and the table must be empty afterwards.
TEST_F(Pane, EscapeInThePaneRunsTheCloseSequenceNotAPlainClose)
{
    // Without the shared monitor, Escape reaches the pane's own window.
    KeyEventMonitor::shared().close();
    PressKey(view->list(), Qt::Key_Escape);
    ASSERT_TRUE(PumpUntil([] { return deactivations == 1; }));
    EXPECT_TRUE(MultiSelectionState::isMultiSelectEnabledDictionary.isEmpty());
}

TEST_F(Pane, EscapeInAnotherWindowOfTheProgramRunsTheCloseSequence)
{
    // A separate top-level window of this process is made active, so Escape arrives there and not
    // in the pane.
    QWidget program;
    program.setWindowTitle(QStringLiteral("Presentation1"));
    program.resize(300, 200);
    program.show();
    program.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return program.isActiveWindow(); }));
    PressKey(&program, Qt::Key_Escape);
    ASSERT_TRUE(PumpUntil([] { return deactivations == 1; }));
    EXPECT_FALSE(PaneShown());
}

TEST_F(Pane, WithoutTheCommandTheWindowStaysButTheModeIsGone)
{
    // With the command unregistered, close() still empties the table. The window stays visible
    // even after 20 ms of pumping.
    StaticHelper::RibbonItems.remove(QStringLiteral("btnDeactivateMultiSelection"));
    view->close();
    Pump(20ms);
    EXPECT_TRUE(PaneShown());
    EXPECT_TRUE(MultiSelectionState::isMultiSelectEnabledDictionary.isEmpty());
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil());
}

TEST_F(Pane, ASecondActivationClosesTheFirstPane)
{
    Send({{7, 1}});
    const WindowRef first = MultiSelectPane::multiSelectionWindow();
    // A second activation under another name hides the first window. It shows a new pane with no
    // rows and leaves only "Other" in the table.
    MultiSelectPane::ActivateMultiSelectionMode(QStringLiteral("Other.pptx"), nullptr, Remove);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(PaneShown());
    EXPECT_EQ(MultiSelectPane::multiSelectionView()->list()->model()->rowCount(), 0);
    EXPECT_EQ(MultiSelectionState::isMultiSelectEnabledDictionary.keys(), QList<QString>({"Other"}));
}

} // namespace
