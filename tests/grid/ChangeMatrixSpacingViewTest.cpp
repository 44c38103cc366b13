// The matrix-spacing window's look and how its field and slider work on one
// spacing, shown offscreen as a tool window.
#include "grid/ui/ChangeMatrixSpacingView.h"
#include "widgets/StepperWithTextFieldView.h"
#include "TestSupport.h"
#include "platform/View.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;
using Axis = ChangeMatrixSpacingModel::Axis;

namespace {

using Report = std::pair<int32_t, int16_t>;
// Collects every report delivered through Record as a pair of spacing and axis flag; the
// expectations below show horizontal reports carrying 0 and vertical ones -1. It lives at file
// scope, so it outlasts each test, which is why Show clears it.
std::vector<Report> reports;

// The callback handed to each model in Show; it only appends, so the order of reports in the
// vector is the order of delivery.
void Record(int32_t value, VbaBool isVertical)
{
    reports.emplace_back(value, isVertical);
}

class SpacingView : public ::testing::Test {
protected:
    // Closing every window and then pumping lets the close events land before the next test, so no
    // window or queued report carries over.
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    // Builds a model with the given spacings and Record, shows a view of it in the tool-window
    // style, and waits until the window is active.
    ChangeMatrixSpacingView* Show(double horizontal, double vertical)
    {
        model = std::make_shared<ChangeMatrixSpacingModel>(horizontal, vertical, Record);
        auto* view = new ChangeMatrixSpacingView(model);
        window = View::ShowWindow(view, ChangeMatrixSpacingView::WindowStyle);
        EXPECT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
        // The short pump lets opening events settle before the clear, so each test sees only
        // reports caused by its own actions.
        Pump(10ms);
        reports.clear();
        return view;
    }

    // Waits until the reports queued so far have reached the callback.
    std::vector<Report> Reported()
    {
        // The wait sits inside EXPECT_TRUE, so a timeout fails the test but still returns whatever
        // reports did arrive.
        EXPECT_TRUE(PumpUntil([&] { return model->pendingReports() == 0; }));
        return reports;
    }

    // Set by Show; stays null in tests that build the view without it, and those never call
    // Reported.
    std::shared_ptr<ChangeMatrixSpacingModel> model;
    WindowRef window;
};

TEST_F(SpacingView, LooksAsDesigned)
{
    ChangeMatrixSpacingView* view = Show(100, 50);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Change Matrix Spacing"));
    // 400 by 70 inside a padding of 20.
    EXPECT_EQ(view->size(), QSize(440, 110));
    // The window matches the view exactly, so the window adds no margin around the content.
    EXPECT_EQ(window->size(), QSize(440, 110));
    // Only the title and close button are present; minimize and maximize are absent.
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    // The 20-point padding places the 400 by 70 content at (20, 20); its right() is 419 and its
    // bottom() is 89.
    const QRect content(20, 20, 400, 70);
    // Starts at the content's top and moves down after each row, which checks that the vertical
    // row lies below the horizontal one.
    int previousBottom = content.top();
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        // The label is found by object name, for example "horizontalLabel".
        const QString name = axis == Axis::Horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical");
        auto* label = view->findChild<QLabel*>(name + QStringLiteral("Label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(),
                  axis == Axis::Horizontal ? QStringLiteral("Horizontal:") : QStringLiteral("Vertical:"));
        EXPECT_EQ(label->width(), 70);

        StepperWithTextFieldView* stepper = view->stepper(axis);
        QSlider* slider = view->slider(axis);
        // Field and slider share the 0 to 300 range; only the field has a step, 10.
        EXPECT_EQ(stepper->minimum(), 0);
        EXPECT_EQ(stepper->maximum(), 300);
        EXPECT_EQ(stepper->step(), 10);
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 300);
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);

        // Label, field, a gap of at least 20, slider, left to right, inside
        // the padding; the horizontal row above the vertical one.
        const QRect labelBox = label->geometry();
        const QRect stepperBox = stepper->geometry();
        const QRect sliderBox = slider->geometry();
        EXPECT_EQ(labelBox.left(), content.left());
        EXPECT_LT(labelBox.right(), stepperBox.left());
        // QRect::right() is left + width - 1, so the extra 1 makes this the count of empty pixels
        // between field and slider.
        EXPECT_GE(sliderBox.left() - stepperBox.right() - 1, 20);
        EXPECT_EQ(sliderBox.right(), content.right());
        EXPECT_GT(sliderBox.width(), 60);
        EXPECT_GE(stepperBox.top(), previousBottom);
        EXPECT_LE(stepperBox.bottom(), content.bottom());
        // The next row's field must start at or below this bottom.
        previousBottom = stepperBox.bottom();
    }
    EXPECT_EQ(view->stepper(Axis::Horizontal)->textField()->text(), QStringLiteral("100"));
    EXPECT_EQ(view->stepper(Axis::Vertical)->textField()->text(), QStringLiteral("50"));
    EXPECT_EQ(view->slider(Axis::Horizontal)->value(), 100);
    EXPECT_EQ(view->slider(Axis::Vertical)->value(), 50);
    // Opening the window reports nothing.
    EXPECT_TRUE(Reported().empty());
}

