// The transparency window shown offscreen, driven by clicks, drags and keys:
// what each kind of edit sends, and what the controls show afterwards.
#include "shapetools/ui/TransparencyView.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/SegmentedPicker.h"
#include "widgets/StepperWithTextFieldView.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

using Report = std::pair<double, int32_t>;
// Each report is the value and the percentage flag the view's model sent.
std::vector<Report> reports;
void Record(double value, int32_t isPercentage)
{
    reports.emplace_back(value, isPercentage);
}

class TransparencyWindow : public ::testing::Test {
protected:
    void SetUp() override { reports.clear(); }
    // Closing every window and pumping keeps one test's window and queued reports from reaching
    // the next.
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    TransparencyView* Open(double t)
    {
        // The view is shown through View::ShowWindow with the view's own window style. Each test
        // waits for the window to become active before driving it.
        view = new TransparencyView(t, Record);
        window = View::ShowWindow(view, TransparencyView::WindowStyle);
        EXPECT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
        return view;
    }
    std::vector<Report> Reported()
    {
        // This waits for the model's queue to drain before reading, because reports arrive through
        // the event loop.
        EXPECT_TRUE(PumpUntil([&] { return view->model().pendingReports() == 0; }));
        return reports;
    }
    QString Field() const { return view->stepper()->textField()->text(); }
    // The middle of the slider's handle, and the point a drag must reach
    // for a position.
    QPoint Handle() const
    {
        // initFrom fills only the widget's general state, so the orientation, range, position and
        // handle sub-control are set here before asking the style for the handle's rectangle.
        QStyleOptionSlider option;
        option.initFrom(view->slider());
        option.orientation = Qt::Horizontal;
        option.minimum = view->slider()->minimum();
        option.maximum = view->slider()->maximum();
        option.sliderPosition = view->slider()->sliderPosition();
        option.sliderValue = view->slider()->value();
        option.subControls = QStyle::SC_SliderHandle;
        return view->slider()->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, view->slider()).center();
    }
    void Type(const QString& text)
    {
        QLineEdit* field = view->stepper()->textField();
        // The field gets the focus and is fully selected, so the typed text replaces what was
        // there instead of being appended to it.
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(PumpUntil([&] { return field->hasFocus(); }));
        field->selectAll();
        TypeText(field, text);
    }

    TransparencyView* view = nullptr;
    WindowRef window;
};

TEST_F(TransparencyWindow, OpensInValueModeOnTheHostsTransparency)
{
    Open(0.3);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Transparency"));
    EXPECT_EQ(view->picker()->currentText(), QStringLiteral("Change Value"));
    EXPECT_EQ(Field(), QStringLiteral("70"));
    // The slider works in hundredths of a percent. A fraction of 0.3 shows as 70 in the field and
    // as 7000 on a range of 0 to 10000.
    EXPECT_EQ(view->slider()->minimum(), 0);
    EXPECT_EQ(view->slider()->maximum(), 10000);
    EXPECT_EQ(view->slider()->value(), 7000);
    Pump(10ms);
    EXPECT_TRUE(reports.empty());
}

// The two rows are taller than what 20-point margins leave of the 70-point
// window: they reach into the margins rather than cut their texts, in both
// modes.
TEST_F(TransparencyWindow, EveryTextReadsInFullInTheFixedWindow)
{
    // button(1) is the percentage mode. The check runs in both modes because the rows' layout
    // differs between them.
    Open(0.3);
    EXPECT_EQ(view->size(), QSize(400, 70));
    EXPECT_EQ(CutTexts(window.data()), QStringList());
    Click(view->picker()->button(1));
    Pump();
    EXPECT_EQ(CutTexts(window.data()), QStringList());
    // Each control must be at least as tall as its minimum size hint, so its text is not cut.
    for (QWidget* control : {static_cast<QWidget*>(view->picker()), static_cast<QWidget*>(view->stepper())})
        EXPECT_GE(control->height(), control->minimumSizeHint().height());
}

