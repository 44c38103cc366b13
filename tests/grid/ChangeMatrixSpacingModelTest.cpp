// The matrix-spacing model without a window: its values and range, and what
// each change hands to the host's callback, when and in which order.
#include "grid/ChangeMatrixSpacingModel.h"
#include "TestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;
using Axis = ChangeMatrixSpacingModel::Axis;

namespace {

using Report = std::pair<int32_t, int16_t>;
// Every callback call is recorded as value and flag. duringCallback, when set, runs inside the
// callback after the record is made.
std::vector<Report> reports;
std::function<void()> duringCallback;

// Has the callback's signature. The VbaBool is stored as int16, so the flags compare as 0 and -1.
void Record(int32_t value, VbaBool isVertical)
{
    reports.emplace_back(value, isVertical);
    if (duringCallback)
        duringCallback();
}

class SpacingModel : public ::testing::Test {
protected:
    // Pumping first lets any report still queued from an earlier test run before the globals are
    // cleared.
    void SetUp() override
    {
        Pump();
        reports.clear();
        duringCallback = nullptr;
    }
    // Clearing the hook keeps a later test from running an event loop inside its callback.
    void TearDown() override { duringCallback = nullptr; }
};

TEST_F(SpacingModel, TheDefaultModelCoversZeroToThreeHundredInStepsOfTen)
{
    const ChangeMatrixSpacingModel model;
    EXPECT_EQ(model.minValue, 0);
    EXPECT_EQ(model.maxValue, 300);
    EXPECT_EQ(model.step, 10);
    EXPECT_EQ(model.horizontalSpacing(), 100);
    EXPECT_EQ(model.verticalSpacing(), 100);
    // The default callback prints each change to stdout, as TheDefaultModelPrintsEachChange
    // checks.
    EXPECT_EQ(model.callBackFunction(), &ChangeMatrixSpacingModel::PrintSpacing);
    EXPECT_EQ(model.pendingReports(), 0u);
}

TEST_F(SpacingModel, TheHostsValuesAreKeptAsGivenAndReportNothing)
{
    // The values -20 and 450 lie outside 0 to 300 and are kept unclamped. Construction queues no
    // report, even after 20 ms of events.
    ChangeMatrixSpacingModel model(-20, 450, Record);
    EXPECT_EQ(model.horizontalSpacing(), -20);
    EXPECT_EQ(model.verticalSpacing(), 450);
    EXPECT_EQ(model.horizontalSpacingSlider(), -20);
    EXPECT_EQ(model.callBackFunction(), &Record);
    Pump(20ms);
    EXPECT_TRUE(reports.empty());
}

// One change made to a model opened at 100 horizontally and 50 vertically.
struct Change {
    // Field goes through setSpacing(axis, value); Slider goes through the setter for that axis's
    // slider.
    enum Kind { Field, Slider } kind;
    Axis axis;
    double value;
};

struct ReportCase {
    std::string name;
    std::vector<Change> changes;
    // Whether the event loop runs after each change, as it does between two
    // user actions, or only after the last one.
    bool pumpBetween;
    std::vector<Report> expected;
    double horizontal;
    double vertical;
};

// Lets gtest print a case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ReportCase& c)
{
    return out << c.name;
}

class SpacingReports : public SpacingModel, public ::testing::WithParamInterface<ReportCase> {};

// Before any pumping, the report list must still be empty, since reports are queued rather than
// sent during the change. With pumpBetween, earlier reports already exist, so the check is
// skipped. The final 10 ms pump catches any extra report.
TEST_P(SpacingReports, EachChangeReachesTheCallbackOnALaterPass)
{
    const ReportCase& c = GetParam();
    ChangeMatrixSpacingModel model(100, 50, Record);
    for (const Change& change : c.changes) {
        if (change.kind == Change::Field)
            model.setSpacing(change.axis, change.value);
        else if (change.axis == Axis::Horizontal)
            model.setHorizontalSpacingSlider(change.value);
        else
            model.setVerticalSpacingSlider(change.value);
        // Never inside the change itself.
        EXPECT_TRUE(reports.empty() || c.pumpBetween);
        if (c.pumpBetween) {
            ASSERT_TRUE(PumpUntil([&] { return model.pendingReports() == 0; }));
        }
    }
    ASSERT_TRUE(PumpUntil([&] { return model.pendingReports() == 0; }));
    Pump(10ms);
    EXPECT_EQ(reports, c.expected);
    EXPECT_EQ(model.horizontalSpacing(), c.horizontal);
    EXPECT_EQ(model.verticalSpacing(), c.vertical);
}

constexpr Change::Kind F = Change::Field;
constexpr Change::Kind S = Change::Slider;
constexpr Axis H = Axis::Horizontal;
constexpr Axis V = Axis::Vertical;

// A field keeps 12.7 but reports 12, while a slider stores whole points: 55.9 stores and reports
// 55. Sliding to 70.2 reports 70, and then 70.8 and 70 are no change. A slider at 100.6 rounds
// down to the 100 already held. In the burst, the three vertical reports all read 12.7 and report
// 12.
INSTANTIATE_TEST_SUITE_P(
    Changes, SpacingReports,
    ::testing::Values(
        ReportCase{"HorizontalUpOneStep", {{F, H, 110}}, true, {{110, 0}}, 110, 50},
        ReportCase{"VerticalDownOneStep", {{F, V, 40}}, true, {{40, -1}}, 100, 40},
        ReportCase{"TypedFractionIsTruncated", {{F, V, 12.7}}, true, {{12, -1}}, 100, 12.7},
        ReportCase{"SameValueAgainIsNoChange", {{F, H, 100}, {F, V, 50}}, true, {}, 100, 50},
        ReportCase{"SliderKeepsWholePoints", {{S, H, 55.9}}, true, {{55, 0}}, 55, 50},
        ReportCase{"SliderWithinTheSameWholePoint",
                   {{S, V, 70.2}, {S, V, 70.8}, {S, V, 70}}, true, {{70, -1}}, 100, 70},
        ReportCase{"SliderOnTheValueItHasIsNoChange", {{S, H, 100.6}}, true, {}, 100, 50},
        ReportCase{"AxesInTheOrderOfTheChanges",
                   {{F, H, 10}, {F, V, 20}, {S, H, 30}}, true, {{10, 0}, {20, -1}, {30, 0}}, 30, 20},
        // Reports read the spacing when they run: a burst that no pass of
        // the event loop separates reports the last value each time.
        ReportCase{"BurstCarriesTheLatestValue",
                   {{F, V, 1}, {F, V, 12}, {F, V, 12.7}, {F, H, 0}}, false,
                   {{12, -1}, {12, -1}, {12, -1}, {0, 0}}, 0, 12.7},
        ReportCase{"BackToTheOpeningValueIsAChange", {{F, H, 110}, {F, H, 100}}, true, {{110, 0}, {100, 0}}, 100,
                   50}),
    [](const ::testing::TestParamInfo<ReportCase>& testInfo) { return testInfo.param.name; });

// deliverPendingReports sends both queued reports at once and in order, leaving nothing pending.
TEST_F(SpacingModel, PendingReportsAreDeliveredOnceInOrderWhenAsked)
{
    ChangeMatrixSpacingModel model(100, 50, Record);
    model.setHorizontalSpacing(110);
    model.setVerticalSpacing(60);
    EXPECT_EQ(model.pendingReports(), 2u);
    model.deliverPendingReports();
    EXPECT_EQ(reports, (std::vector<Report>{{110, 0}, {60, -1}}));
    EXPECT_EQ(model.pendingReports(), 0u);
    // The passes queued for them find nothing left to do.
    Pump(20ms);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(SpacingModel, ACallbackThatRunsTheEventLoopKeepsTheOrder)
{
    ChangeMatrixSpacingModel model(100, 50, Record);
    // Macro code may let the program handle its events while it works.
    duringCallback = [] { QCoreApplication::processEvents(); };
    model.setHorizontalSpacing(10);
    model.setVerticalSpacing(20);
    model.setHorizontalSpacing(30);
    ASSERT_TRUE(PumpUntil([&] { return reports.size() == 3; }));
    Pump(20ms);
    EXPECT_EQ(reports, (std::vector<Report>{{30, 0}, {20, -1}, {30, 0}}));
}

TEST_F(SpacingModel, ReportsOfAModelThatIsGoneReachNobody)
{
    // The model is destroyed while a report is queued; the queued pass must not reach Record.
    auto model = std::make_unique<ChangeMatrixSpacingModel>(100, 50, Record);
    model->setHorizontalSpacing(120);
    model.reset();
    Pump(20ms);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SpacingModel, WithoutACallbackChangesAreKeptAndReportNowhere)
{
    // With a null callback the values are still stored, and neither the event loop nor
    // deliverPendingReports reports anything.
    ChangeMatrixSpacingModel model(100, 50, nullptr);
    model.setVerticalSpacing(80);
    ASSERT_TRUE(PumpUntil([&] { return model.pendingReports() == 0; }));
    model.setVerticalSpacing(90);
    model.deliverPendingReports();
    EXPECT_EQ(model.verticalSpacing(), 90);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SpacingModel, TheDefaultModelPrintsEachChange)
{
    ChangeMatrixSpacingModel model;
    ::testing::internal::CaptureStdout();
    model.setHorizontalSpacing(40);
    // 250.5 prints as 250, truncated like any report, followed by the vertical flag -1.
    model.setVerticalSpacing(250.5);
    const bool delivered = PumpUntil([&] { return model.pendingReports() == 0; });
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(printed, "40 -- 0\n250 -- -1\n");

    ::testing::internal::CaptureStdout();
    // Calling PrintSpacing directly prints at once, with no queue involved.
    ChangeMatrixSpacingModel::PrintSpacing(100, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "100 -- 0\n");
}

struct Truncation {
    double spacing;
    int32_t reported;
};

class ReportedValue : public ::testing::TestWithParam<Truncation> {};

TEST_P(ReportedValue, TruncatesTowardZeroWithinThe32BitRange)
{
    // The value truncates toward zero, so -0.5 gives 0. Values beyond the int32 range, and
    // infinity, clamp to its limits, and NaN gives 0.
    EXPECT_EQ(ChangeMatrixSpacingModel::ReportedValue(GetParam().spacing), GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReportedValue,
    ::testing::Values(Truncation{0, 0}, Truncation{12.7, 12}, Truncation{299.999, 299}, Truncation{300, 300},
                      Truncation{-0.5, 0}, Truncation{-12.7, -12}, Truncation{2147483647.0, 2147483647},
                      Truncation{-2147483648.0, std::numeric_limits<int32_t>::min()},
                      Truncation{1e12, std::numeric_limits<int32_t>::max()},
                      Truncation{-1e12, std::numeric_limits<int32_t>::min()},
                      Truncation{std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
                      Truncation{std::nan(""), 0}));

TEST(ReportedFlag, HorizontalIsFalseAndVerticalIsTrue)
{
    // Follows the VbaBool convention: false is 0 and true is -1.
    EXPECT_EQ(ChangeMatrixSpacingModel::ReportedFlag(Axis::Horizontal), 0);
    EXPECT_EQ(ChangeMatrixSpacingModel::ReportedFlag(Axis::Vertical), -1);
}

} // namespace
