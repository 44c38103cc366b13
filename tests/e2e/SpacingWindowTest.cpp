// The matrix-spacing window through the built library: the user's clicks,
// keys and typing, scheduled inside the modal loop that ShowChangeMatrixSpacing
// runs, reach the host's callback live; the ways the window closes; and the
// calls that open nothing.
#include "E2E.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace zuvo::test;

namespace {

const QString Title = QStringLiteral("Change Matrix Spacing");

using Report = std::pair<int32_t, int16_t>;
std::vector<Report> reports;
bool offMainThread = false;
bool windowOpenAtEveryReport = true;

void SpacingChanged(int32_t value, VbaBool isVertical)
{
    reports.emplace_back(value, isVertical);
    offMainThread = offMainThread || QThread::currentThread() != QCoreApplication::instance()->thread();
    windowOpenAtEveryReport = windowOpenAtEveryReport && FindWindow(Title) != nullptr;
}

QLineEdit* Field(QWidget* window, const char* axis)
{
    return window->findChild<QWidget*>(QString::fromLatin1(axis) + QStringLiteral("Stepper"))
        ->findChild<QLineEdit*>(QStringLiteral("textField"));
}

QToolButton* Arrow(QWidget* window, const char* axis, const char* arrow)
{
    return window->findChild<QWidget*>(QString::fromLatin1(axis) + QStringLiteral("Stepper"))
        ->findChild<QToolButton*>(QString::fromLatin1(arrow));
}

QSlider* Slider(QWidget* window, const char* axis)
{
    return window->findChild<QSlider*>(QString::fromLatin1(axis) + QStringLiteral("Slider"));
}

void Focus(QWidget* widget)
{
    widget->setFocus(Qt::TabFocusReason);
}

// One thing the user does in the open window.
using Step = std::function<void(QWidget* window)>;

// Runs the steps one at a time, each on a later pass of whatever event loop
// runs (the window's modal loop), as a user's actions come.
void RunSteps(std::shared_ptr<std::vector<Step>> steps, std::size_t next = 0)
{
    if (next >= steps->size())
        return;
    WhenReady([] { return FindWindow(Title) != nullptr; },
              [steps, next] {
                  (*steps)[next](FindWindow(Title));
                  RunSteps(steps, next + 1);
              });
}

class SpacingWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0); }

    void SetUp() override
    {
        reports.clear();
        offMainThread = false;
        windowOpenAtEveryReport = true;
        // A window that nothing closes would hang the suite; close it and
        // let the test fail instead.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the spacing window was still open after 10 s";
            ZUVO_EXPORT_FN(closeAllWindows)();
        });
        watchdog.start(10000);
    }
    void TearDown() override
    {
        watchdog.stop();
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
        EXPECT_FALSE(offMainThread);
    }

    // Opens the window with the steps scheduled inside it; returns what the
    // export returned, after checking that it returned only once the window
    // had closed.
    int32_t Open(int32_t horizontal, int32_t vertical, std::vector<Step> steps)
    {
        auto shown = std::make_shared<QPointer<QWidget>>();
        WhenWindowShown(Title, [shown](QWidget* window) { *shown = window; });
        RunSteps(std::make_shared<std::vector<Step>>(std::move(steps)));
        const int32_t result = show(horizontal, vertical, SpacingChanged);
        EXPECT_FALSE(shown->isNull()) << "ShowChangeMatrixSpacing returned before its window was closed";
        EXPECT_EQ(FindWindow(Title), nullptr) << "the window is still open";
        return result;
    }

    decltype(&ShowChangeMatrixSpacing) show = ZUVO_EXPORT_FN(ShowChangeMatrixSpacing);
    QTimer watchdog;
};

// Escape wherever the keyboard focus is.
const Step Escape = [](QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    PressKey(focus != nullptr ? focus : window, Qt::Key_Escape);
};

TEST_F(SpacingWindow, OneStepUpAndOneStepDownAreReportedWithTheirAxes)
{
    const int32_t result =
        Open(100, 50,
             {[](QWidget* w) { Click(Arrow(w, "horizontal", "upArrow")); },
              [](QWidget* w) { Click(Arrow(w, "vertical", "downArrow")); }, Escape});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reports, (std::vector<Report>{{110, 0}, {40, -1}}));
    EXPECT_TRUE(windowOpenAtEveryReport);
}

