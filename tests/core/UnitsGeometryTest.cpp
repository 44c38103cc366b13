/*
 * Pins down the unit conversions and shape geometry helpers with exact or near-exact expected
 * values. Conversions are compared bit for bit, so the order of multiply and divide inside each
 * converter matters. The geometry helpers are driven by parameter tables covering rotations, angle
 * classes, line-head codes, resize anchors and screen origins. NaN and zero edge cases are checked
 * separately.
 */
#include "helpers/Geometry.h"
#include "helpers/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace zuvo;


namespace {
// A float constant, so the test arithmetic rounds the same way as the single-precision code under
// test.
constexpr float Pi = std::numbers::pi_v<float>;
}

// ---- unit conversions ----------------------------------------------------

struct UnitCase {
    const char* name;
    // One of the StaticHelper converters, each taking and returning a float.
    float (*convert)(float);
    float input;
    float expected; // bit for bit
};

class UnitConversion : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitConversion, SinglePrecisionInTheGivenOrder)
{
    // Plain equality and not a tolerance, since the table gives the exact float each conversion
    // must produce.
    EXPECT_EQ(GetParam().convert(GetParam().input), GetParam().expected) << GetParam().name;
}

// The case index is used as the test name, because labels such as "cm->pt 2.54" hold characters
// that gtest does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitConversion,
    ::testing::Values(
        UnitCase{"cm->pt 2.54", &StaticHelper::centimetersToPoints, 2.54f, 72.0f},
        UnitCase{"in->pt 1", &StaticHelper::inchesToPoints, 1.0f, 72.0f},
        UnitCase{"pt->in 36", &StaticHelper::pointsToInches, 36.0f, 0.5f},
        UnitCase{"in->cm 1", &StaticHelper::inchesToCentimeters, 1.0f, 2.54f},
        UnitCase{"cm->in 2.54", &StaticHelper::centimetersToInches, 2.54f, 1.0f},
        UnitCase{"pt->cm 72", &StaticHelper::pointsToCentimeters, 72.0f, 2.54f},
        // The largest slide size, as the resize window computes it.
        UnitCase{"cm->in 150", &StaticHelper::centimetersToInches, 150.0f, 59.055118560791016f},
        UnitCase{"cm->pt 150", &StaticHelper::centimetersToPoints, 150.0f, 4251.96875f},
        // Values where the other order of the operations gives another float.
        UnitCase{"cm->pt multiplies first", &StaticHelper::centimetersToPoints, 0x1.33d70ap+2f, 0x1.10b164p+7f},
        UnitCase{"pt->cm divides first", &StaticHelper::pointsToCentimeters, 0x1.7ae148p-2f, 0x1.abb6a2p-7f}),
    [](const auto& testInfo) { return std::to_string(testInfo.index); });

TEST(GetDistance, EuclideanAndZeroForTheSamePoint)
{
    // The same point gives exactly 0, and a 3-4-5 triangle gives exactly 5 in both directions.
    EXPECT_EQ(StaticHelper::GetDistance({1, 2}, {1, 2}), 0.0f);
    EXPECT_EQ(StaticHelper::GetDistance({0, 0}, {3, 4}), 5.0f);
    EXPECT_EQ(StaticHelper::GetDistance({3, 4}, {0, 0}), 5.0f);
}

// ---- geometry -------------------------------------------------------------

TEST(FlipShapeNewPos, MirrorsTheSpan)
{
    // 100 - 10 - 20 = 70, so the second argument acts as a width mirrored within the third; a span
    // filling the whole width stays at 0.
    EXPECT_EQ(Geometry::FlipShapeNewPos(10, 20, 100), 70.0f);
    EXPECT_EQ(Geometry::FlipShapeNewPos(0, 100, 100), 0.0f);
}

struct ResizeSizeCase {
    bool isWidth;
    float size;
    // In degrees.
    float rotation;
    float factorH;
    float factorV;
    float expected;
};

class ResizeShapeNewSizeTable : public ::testing::TestWithParam<ResizeSizeCase> {};

// EXPECT_FLOAT_EQ allows a few ulps because rotated cases pass through cos and sin.
TEST_P(ResizeShapeNewSizeTable, ScalesTheRotatedBox)
{
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(Geometry::ResizeShapeNewSize(c.isWidth, c.size, c.rotation, c.factorH, c.factorV), c.expected);
}

