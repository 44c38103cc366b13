// The Harvey-ball reports without a window: the insert dialog's whole
// percentage and colour, and the edit dialog's queued reports, which read
// the values when they run.
#include "shapetools/HarveyBallModel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

struct InsertCase {
    double percentage;
    QColor color;
    HarveyBallInsertion expected;
};

class HarveyInsertion : public ::testing::TestWithParam<InsertCase> {};

TEST_P(HarveyInsertion, TruncatesThePercentageAndSwapsTheColourBytes)
{
    EXPECT_EQ(InsertedHarveyBall(GetParam().percentage, GetParam().color), GetParam().expected);
}

// Percentages are truncated and clamped: 12.5 gives 12, 37.9 gives 37, NaN gives 0 and 1e12 gives
// 100. The colour's red byte ends up lowest, so blue (0, 0, 255) becomes 0xFF0000 and 0x12, 0x34,
// 0x56 becomes 0x563412.
INSTANTIATE_TEST_SUITE_P(Cases, HarveyInsertion,
                         ::testing::Values(InsertCase{25, QColor(0, 0, 255), {25, 0xFF0000}},
                                           InsertCase{12.5, QColor(255, 0, 0), {12, 0x0000FF}},
                                           InsertCase{37.9, QColor(0x12, 0x34, 0x56), {37, 0x563412}},
                                           InsertCase{100, QColor(0, 0, 0), {100, 0}},
                                           InsertCase{0, QColor(255, 255, 255), {0, 0xFFFFFF}},
                                           // Never reachable through the stepper; still defined.
                                           InsertCase{std::numeric_limits<double>::quiet_NaN(), QColor(0, 0, 0), {0, 0}},
                                           InsertCase{1e12, QColor(0, 0, 0), {100, 0}}));

using Report = std::pair<double, int32_t>;
// Record is a plain function, so its reports go to this global list, which SetUp empties.
std::vector<Report> reports;
void Record(double percentage, int32_t color)
{
    reports.emplace_back(percentage, color);
}

class EditHarvey : public ::testing::Test {
protected:
    void SetUp() override { reports.clear(); }
};

TEST_F(EditHarvey, EachChangeReportsOnALaterPassWithTheValuesThen)
{
    // Red (255, 0, 0) is reported as 0x0000FF, its bytes swapped.
    EditHarveyBallModel model(40, QColor(255, 0, 0), Record);
    model.setPercentage(41);
    // A change queues its report rather than calling Record right away.
    EXPECT_TRUE(reports.empty()) << "not inside the handling that made the change";
    // Runs the event loop until no report is left queued.
    ASSERT_TRUE(PumpUntil([&] { return model.pendingReports() == 0; }));
    EXPECT_EQ(reports, (std::vector<Report>{{41.0, 0x0000FF}}));

    // Two changes before the loop turns: two reports, both of the latest state.
    reports.clear();
    model.setPercentage(40);
    model.setColor(QColor(0, 0, 255));
    ASSERT_TRUE(PumpUntil([&] { return model.pendingReports() == 0; }));
    // Both queued reports read the state when they run: percentage 40 and blue, which is 0xFF0000.
    // Neither reports the percentage alone as it was after the first change.
    EXPECT_EQ(reports, (std::vector<Report>{{40.0, 0xFF0000}, {40.0, 0xFF0000}}));
}

TEST_F(EditHarvey, AnEqualValueIsNoChange)
{
    EditHarveyBallModel model(12.5, QColor(1, 2, 3), Record);
    model.setPercentage(12.5);
    model.setColor(QColor(1, 2, 3));
    // Setting the same percentage or colour queues nothing.
    EXPECT_EQ(model.pendingReports(), 0u);
    Pump();
    EXPECT_TRUE(reports.empty());
}

TEST_F(EditHarvey, PendingReportsDeliveredNowAreNotDeliveredAgain)
{
    EditHarveyBallModel model(0, QColor(0, 0, 0), Record);
    model.setPercentage(12.5);
    // deliverPendingReports runs the queued report at once, and the later Pump finds nothing left
    // to deliver.
    model.deliverPendingReports();
    EXPECT_EQ(reports, (std::vector<Report>{{12.5, 0}}));
    Pump();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(EditHarvey, AReportQueuedByAModelThatIsGoneDoesNothing)
{
    {
        EditHarveyBallModel model(0, QColor(0, 0, 0), Record);
        model.setPercentage(5);
    }
    // The model was destroyed with a report still queued, and running the loop afterwards reports
    // nothing.
    Pump();
    EXPECT_TRUE(reports.empty());
}

} // namespace