TEST_F(SpacingWindow, OpeningAndClosingReportsNothing)
{
    EXPECT_EQ(Open(100, 50, {Escape}), 0);
    EXPECT_TRUE(reports.empty());
}

// Typed values: fractions reach the host truncated, and a value above the
// range is held at 300.
TEST_F(SpacingWindow, TypedValuesAreClampedAndTruncated)
{
    const int32_t result = Open(100, 50,
                                {[](QWidget* w) {
                                     QLineEdit* field = Field(w, "vertical");
                                     Focus(field);
                                     field->selectAll();
                                 },
                                 [](QWidget* w) { TypeText(Field(w, "vertical"), QStringLiteral("1")); },
                                 [](QWidget* w) { TypeText(Field(w, "vertical"), QStringLiteral("2")); },
                                 [](QWidget* w) { TypeText(Field(w, "vertical"), QStringLiteral(".")); },
                                 [](QWidget* w) { TypeText(Field(w, "vertical"), QStringLiteral("7")); },
                                 [](QWidget* w) {
                                     QLineEdit* field = Field(w, "horizontal");
                                     Focus(field);
                                     field->selectAll();
                                 },
                                 [](QWidget* w) { TypeText(Field(w, "horizontal"), QStringLiteral("450")); },
                                 [](QWidget* w) {
                                     EXPECT_EQ(Field(w, "horizontal")->text(), QStringLiteral("300"));
                                     EXPECT_EQ(Field(w, "vertical")->text(), QStringLiteral("12.7"));
                                     EXPECT_EQ(Slider(w, "vertical")->value(), 12);
                                 },
                                 Escape});
    EXPECT_EQ(result, 0);
    ASSERT_FALSE(reports.empty());
    // "12." reads as 12, the same value: no report for it.
    const std::vector<Report> vertical(reports.begin(), reports.begin() + 3);
    EXPECT_EQ(vertical, (std::vector<Report>{{1, -1}, {12, -1}, {12, -1}}));
    EXPECT_EQ(reports.back(), (Report{300, 0}));
    for (std::size_t i = 3; i < reports.size(); ++i)
        EXPECT_EQ(reports[i].second, 0);
}

// The up and down keys step the focused field; Return does nothing here.
TEST_F(SpacingWindow, ArrowKeysStepTheFocusedField)
{
    const int32_t result = Open(100, 50,
                                {[](QWidget* w) { Focus(Field(w, "horizontal")); },
                                 [](QWidget* w) { PressKey(Field(w, "horizontal"), Qt::Key_Up); },
                                 [](QWidget* w) { PressKey(Field(w, "horizontal"), Qt::Key_Up); },
                                 [](QWidget* w) { Focus(Field(w, "vertical")); },
                                 [](QWidget* w) { PressKey(Field(w, "vertical"), Qt::Key_Down); },
                                 [](QWidget* w) { PressKey(Field(w, "vertical"), Qt::Key_Return); },
                                 [](QWidget* w) { EXPECT_TRUE(w->isVisible()); }, Escape});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reports, (std::vector<Report>{{110, 0}, {120, 0}, {40, -1}}));
}

// The slider gives whole points; moving it within one point reports nothing
// further, and the field shows what it gives.
TEST_F(SpacingWindow, TheSliderReportsWholePoints)
{
    auto clickedAt = std::make_shared<int>(-1);
    const int32_t result =
        Open(100, 50,
             {[](QWidget* w) { Focus(Slider(w, "vertical")); },
              [](QWidget* w) { PressKey(Slider(w, "vertical"), Qt::Key_Right); },
              [](QWidget* w) { PressKey(Slider(w, "vertical"), Qt::Key_PageUp); },
              [](QWidget* w) { EXPECT_EQ(Field(w, "vertical")->text(), QStringLiteral("61")); },
              [clickedAt](QWidget* w) {
                  QSlider* slider = Slider(w, "horizontal");
                  Click(slider, QPoint(slider->width() - 2, slider->height() / 2));
                  *clickedAt = slider->value();
              },
              Escape});
    EXPECT_EQ(result, 0);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], (Report{51, -1}));
    EXPECT_EQ(reports[1], (Report{61, -1}));
    EXPECT_GT(*clickedAt, 100);
    EXPECT_EQ(reports[2], (Report{*clickedAt, 0}));
}

