// The geometry exports as the macro code calls them.
#include "E2E.h"
#include "TestSupport.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace zuvo::test;

namespace {
// A float constant, so the angles passed to the exports and compared with their float results
// carry no double-to-float rounding of their own.
constexpr float Pi = std::numbers::pi_v<float>;
}

TEST(GeometryExports, FlipAndResize)
{
    auto flip = ZUVO_EXPORT_FN(FlipShapeNewPos);
    auto newSize = ZUVO_EXPORT_FN(ResizeShapeNewSize);
    auto newPos = ZUVO_EXPORT_FN(ResizeShapeNewPos);
    auto lineHead = ZUVO_EXPORT_FN(ResizeLineHead);
    ASSERT_TRUE(flip && newSize && newPos && lineHead);
    // 70 is 100 minus 10 minus 20: the new position is the third argument less the first two.
    EXPECT_EQ(flip(10, 20, 100), 70.0f);
    // With the first flag set and a non-zero third argument, the expected size is 100 × 3, so the
    // fifth argument scales; a zero flag (next lines) or a zero third argument gives 100 × 2 from
    // the fourth argument instead.
    EXPECT_EQ(newSize(-1, 100, 90, 2, 3), 300.0f);
    EXPECT_EQ(newSize(1, 100, 90, 2, 3), 300.0f); // any non-zero Boolean is true
    EXPECT_EQ(newSize(0, 100, 90, 2, 3), 200.0f);
    EXPECT_EQ(newSize(-1, 100, 0, 2, 3), 200.0f);
    // A zero first argument with factor 0.5 and last argument 0 leaves the position at 0.
    EXPECT_EQ(newPos(0, 100, 50, 0.5f, 0), 0.0f);
    // Expected results by input: (3, 0.74) gives 2, (2, 0.7) gives -1, and a zero first argument
    // gives 0 whatever the second is.
    EXPECT_EQ(lineHead(3, 0.74f), 2);
    EXPECT_EQ(lineHead(2, 0.7f), -1);
    EXPECT_EQ(lineHead(0, 5), 0);
}

TEST(GeometryExports, GetPosOnCircleWritesOnlyOnSuccess)
{
    auto onCircle = ZUVO_EXPORT_FN(GetPosOnCircle);
    ASSERT_NE(onCircle, nullptr);
    const PointF centre{100, 100};
    GuardedBuffer<PointF> result(1);
    // A radius of 10 at angle Pi/2 lands 10 to the right of (100, 100), at (110, 100); the guard
    // check shows exactly one point was written.
    EXPECT_EQ(onCircle(&centre, result.data(), 10, Pi / 2), 0);
    EXPECT_NEAR(result[0].X, 110, 1e-4);
    EXPECT_NEAR(result[0].Y, 100, 1e-4);
    EXPECT_TRUE(result.guardIntact());

    GuardedBuffer<PointF> untouched(1);
    // A zero radius and a null centre both fail with -1, and the output point is left as it was.
    EXPECT_EQ(onCircle(&centre, untouched.data(), 0, 1), -1);
    EXPECT_EQ(onCircle(nullptr, untouched.data(), 10, 1), -1);
    EXPECT_TRUE(untouched.untouched());
    EXPECT_TRUE(untouched.guardIntact());
    // A null output pointer is also refused rather than written through.
    EXPECT_EQ(onCircle(&centre, nullptr, 10, 1), -1);
}

TEST(GeometryExports, GetAngleRadiansClassifies)
{
    auto angle = ZUVO_EXPORT_FN(GetAngleRadians);
    ASSERT_NE(angle, nullptr);
    const PointF vertex{0, 0}, right{10, 0}, up{0, 10}, left{-10, 0};
    // The angle is taken at the vertex between the two arms: perpendicular arms give Pi/2 and
    // opposite arms give Pi.
    EXPECT_FLOAT_EQ(angle(&vertex, &right, &up), Pi / 2);
    EXPECT_FLOAT_EQ(angle(&vertex, &right, &left), Pi);
    // Identical arms give 0, and so does an arm of zero length (vertex equal to the second point);
    // only a null point yields -1.
    EXPECT_EQ(angle(&vertex, &right, &right), 0.0f);
    EXPECT_EQ(angle(&vertex, &vertex, &up), 0.0f);
    EXPECT_EQ(angle(nullptr, &right, &up), -1.0f);
    EXPECT_EQ(angle(&vertex, nullptr, &up), -1.0f);
}

TEST(GeometryExports, ResizeGetNewPosMovesTheCorner)
{
    auto newPos = ZUVO_EXPORT_FN(ResizeGetNewPos);
    ASSERT_NE(newPos, nullptr);
    float left = 10, top = 20;
    // With 36 as the third argument the corner moves from (10, 20) to (50, 40); with 9 on the next
    // call it stays put.
    EXPECT_EQ(newPos(&left, &top, 36, 60, 30, 100, 50), 0);
    EXPECT_EQ(left, 50.0f);
    EXPECT_EQ(top, 40.0f);
    left = 10, top = 20;
    EXPECT_EQ(newPos(&left, &top, 9, 60, 30, 100, 50), 0);
    EXPECT_EQ(left, 10.0f);
    EXPECT_EQ(top, 20.0f);
    GuardedBuffer<float> guarded(1);
    // A null top pointer fails the whole call, so left is not written either.
    EXPECT_EQ(newPos(guarded.data(), nullptr, 36, 60, 30, 100, 50), -1);
    EXPECT_TRUE(guarded.untouched());
}

TEST(GeometryExports, GetCurrentScreenWritesThePrimaryScreensFrame)
{
    auto screen = ZUVO_EXPORT_FN(GetCurrentScreen);
    ASSERT_NE(screen, nullptr);
    GuardedBuffer<float> values(4);
    // The origin is written as (0, 0) and the size is the primary screen's, whatever that screen's
    // position in the desktop.
    EXPECT_EQ(screen(&values[0], &values[1], &values[2], &values[3]), 0);
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_EQ(values[2], float(primary.width()));
    EXPECT_EQ(values[3], float(primary.height()));
    EXPECT_TRUE(values.guardIntact());

    GuardedBuffer<float> untouched(3);
    // One null pointer among the four fails the call before any of the other three is written.
    EXPECT_EQ(screen(&untouched[0], &untouched[1], &untouched[2], nullptr), -1);
    EXPECT_TRUE(untouched.untouched());
}
