#include "GridFixtures.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace zuvo;
using namespace zuvo::test;

namespace {

struct DetectionCase {
    std::string name;
    std::function<ShapeList()> layout;
    bool rows;
    IdGroups expected;
};

std::ostream& operator<<(std::ostream& out, const DetectionCase& c)
{
    return out << c.name;
}

// Row-major grid of 100 x 50 boxes, 20 apart, ids from 1.
ShapeList Grid(int rows, const std::vector<int>& perRow, float originX = 0, float originY = 0)
{
    ShapeList shapes;
    int32_t id = 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < perRow[static_cast<std::size_t>(r)]; ++c)
            shapes.push_back(Box(id++, originX + static_cast<float>(c) * 120, originY + static_cast<float>(r) * 70, 100, 50));
    }
    return shapes;
}

// Four shapes on one axis, the other axis 0 and 50 across. Rows swap the
// two axes.
ShapeList OnAxis(bool rows, const std::vector<std::pair<float, float>>& spans)
{
    ShapeList shapes;
    int32_t id = 1;
    for (const auto& [start, extent] : spans)
        shapes.push_back(rows ? Box(id++, 0, start, 50, extent) : Box(id++, start, 0, extent, 50));
    return shapes;
}

ShapeList SignedZeroExtents(bool rows)
{
    return OnAxis(rows, {{10, -0.0f}, {100, +0.0f}, {200, -0.0f}, {1000, 100}});
}

ShapeList NaNStart(bool rows)
{
    return OnAxis(rows, {{0, 100}, {std::numeric_limits<float>::quiet_NaN(), 100}, {60, 140}, {1000, 100}});
}

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, FindsTheExpectedGroupsInOrder)
{
    const ShapeList shapes = GetParam().layout();
    std::vector<Frame> before;
    for (const auto& s : shapes)
        before.push_back(FrameOf(*s));
    EXPECT_EQ(Ids(SmartHelper::GetColsFromShapes(shapes, GetParam().rows)), GetParam().expected);
    // Bit for bit: a NaN or the sign of a zero counts too.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Frame after = FrameOf(*shapes[i]);
        EXPECT_EQ(std::memcmp(&after, &before[i], sizeof(Frame)), 0) << "detection changed shape " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Detection,
    ::testing::Values(
        DetectionCase{"Empty", [] { return ShapeList{}; }, false, {}},
        DetectionCase{"SingleShape", [] { return ShapeList{Box(7, 10, 10, 50, 50)}; }, false, {{7}}},
        DetectionCase{"GridColumns", [] { return Grid(2, {3, 3}); }, false, {{1, 4}, {2, 5}, {3, 6}}},
        DetectionCase{"GridRows", [] { return Grid(2, {3, 3}); }, true, {{1, 2, 3}, {4, 5, 6}}},
        DetectionCase{"RaggedColumns", [] { return Grid(3, {3, 2, 1}); }, false, {{1, 4, 6}, {2, 5}, {3}}},
        DetectionCase{"RaggedRows", [] { return Grid(3, {3, 2, 1}); }, true, {{1, 2, 3}, {4, 5}, {6}}},
        DetectionCase{"InputOrderIsNotPositionOrder",
                      [] { return ShapeList{Box(1, 240, 0, 100, 50), Box(2, 0, 70, 100, 50), Box(3, 120, 0, 100, 50),
                                            Box(4, 0, 0, 100, 50)}; },
                      false, {{2, 4}, {3}, {1}}},
        // Overlap of exactly one tenth of the smaller extent is not enough.
        DetectionCase{"OneTenthOverlapIsTwoColumns",
                      [] { return ShapeList{Box(1, 0, 0, 100, 50), Box(2, 90, 100, 100, 50)}; }, false, {{1}, {2}}},
        DetectionCase{"MoreThanOneTenthIsOneColumn",
                      [] { return ShapeList{Box(1, 0, 0, 100, 50), Box(2, 89.9f, 100, 100, 50)}; }, false, {{1, 2}}},
        // A overlaps B and B overlaps C, but A and C do not: three columns.
        DetectionCase{"ChainOfOverlapsIsThreeColumns",
                      [] { return ShapeList{Box(1, 0, 0, 100, 20), Box(2, 80, 30, 100, 20), Box(3, 160, 60, 100, 20)}; },
                      false, {{1}, {2}, {3}}},
        DetectionCase{"OverlappingShapesShareTheirColumn",
                      [] { return ShapeList{Box(1, 0, 0, 100, 50), Box(2, 40, 20, 100, 50), Box(3, 300, 0, 100, 50),
                                            Box(4, 330, 20, 100, 50)}; },
                      false, {{1, 2}, {3, 4}}},
        // A header over both columns is left out.
        DetectionCase{"HeaderIsDropped",
                      [] { return ShapeList{Box(9, 0, 0, 250, 30), Box(1, 0, 50, 100, 40), Box(2, 150, 50, 100, 40),
                                            Box(3, 0, 100, 100, 40), Box(4, 150, 100, 100, 40)}; },
                      false, {{1, 3}, {2, 4}}},
        // With one cluster the span filter does not run.
        DetectionCase{"LoneClusterIsKept",
                      [] { return ShapeList{Box(1, 0, 0, 250, 30), Box(2, 0, 50, 250, 40)}; }, false, {{1, 2}}},
        // A narrow shape beside a column, within 25 points, joins it; the
        // group starts with the cluster that seeded it.
        DetectionCase{"ShapeWithinToleranceJoinsTheColumn",
                      [] { return ShapeList{Box(1, 0, 0, 100, 50), Box(2, 0, 70, 100, 50), Box(3, 101, 20, 19, 10),
                                            Box(4, 150, 0, 100, 50), Box(5, 150, 70, 100, 50)}; },
                      false, {{3, 1, 2}, {4, 5}}},
        DetectionCase{"ZeroWidthLineInsideABoxJoinsIt",
                      [] { return ShapeList{Box(1, 0, 0, 100, 50), Box(2, 50, 60, 0, 80), Box(3, 300, 0, 100, 50)}; },
                      false, {{2, 1}, {3}}},
        // Every shape left of the origin: spans are measured truly, so the
        // header goes and both columns stay.
        DetectionCase{"NegativePositions",
                      [] { return ShapeList{Box(9, -300, -200, 250, 30), Box(1, -300, -150, 100, 40),
                                            Box(2, -150, -150, 100, 40), Box(3, -300, -100, 100, 40),
                                            Box(4, -150, -100, 100, 40)}; },
                      false, {{1, 3}, {2, 4}}},
        DetectionCase{"NegativePositionsRows",
                      [] { return Grid(2, {2, 2}, -500, -400); }, true, {{1, 2}, {3, 4}}},
        // Rotation is not consulted: the unrotated box decides.
        DetectionCase{"RotatedShapeByItsUnrotatedBox",
                      [] { return ShapeList{Box(1, 0, 0, 100, 20, 90), Box(2, 0, 60, 100, 20), Box(3, 150, 0, 100, 20)}; },
                      false, {{1, 2}, {3}}},
        // A group counts by its own frame; its members never on their own.
        DetectionCase{"GroupByItsFrame",
                      [] {
                          return ShapeList{Box(1, 0, 0, 100, 50), Box(2, 150, 0, 100, 50),
                                           Group(10, {Box(11, 150, 70, 40, 50), Box(12, 210, 70, 40, 50)}),
                                           Box(3, 0, 70, 100, 50)};
                      },
                      false, {{1, 3}, {2, 10}}},
        // Degenerate records, where the overlap test of a pair depends on
        // which shape comes first: a zero extent of either sign takes the
        // first operand's sign on a tie, a NaN start or end yields to the
        // first operand. Each shape's own order decides its set.
        DetectionCase{"SignedZeroWidths", [] { return SignedZeroExtents(false); }, false, {{2, 1, 3}, {4}}},
        DetectionCase{"SignedZeroHeights", [] { return SignedZeroExtents(true); }, true, {{2, 1, 3}, {4}}},
        // Shape 2's set is itself alone; shapes 1 and 3 both count it in
        // theirs, and shape 4 does too. The column of the NaN record sorts
        // after every number.
        DetectionCase{"NaNLeft", [] { return NaNStart(false); }, false, {{1, 3}, {4}, {2}}},
        DetectionCase{"NaNTop", [] { return NaNStart(true); }, true, {{1, 3}, {4}, {2}}}),
    [](const ::testing::TestParamInfo<DetectionCase>& testInfo) { return testInfo.param.name; });