TEST_F(TransparencyWindow, ADragInPercentageModeSendsOnceWhenLetGoAndMovesTheRange)
{
    Open(0.5);
    Click(view->picker()->button(1));
    // At 0.5, percentage mode starts the field at 0, with a slider range of -50 to 50 percent,
    // held as -5000 to 5000.
    EXPECT_EQ(Field(), QStringLiteral("0"));
    EXPECT_EQ(view->slider()->minimum(), -5000);
    EXPECT_EQ(view->slider()->maximum(), 5000);
    EXPECT_TRUE(reports.empty()) << "choosing a mode sends nothing";

    QSlider* slider = view->slider();
    const QPoint from = Handle();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(slider, from + QPoint(20, 0));
    QTest::mouseMove(slider, from + QPoint(40, 0));
    Pump();
    EXPECT_TRUE(reports.empty()) << "nothing while the slider moves";
    // The pixel-to-value mapping depends on the style, so the test reads the change from the model
    // instead of computing it.
    const double dragged = view->model().pendingChange();
    EXPECT_GT(dragged, 0);
    EXPECT_EQ(Field().toDouble(), dragged) << "the stepper follows the drag";
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
    EXPECT_EQ(Reported(), std::vector<Report>({{dragged, 1}}));
    // After the release the value is 50 plus the change, and the field and slider return to 0. For
    // example, a change of 10 gives 60, and the range becomes -6000 to 4000.
    EXPECT_EQ(view->model().value(), 50 + dragged);
    EXPECT_EQ(Field(), QStringLiteral("0"));
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(slider->minimum(), -std::lround((50 + dragged) * 100));
    EXPECT_EQ(slider->maximum(), std::lround((50 - dragged) * 100));
}

TEST_F(TransparencyWindow, LettingGoOfTheSliderUnmovedStillSends)
{
    Open(0.25);
    Click(view->picker()->button(1));
    // What a press and a release on the handle do, with no move between.
    view->slider()->setSliderDown(true);
    Pump();
    EXPECT_TRUE(reports.empty());
    view->slider()->setSliderDown(false);
    EXPECT_EQ(Reported(), std::vector<Report>({{0, 1}}));
}

TEST_F(TransparencyWindow, ATypedValueSendsItsFractionOnceWhenTheEditEnds)
{
    Open(0.5);
    Type(QStringLiteral("70"));
    Pump();
    EXPECT_TRUE(reports.empty()) << "nothing while typing";
    // Return ends the edit: 70 is sent as 0.3, and the slider moves to 7000.
    PressKey(view->stepper()->textField(), Qt::Key_Return);
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_NEAR(reports[0].first, 0.3, 1e-12);
    EXPECT_EQ(reports[0].second, 0);
    EXPECT_EQ(view->slider()->value(), 7000) << "the slider follows the stepper";
    // A second end of the same edit (the field losing the focus) sends nothing.
    view->slider()->setFocus();
    Pump(10ms);
    EXPECT_EQ(Reported().size(), 1u);
}

TEST_F(TransparencyWindow, ATypedNegativeChangeIsSentAndTheValueMoves)
{
    Open(0.3);
    Click(view->picker()->button(1));
    // At 0.3 the value is 70, so -20 is allowed and brings the value to 50. The field then returns
    // to 0.
    Type(QStringLiteral("-20"));
    EXPECT_EQ(Field(), QStringLiteral("-20"));
    PressKey(view->stepper()->textField(), Qt::Key_Return);
    EXPECT_EQ(Reported(), std::vector<Report>({{-20, 1}}));
    EXPECT_EQ(view->model().value(), 50);
    EXPECT_EQ(Field(), QStringLiteral("0"));
    // The next change is relative to the new value: at most 50 down.
    Type(QStringLiteral("-60"));
    EXPECT_EQ(Field(), QStringLiteral("-50"));
    PressKey(view->stepper()->textField(), Qt::Key_Return);
    EXPECT_EQ(Reported(), (std::vector<Report>{{-20, 1}, {-50, 1}}));
    EXPECT_EQ(view->model().value(), 0);
    // Back in value mode the value shows what the change made of it.
    Click(view->picker()->button(0));
    EXPECT_EQ(Field(), QStringLiteral("0"));
}

TEST_F(TransparencyWindow, AKeyOnTheSliderIsAWholeEdit)
{
    Open(0.5);
    view->slider()->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return view->slider()->hasFocus(); }));
    // One arrow key is a whole edit. It moves 50 to 50.1, sent at once as the fraction 0.499.
    PressKey(view->slider(), Qt::Key_Right);
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_NEAR(reports[0].first, 0.499, 1e-9);
    EXPECT_EQ(Field(), QStringLiteral("50.1"));
}

TEST_F(TransparencyWindow, AValueAboveTheTopIsTakenAsTheTop)
{
    Open(0.5);
    // The field limits 150 to 100, which is sent as the fraction 0.
    Type(QStringLiteral("150"));
    EXPECT_EQ(Field(), QStringLiteral("100"));
    PressKey(view->stepper()->textField(), Qt::Key_Return);
    EXPECT_EQ(Reported(), std::vector<Report>({{0, 0}}));
}

TEST_F(TransparencyWindow, EscapeClosesWithoutSending)
{
    Open(0.5);
    view->slider()->setFocus();
    // Escape closes the window, and pumping afterwards shows that no report was queued.
    PressKey(view->slider(), Qt::Key_Escape);
    EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    Pump(10ms);
    EXPECT_TRUE(reports.empty());
}

} // namespace