// The expected values fit a formula for a width: size + size·(factorH − 1)·|cos| + size·(factorV −
// 1)·|sin|, with the factors swapped for a height. At 0 this is 100 + 100 = 200, at 90 it is 100 +
// 200 = 300, and at 45 it is about 100 + 70.7 + 141.4 = 312.1.
INSTANTIATE_TEST_SUITE_P(
    Table, ResizeShapeNewSizeTable,
    ::testing::Values(ResizeSizeCase{true, 100, 0, 2, 3, 200},   // the horizontal factor alone
                      ResizeSizeCase{true, 100, 90, 2, 3, 300},  // the vertical factor alone
                      ResizeSizeCase{false, 100, 90, 2, 3, 200}, // height at 90 takes the horizontal one
                      ResizeSizeCase{false, 100, 0, 2, 3, 300},
                      ResizeSizeCase{true, 100, 180, 2, 3, 200},
                      ResizeSizeCase{true, 100, 270, 2, 3, 300},
                      // 45 degrees: both terms with |cos| = |sin|.
                      ResizeSizeCase{true, 100, 45, 2, 3, 100 + 100 * 0.70710677f + 200 * 0.70710677f},
                      ResizeSizeCase{true, 100, -90, 2, 3, 300},
                      ResizeSizeCase{true, 100, 360, 2, 3, 200}));

TEST(ResizeShapeNewSize, QuarterTurnsAreExactButOtherMultiplesGoThroughTrigonometry)
{
    // At exactly 90 no cosine residue enters; at 450 the float cosine does.
    EXPECT_EQ(Geometry::ResizeShapeNewSize(true, 100, 90, 2, 3), 300.0f);
    // A tolerance of 1e-3 on 300 leaves room for the cosine residue of 450 degrees.
    const float viaTrig = Geometry::ResizeShapeNewSize(true, 100, 450, 2, 3);
    EXPECT_NEAR(viaTrig, 300.0f, 1e-3f);
}

TEST(ResizeShapeNewPos, ScalesTheCentreAboutTheReference)
{
    // The centre 0 + 100/2 = 50, scaled by 0.5 about 0, is 25; less half the new size of 50, this
    // gives 0.
    EXPECT_EQ(Geometry::ResizeShapeNewPos(0, 100, 50, 0.5f, 0), 0.0f);
    // Centre 60 about 20 scaled by 2 is 100; less half of 40.
    EXPECT_EQ(Geometry::ResizeShapeNewPos(10, 100, 40, 2, 20), 80.0f);
}

// The expected points fit centre + r·(sin a, −cos a) with y growing downward: angle 0 gives (100,
// 90) and Pi/2 gives (110, 100).
TEST(GetPosOnCircle, ClockwiseFromStraightAbove)
{
    const zuvo::PointF centre(100, 100);
    auto top = Geometry::GetPosOnCircle(centre, 10, 0);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->X, 100, 1e-4);
    EXPECT_NEAR(top->Y, 90, 1e-4);
    auto right = Geometry::GetPosOnCircle(centre, 10, Pi / 2);
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->X, 110, 1e-4);
    EXPECT_NEAR(right->Y, 100, 1e-4);
    // A zero radius yields no point, and so does −0.0f, because it compares equal to 0.
    EXPECT_FALSE(Geometry::GetPosOnCircle(centre, 0, 1));
    EXPECT_FALSE(Geometry::GetPosOnCircle(centre, -0.0f, 1));
    EXPECT_TRUE(Geometry::GetPosOnCircle(centre, NAN, 1)); // NaN is not 0
}

struct AngleCase {
    float degrees;
    float expected;
};

class GetAngleRadiansTable : public ::testing::TestWithParam<AngleCase> {};

TEST_P(GetAngleRadiansTable, ClassifiesTheAngle)
{
    // p1 lies on the positive x axis from the vertex and p2 seven units away at the table's angle,
    // so the true angle at the vertex equals that angle.
    const float radians = GetParam().degrees * Pi / 180;
    const zuvo::PointF vertex(10, 10);
    const zuvo::PointF p1(20, 10);
    const zuvo::PointF p2(10 + 7 * std::cos(radians), 10 + 7 * std::sin(radians));
    EXPECT_FLOAT_EQ(Geometry::GetAngleRadians(vertex, p1, p2), GetParam().expected) << GetParam().degrees;
}

// Results snap to 0, Pi/2 or Pi. The pairs 59/61 and 119/121 bracket the switch points, which lie
// somewhere inside each pair.
INSTANTIATE_TEST_SUITE_P(Table, GetAngleRadiansTable,
                         ::testing::Values(AngleCase{10, 0}, AngleCase{50, 0}, AngleCase{59, 0},
                                           AngleCase{61, Pi / 2}, AngleCase{90, Pi / 2}, AngleCase{119, Pi / 2},
                                           AngleCase{121, Pi}, AngleCase{130, Pi}, AngleCase{180, Pi}));