TEST(Detection, LargeGridGivesTheSameAnswerAsASmallOne)
{
    constexpr int Side = 50;
    ShapeList shapes;
    for (int r = 0; r < Side; ++r)
        for (int c = 0; c < Side; ++c)
            shapes.push_back(Box(r * Side + c + 1, static_cast<float>(c) * 60, static_cast<float>(r) * 60, 30, 30));
    const auto columns = SmartHelper::GetColsFromShapes(shapes, false);
    ASSERT_EQ(columns.size(), std::size_t(Side));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        ASSERT_EQ(columns[c].size(), std::size_t(Side));
        for (std::size_t r = 0; r < columns[c].size(); ++r)
            EXPECT_EQ(columns[c][r]->id(), static_cast<int32_t>(r * Side + c + 1));
    }
}

TEST(Detection, GarbageGeometryDoesNotBreakTheSorts)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ShapeList shapes{Box(1, nan, 0, 10, 10), Box(2, 0, 0, nan, 10), Box(3, 100, 0, 10, 10),
                     Box(4, std::numeric_limits<float>::infinity(), 0, 10, 10), Box(5, 50, 0, -30, 10)};
    std::map<int32_t, int> seen;
    for (const auto& column : SmartHelper::GetColsFromShapes(shapes, false))
        for (const auto& shape : column)
            ++seen[shape->id()];
    for (const auto& [id, times] : seen)
        EXPECT_EQ(times, 1) << "shape " << id;
}

} // namespace