TEST_F(SpacingView, TheSliderFollowsTheField)
{
    ChangeMatrixSpacingView* view = Show(100, 50);
    // One step up takes 100 to 110; the slider follows, and this is the {110, 0} report.
    Click(view->stepper(Axis::Horizontal)->upArrow());
    EXPECT_EQ(view->slider(Axis::Horizontal)->value(), 110);
    QLineEdit* field = view->stepper(Axis::Vertical)->textField();
    field->setFocus(Qt::MouseFocusReason);
    // Selecting all makes the typed text replace the "50" already there.
    field->selectAll();
    TypeText(field, QStringLiteral("12.7"));
    EXPECT_EQ(model->verticalSpacing(), 12.7);
    // The model keeps 12.7, but the slider's integer value is 12, not 13: the fraction is dropped,
    // not rounded.
    EXPECT_EQ(view->slider(Axis::Vertical)->value(), 12);
    // Each key made a change, and each report reads the spacing as it is.
    EXPECT_EQ(Reported(), (std::vector<Report>{{110, 0}, {12, -1}, {12, -1}, {12, -1}}));
}

TEST_F(SpacingView, TheFieldFollowsTheSlider)
{
    ChangeMatrixSpacingView* view = Show(100, 50);
    QSlider* slider = view->slider(Axis::Vertical);
    slider->setFocus(Qt::TabFocusReason);
    // The Right arrow moves the slider by 1, from 50 to 51.
    PressKey(slider, Qt::Key_Right);
    // Waiting here delivers the first report before the next key, so each key's report can be told
    // apart.
    EXPECT_EQ(Reported(), (std::vector<Report>{{51, -1}}));
    // Page Up moves by 10, from 51 to 61, and the field shows the new value as text.
    PressKey(slider, Qt::Key_PageUp);
    EXPECT_EQ(view->stepper(Axis::Vertical)->textField()->text(), QStringLiteral("61"));
    EXPECT_EQ(model->verticalSpacing(), 61);
    EXPECT_EQ(Reported(), (std::vector<Report>{{51, -1}, {61, -1}}));
    // A value set from code, not from a key, still updates the field and sends a report.
    slider->setValue(300);
    EXPECT_EQ(view->stepper(Axis::Vertical)->textField()->text(), QStringLiteral("300"));
    // The list is never cleared between checks, so each expectation includes the reports before
    // it.
    EXPECT_EQ(Reported(), (std::vector<Report>{{51, -1}, {61, -1}, {300, -1}}));
}

// The host's spacings are shown as they are; the slider shows the nearest
// end of its range, and nothing is reported until the user changes one.
TEST_F(SpacingView, OpeningValuesOutsideTheRangeAreShownAndKept)
{
    // Both opening values lie outside the 0 to 300 range.
    ChangeMatrixSpacingView* view = Show(500, -20);
    EXPECT_EQ(view->stepper(Axis::Horizontal)->textField()->text(), QStringLiteral("500"));
    EXPECT_EQ(view->stepper(Axis::Vertical)->textField()->text(), QStringLiteral("-20"));
    // The sliders clamp to the ends of their range, 300 and 0.
    EXPECT_EQ(view->slider(Axis::Horizontal)->value(), 300);
    EXPECT_EQ(view->slider(Axis::Vertical)->value(), 0);
    // This extra time would let a deferred correction show up in the model or in the reports
    // before they are checked.
    Pump(20ms);
    EXPECT_EQ(model->horizontalSpacing(), 500);
    EXPECT_EQ(model->verticalSpacing(), -20);
    EXPECT_TRUE(Reported().empty());

    // A step brings a spacing into the range.
    Click(view->stepper(Axis::Horizontal)->downArrow());
    Click(view->stepper(Axis::Vertical)->upArrow());
    // The steps land at the ends of the range, not at 490 and -10, which is what 500 - 10 and -20
    // + 10 would give.
    EXPECT_EQ(Reported(), (std::vector<Report>{{300, 0}, {0, -1}}));
}

TEST_F(SpacingView, TheDefaultViewWorksOnTheDefaultModel)
{
    // Built without a model, the view makes its own model with spacings of 100 and PrintSpacing as
    // its callback. Only the window is stored, so TearDown can close it.
    auto* view = new ChangeMatrixSpacingView;
    window = View::ShowWindow(view, ChangeMatrixSpacingView::WindowStyle);
    EXPECT_EQ(view->model().horizontalSpacing(), 100);
    EXPECT_EQ(view->model().callBackFunction(), &ChangeMatrixSpacingModel::PrintSpacing);
    EXPECT_EQ(view->stepper(Axis::Vertical)->textField()->text(), QStringLiteral("100"));
}

struct CloseCase {
    // Also serves as the test's name suffix, through the name generator below.
    const char* name;
    // Where the Escape goes: a field, a slider, or the window itself.
    enum Target { Field, Slider, Window } target;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const CloseCase& c)
{
    return out << c.name;
}

class SpacingViewEscape : public SpacingView, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SpacingViewEscape, ClosesTheWindow)
{
    ChangeMatrixSpacingView* view = Show(100, 50);
    // The window itself is the default target; the other two cases replace it.
    QWidget* target = window.data();
    if (GetParam().target == CloseCase::Field)
        target = view->stepper(Axis::Vertical)->textField();
    else if (GetParam().target == CloseCase::Slider)
        target = view->slider(Axis::Horizontal);
    target->setFocus(Qt::TabFocusReason);
    // For the window case the focus may land on a child, so that case accepts the window without
    // checking focus.
    ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == target || target == window.data(); }));
    PressKey(target, Qt::Key_Escape);
    // Escape closes the window from any of the three targets.
    EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    // Closing does not report the unchanged spacings.
    EXPECT_TRUE(Reported().empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, SpacingViewEscape,
                         ::testing::Values(CloseCase{"InAField", CloseCase::Field},
                                           CloseCase{"OnASlider", CloseCase::Slider},
                                           CloseCase{"OnTheWindow", CloseCase::Window}),
                         [](const ::testing::TestParamInfo<CloseCase>& testInfo) { return testInfo.param.name; });

} // namespace
