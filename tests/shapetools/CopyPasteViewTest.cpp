// The duplicate-to-slides dialog shown offscreen as the export shows it:
// clicks on its options, arrows and "Apply", Return, and the closes that
// report nothing.
#include "shapetools/ui/CopyPasteView.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/SlideStepper.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;
using R = SlideRangeRadioEnum;

namespace {

// Handler is a plain function with no captures, so its calls go to this global list, which SetUp
// empties.
std::vector<std::pair<int32_t, int32_t>> calls;
void Handler(int32_t first, int32_t last)
{
    calls.emplace_back(first, last);
}

class CopyPasteDialog : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // Closes every window and runs the event loop so that no dialog carries over into the next
    // test.
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    // Waits until the window is visible before any click is sent. The fixture keeps the window in
    // `window` for later checks.
    CopyPasteView* Open(int32_t start, int32_t end, int32_t cur)
    {
        auto* view = new CopyPasteView(start, end, cur, Handler);
        window = View::ShowWindow(view, CopyPasteView::WindowStyle);
        EXPECT_TRUE(PumpUntil([&] { return window->isVisible(); }));
        return view;
    }
    static void Arrow(SlideStepper* stepper, bool up, int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(up ? stepper->upArrow() : stepper->downArrow(), Qt::LeftButton);
    }
    // Reads the text of the stepper's child QLabel named "label", which the dialog shows as "From
    // Slide n" or "To n".
    static QString Shown(SlideStepper* stepper) { return stepper->findChild<QLabel*>(QStringLiteral("label"))->text(); }

    WindowRef window;
};

// Clicking an arrow while All Slides is chosen leaves the start at 1. Apply then reports the whole
// deck, 1 to 10, and hides the window.
TEST_F(CopyPasteDialog, OpensOnAllSlidesWithTheStepperDisabled)
{
    CopyPasteView* view = Open(1, 10, 4);
    EXPECT_TRUE(view->option(R::AllSlides)->isChecked());
    EXPECT_EQ(view->option(R::CurrentSlide)->text(), QStringLiteral("Current Slide"));
    EXPECT_FALSE(view->fromStepper()->isEnabled());
    EXPECT_FALSE(view->toStepper()->isEnabled());
    EXPECT_EQ(Shown(view->fromStepper()), QStringLiteral("From Slide 1"));
    EXPECT_EQ(Shown(view->toStepper()), QStringLiteral("To 10"));
    EXPECT_EQ(window->accessibleName(), QStringLiteral("Duplicate to Slides"));
    // Disabled arrows take no click.
    Arrow(view->fromStepper(), true, 1);
    EXPECT_EQ(view->model().startSlide(), 1);
    QTest::mouseClick(view->applyButton(), Qt::LeftButton);
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{1, 10}}));
    EXPECT_FALSE(window->isVisible());
}

// Two up arrows take the start from 1 to 3, and three down arrows take the end from 10 to 7.
// Switching to All Slides and back keeps 7, and Apply reports 3 to 7.
TEST_F(CopyPasteDialog, SpecificSlidesByArrowsKeepTheRangeAcrossOptions)
{
    CopyPasteView* view = Open(1, 10, 4);
    QTest::mouseClick(view->option(R::SpecificSlide), Qt::LeftButton);
    ASSERT_TRUE(view->fromStepper()->isEnabled());
    Arrow(view->fromStepper(), true, 2);
    Arrow(view->toStepper(), false, 3);
    EXPECT_EQ(Shown(view->fromStepper()), QStringLiteral("From Slide 3"));
    EXPECT_EQ(Shown(view->toStepper()), QStringLiteral("To 7"));
    QTest::mouseClick(view->option(R::AllSlides), Qt::LeftButton);
    EXPECT_FALSE(view->toStepper()->isEnabled());
    QTest::mouseClick(view->option(R::SpecificSlide), Qt::LeftButton);
    EXPECT_EQ(Shown(view->toStepper()), QStringLiteral("To 7"));
    QTest::mouseClick(view->applyButton(), Qt::LeftButton);
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{3, 7}}));
}

// The start cannot go below 1 and the end cannot go above 10. Four up arrows take the start to 5.
// Nine down arrows would take the end to 1, but it stops at the start, 5, and then the start
// cannot pass it.
TEST_F(CopyPasteDialog, TheEndsStopAtEachOtherAndAtTheBounds)
{
    CopyPasteView* view = Open(1, 10, 4);
    QTest::mouseClick(view->option(R::SpecificSlide), Qt::LeftButton);
    Arrow(view->fromStepper(), false, 2);
    Arrow(view->toStepper(), true, 2);
    EXPECT_EQ(view->model().startSlide(), 1);
    EXPECT_EQ(view->model().endSlide(), 10);
    Arrow(view->fromStepper(), true, 4);
    Arrow(view->toStepper(), false, 9);
    EXPECT_EQ(Shown(view->fromStepper()), QStringLiteral("From Slide 5"));
    EXPECT_EQ(Shown(view->toStepper()), QStringLiteral("To 5"));
    Arrow(view->fromStepper(), true, 1);
    EXPECT_EQ(view->model().startSlide(), 5);
}

// Return on the focused option applies the chosen Current Slide, so slide 4 is reported as 4 to 4.
TEST_F(CopyPasteDialog, ReturnAppliesTheCurrentChoice)
{
    CopyPasteView* view = Open(1, 10, 4);
    QTest::mouseClick(view->option(R::CurrentSlide), Qt::LeftButton);
    view->option(R::CurrentSlide)->setFocus();
    PressKey(view->option(R::CurrentSlide), Qt::Key_Return);
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{4, 4}}));
    EXPECT_FALSE(window->isVisible());
}

// Escape and closing the window each hide the dialog without calling Handler. The second Open
// replaces `window`.
TEST_F(CopyPasteDialog, EscapeAndTheCloseButtonReportNothing)
{
    CopyPasteView* view = Open(1, 10, 4);
    PressKey(view, Qt::Key_Escape);
    EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    Open(1, 10, 4);
    window->close();
    Pump();
    EXPECT_TRUE(calls.empty());
}

// A view that is never shown still calls Handler on Apply. With bounds 3 and 8, All Slides reports
// from 1, not from 3.
TEST_F(CopyPasteDialog, ApplyWithoutAWindowStillReports)
{
    CopyPasteView view(3, 8, 4, Handler);
    view.Apply();
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{1, 8}}));
}

} // namespace
