// The transparency window's rules: the value and the change it starts from,
// when an edit reports and what, read when the queued report runs.
#include "shapetools/TransparencyModel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zuvo;
using namespace zuvo::test;
using Mode = TransparencyModel::Mode;

namespace {

using Report = std::pair<double, int32_t>;
// Each report is the value and the percentage flag the model passed to its callback.
std::vector<Report> reports;
void Record(double value, int32_t isPercentage)
{
    reports.emplace_back(value, isPercentage);
}

class Transparency : public ::testing::Test {
protected:
    void SetUp() override { reports.clear(); }
    // The model is kept in the fixture so Reported() can wait on its queue. Calling Make again
    // replaces the previous model.
    std::shared_ptr<TransparencyModel> Make(double t) { return model = std::make_shared<TransparencyModel>(t, Record); }
    std::vector<Report> Reported()
    {
        // Reports are queued, so this waits until none are pending and then returns everything
        // recorded so far.
        EXPECT_TRUE(PumpUntil([&] { return model->pendingReports() == 0; }));
        return reports;
    }
    std::shared_ptr<TransparencyModel> model;
};

// A starting fraction with the expected value and range. The value is (1 - t) × 100, and the
// change may go from -value to 100 - value. For example, t = 0.3 gives 70 and a range of -70 to
// 30.
struct Start {
    double t;
    double value;
    double minP;
    double maxP;
};
class TransparencyStart : public ::testing::TestWithParam<Start> {};

TEST_P(TransparencyStart, TheValueAndTheRangeOfTheChange)
{
    TransparencyModel m(GetParam().t, Record);
    EXPECT_NEAR(m.value(), GetParam().value, 1e-9);
    EXPECT_NEAR(m.minPercentage(), GetParam().minP, 1e-9);
    EXPECT_NEAR(m.maxPercentage(), GetParam().maxP, 1e-9);
    EXPECT_EQ(m.pendingChange(), 0);
    EXPECT_EQ(m.mode(), Mode::Value);
}

// NaN and infinity are both treated as 0, giving a value of 100 and a range of -100 to 0.
INSTANTIATE_TEST_SUITE_P(Fractions, TransparencyStart,
                         ::testing::Values(Start{0, 100, -100, 0}, Start{0.3, 70, -70, 30}, Start{1, 0, 0, 100},
                                           // Not a number: as 0, the range still in order.
                                           Start{std::numeric_limits<double>::quiet_NaN(), 100, -100, 0},
                                           Start{std::numeric_limits<double>::infinity(), 100, -100, 0}));

TEST_F(Transparency, ADragInPercentageModeSendsTheChangeAndMovesTheRange)
{
    Make(0.5);
    model->setMode(Mode::Percentage);
    // Nothing is reported while the slider edit is open. Ending it applies the change: 50 + 20 =
    // 70, the range becomes -70 to 30, the report is (20, 1) and the pending change returns to 0.
    model->sliderEditingChanged(true);
    model->setShown(20);
    EXPECT_TRUE(reports.empty());
    model->sliderEditingChanged(false);
    EXPECT_EQ(model->value(), 70);
    EXPECT_EQ(model->minPercentage(), -70);
    EXPECT_EQ(model->maxPercentage(), 30);
    EXPECT_EQ(Reported(), std::vector<Report>({{20, 1}}));
    EXPECT_EQ(model->pendingChange(), 0);
}

TEST_F(Transparency, ValueModeSendsTheFraction)
{
    Make(0.5);
    // In value mode a shown value of 70 is sent as the fraction 1 - 70/100 = 0.3, with flag 0.
    model->setShown(70);
    model->sliderEditingChanged(false);
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_NEAR(reports[0].first, 0.3, 1e-12);
    EXPECT_EQ(reports[0].second, 0);
}

TEST_F(Transparency, ADoubledEditEndSendsOnce)
{
    Make(0.5);
    model->stepperEditingChanged(true);
    model->setShown(40);
    model->stepperEditingChanged(false);
    // A second end without a new begin sends nothing. A fresh begin allows exactly one more
    // report.
    model->stepperEditingChanged(false);
    EXPECT_EQ(Reported().size(), 1u);
    // A new edit may send again.
    model->stepperEditingChanged(true);
    model->stepperEditingChanged(false);
    EXPECT_EQ(Reported().size(), 2u);
}

TEST_F(Transparency, ReleasingTheSliderUnmovedStillSends)
{
    Make(0.25);
    model->setMode(Mode::Percentage);
    model->sliderEditingChanged(true);
    // Releasing the slider with no move still sends, as a change of 0 with flag 1.
    model->sliderEditingChanged(false);
    EXPECT_EQ(Reported(), std::vector<Report>({{0, 1}}));
}

TEST_F(Transparency, AStepperEditOutOfRangeSendsNothingButCountsAsApplied)
{
    Make(0.5);
    model->setMode(Mode::Percentage);
    model->stepperEditingChanged(true);
    // 50 - 60 = -10 is out of range, so nothing is sent and the value stays 50. That end still
    // closes the edit, so the later end with 101 sends nothing either.
    model->setShown(-60); // 50 - 60 < 0
    model->stepperEditingChanged(false);
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(model->value(), 50);
    model->setShown(51); // 101: not below 101
    model->stepperEditingChanged(false);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(Transparency, ATypedNegativeChangeIsSent)
{
    Make(0.3);
    model->setMode(Mode::Percentage);
    model->stepperEditingChanged(true);
    // The starting fraction 0.3 gives 70, and 70 - 20 = 50, which is in range, so the negative
    // change is sent as it stands.
    model->setShown(-20);
    model->stepperEditingChanged(false);
    EXPECT_EQ(model->value(), 50);
    EXPECT_EQ(Reported(), std::vector<Report>({{-20, 1}}));
}

TEST_F(Transparency, TheSliderClampsTheSumSoTheFractionStaysInRange)
{
    Make(0.5);
    model->setMode(Mode::Percentage);
    // The sum 130 is clamped to 100. The mode is switched back before the edit ends, so the report
    // is the fraction 0 with flag 0.
    model->setShown(80); // 50 + 80, past the top
    model->setMode(Mode::Value);
    model->sliderEditingChanged(false);
    EXPECT_EQ(model->value(), 100);
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_EQ(reports[0], Report(0, 0));
    // A stepper sum of 100.5 is in range and is clamped too.
    Make(0.5);
    model->setMode(Mode::Percentage);
    model->stepperEditingChanged(true);
    model->setShown(50.5);
    model->setMode(Mode::Value);
    model->stepperEditingChanged(false);
    EXPECT_EQ(model->value(), 100);
}

TEST_F(Transparency, AReportReadsTheValueWhenItRuns)
{
    Make(0.5);
    // The report is queued at the end of the edit, and setShown(10) runs before the queue does.
    // The report therefore carries 1 - 10/100 = 0.9, not the value at the time of the end.
    model->sliderEditingChanged(false);
    model->setShown(10);
    EXPECT_EQ(Reported(), std::vector<Report>({{0.9, 0}}));
}

TEST_F(Transparency, ChoosingAModeSendsNothing)
{
    Make(0.5);
    model->setMode(Mode::Percentage);
    model->setMode(Mode::Value);
    // Changing the mode only reinterprets what is shown; no report is queued and the value stays
    // 50.
    Pump(10ms);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(model->value(), 50);
}

TEST_F(Transparency, NoReportAfterTheModelIsGone)
{
    Make(0.5);
    model->sliderEditingChanged(false);
    // Dropping the model before its queued report runs must leave the callback uncalled.
    model.reset();
    Pump(10ms);
    EXPECT_TRUE(reports.empty());
}

} // namespace