TEST(GetAngleRadians, VertexOnEitherPointGivesZero)
{
    // A vertex on either point, or a NaN coordinate, gives 0 rather than an angle from a
    // zero-length or undefined vector.
    EXPECT_EQ(Geometry::GetAngleRadians({1, 1}, {1, 1}, {5, 5}), 0.0f);
    EXPECT_EQ(Geometry::GetAngleRadians({5, 5}, {1, 1}, {5, 5}), 0.0f);
    EXPECT_EQ(Geometry::GetAngleRadians({0, 0}, {NAN, 1}, {5, 5}), 0.0f);
}

struct LineHeadCase {
    int32_t size;
    float ratio;
    int32_t expected;
};

class ResizeLineHeadTable : public ::testing::TestWithParam<LineHeadCase> {};

TEST_P(ResizeLineHeadTable, MapsCodeAndRatio)
{
    EXPECT_EQ(Geometry::ResizeLineHead(GetParam().size, GetParam().ratio), GetParam().expected);
}

// Codes 0, 4 and −1 map to 0 whatever the ratio, and code 1 gives −1 even at ratio 5. Code 2 gives
// 1 at 0.77 but −1 at the float just below, so 0.77 is an inclusive bound. Code 3 gives 2 at 0.74,
// 1 from 0.73 down to 0.57, and −1 at 0.56 or NaN.
INSTANTIATE_TEST_SUITE_P(
    Table, ResizeLineHeadTable,
    ::testing::Values(LineHeadCase{1, 5, -1}, LineHeadCase{2, 0.77f, 1}, LineHeadCase{2, 0.7f, -1},
                      LineHeadCase{2, std::nextafter(0.77f, 0.0f), -1}, LineHeadCase{3, 0.74f, 2},
                      LineHeadCase{3, 0.73f, 1}, LineHeadCase{3, 0.57f, 1}, LineHeadCase{3, 0.56f, -1},
                      LineHeadCase{3, NAN, -1}, LineHeadCase{0, 5, 0}, LineHeadCase{4, 1, 0},
                      LineHeadCase{-1, 1, 0}));

struct NewPosCase {
    RelativePosEnum relative;
    float left;
    float top;
};

class ResizeGetNewPosTable : public ::testing::TestWithParam<NewPosCase> {};

TEST_P(ResizeGetNewPosTable, KeepsTheReferencePoint)
{
    // Old size 100 x 50, new size 60 x 30, from (10, 20).
    float left = 10, top = 20;
    // The function moves left and top in place so the anchored point of the old box stays put.
    // Anchored right and bottom, left becomes 10 + (100 − 60) = 50 and top 20 + (50 − 30) = 40;
    // Middle and Center move by half the shrink, to 30 and 30. rawValue passes the combined flags
    // as their underlying integer.
    Geometry::ResizeGetNewPos(left, top, GetParam().relative.rawValue, 60, 30, 100, 50);
    EXPECT_EQ(left, GetParam().left);
    EXPECT_EQ(top, GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Table, ResizeGetNewPosTable,
                         ::testing::Values(NewPosCase{RelativePosEnum::Right | RelativePosEnum::Bottom, 50, 40},
                                           NewPosCase{RelativePosEnum::Left | RelativePosEnum::Top, 10, 20},
                                           NewPosCase{RelativePosEnum::None, 10, 20},
                                           NewPosCase{RelativePosEnum::Middle | RelativePosEnum::Center, 30, 30},
                                           // Middle wins over Right, Center over Bottom.
                                           NewPosCase{RelativePosEnum::Middle | RelativePosEnum::Right | RelativePosEnum::Center
                                                          | RelativePosEnum::Bottom,
                                                      30, 30}));

// With the primary screen at the origin, the new y is 1080 − (y + height). The screen at −900 with
// height 900 becomes 1080 − 0 = 1080, and the one at 0 with height 1024 becomes 1080 − 1024 = 56.
TEST(ToBottomLeftOrigin, FlipsTheVerticalAxisAtThePrimaryScreen)
{
    const QRect primary(0, 0, 1920, 1080);
    EXPECT_EQ(Geometry::ToBottomLeftOrigin(primary, primary), primary);
    // A screen above the primary one has a positive y in these coordinates.
    EXPECT_EQ(Geometry::ToBottomLeftOrigin(QRect(0, -900, 1600, 900), primary), QRect(0, 1080, 1600, 900));
    // One to the right, top-aligned with the primary.
    EXPECT_EQ(Geometry::ToBottomLeftOrigin(QRect(1920, 0, 1280, 1024), primary), QRect(1920, 56, 1280, 1024));
}