// Every way the window closes ends the modal run, and the export returns 0.
struct CloseCase {
    const char* name;
    Step close;
};

std::ostream& operator<<(std::ostream& out, const CloseCase& c)
{
    return out << c.name;
}

class SpacingWindowCloses : public SpacingWindow, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SpacingWindowCloses, AndTheExportReturnsZero)
{
    const int32_t result = Open(80, 30,
                                {[](QWidget* w) { Click(Arrow(w, "horizontal", "upArrow")); },
                                 GetParam().close});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reports, (std::vector<Report>{{90, 0}}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SpacingWindowCloses,
    ::testing::Values(
        CloseCase{"EscapeInAField",
                  [](QWidget* w) {
                      Focus(Field(w, "vertical"));
                      PressKey(Field(w, "vertical"), Qt::Key_Escape);
                  }},
        CloseCase{"EscapeOnASlider",
                  [](QWidget* w) {
                      Focus(Slider(w, "horizontal"));
                      PressKey(Slider(w, "horizontal"), Qt::Key_Escape);
                  }},
        // What the title bar's close button does.
        CloseCase{"CloseButton", [](QWidget* w) { w->close(); }},
        CloseCase{"CloseAllWindows", [](QWidget*) { ZUVO_EXPORT_FN(closeAllWindows)(); }}),
    [](const ::testing::TestParamInfo<CloseCase>& testInfo) { return std::string(testInfo.param.name); });

// Typed text that is not yet the value's own: the first Escape puts the
// value's text back, the second closes.
TEST_F(SpacingWindow, EscapeFirstRestoresAFieldsText)
{
    const int32_t result = Open(100, 50,
                                {[](QWidget* w) {
                                     Focus(Field(w, "horizontal"));
                                     Field(w, "horizontal")->selectAll();
                                 },
                                 [](QWidget* w) { TypeText(Field(w, "horizontal"), QStringLiteral("2")); },
                                 [](QWidget* w) { TypeText(Field(w, "horizontal"), QStringLiteral("0")); },
                                 [](QWidget* w) { TypeText(Field(w, "horizontal"), QStringLiteral(".")); },
                                 [](QWidget* w) { PressKey(Field(w, "horizontal"), Qt::Key_Escape); },
                                 [](QWidget* w) {
                                     EXPECT_TRUE(w->isVisible());
                                     EXPECT_EQ(Field(w, "horizontal")->text(), QStringLiteral("20"));
                                 },
                                 [](QWidget* w) { PressKey(Field(w, "horizontal"), Qt::Key_Escape); }});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reports, (std::vector<Report>{{2, 0}, {20, 0}}));
}

// A change made in the same moment as the close still reaches the host, before
// the export returns and never after.
TEST_F(SpacingWindow, AChangeRightBeforeClosingIsReportedBeforeReturning)
{
    const int32_t result = Open(100, 50, {[](QWidget* w) {
                                    Click(Arrow(w, "vertical", "upArrow"));
                                    w->close();
                                }});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reports, (std::vector<Report>{{60, -1}}));
    Pump(50ms);
    EXPECT_EQ(reports.size(), 1u);
}

// The window can be opened again, with new values, after it closed.
TEST_F(SpacingWindow, OpensAgainWithTheNewValues)
{
    EXPECT_EQ(Open(100, 50, {[](QWidget* w) { Click(Arrow(w, "horizontal", "downArrow")); }, Escape}), 0);
    EXPECT_EQ(Open(90, 0, {[](QWidget* w) {
                               EXPECT_EQ(Field(w, "horizontal")->text(), QStringLiteral("90"));
                               EXPECT_EQ(Field(w, "vertical")->text(), QStringLiteral("0"));
                               Click(Arrow(w, "vertical", "downArrow")); // already at the minimum
                               Click(Arrow(w, "vertical", "upArrow"));
                           },
                           Escape}),
              0);
    EXPECT_EQ(reports, (std::vector<Report>{{90, 0}, {10, -1}}));
}

TEST_F(SpacingWindow, ANullCallbackOpensNothing)
{
    auto opened = std::make_shared<bool>(false);
    WhenWindowShown(Title, [opened](QWidget* window) {
        *opened = true;
        window->close();
    }, 200ms);
    EXPECT_EQ(show(100, 50, nullptr), -1);
    Pump(250ms);
    EXPECT_FALSE(*opened);
}

} // namespace
