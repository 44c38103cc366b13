// What a wheel event reports to the macro code's hooks.
#include "core/ScrollWheelHandler.h"

#include <gtest/gtest.h>

using zuvo::ScrollWheelHandler;

namespace {

struct DeltaCase {
    QPoint pixel;
    QPoint angle;
    double x;
    double y;
    bool precise;
};

class WheelDeltas : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(WheelDeltas, PointsWhenPreciseLinesOtherwise)
{
    const DeltaCase& c = GetParam();
    const auto deltas = ScrollWheelHandler::DeltasOf(c.pixel, c.angle);
    EXPECT_DOUBLE_EQ(deltas.x, c.x);
    EXPECT_DOUBLE_EQ(deltas.y, c.y);
    EXPECT_EQ(deltas.precise, c.precise);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WheelDeltas,
    ::testing::Values(
        // A notched wheel: 120 eighths of a degree are one line; direction kept.
        DeltaCase{{}, {0, 120}, 0, 1, false},
        DeltaCase{{}, {0, -360}, 0, -3, false},
        DeltaCase{{}, {-120, 0}, -1, 0, false},
        // Fine-grained wheels report fractions of a notch.
        DeltaCase{{}, {30, 60}, 0.25, 0.5, false},
        // A trackpad: the pixel deltas, unchanged.
        DeltaCase{{3, -12}, {24, -96}, 3, -12, true},
        DeltaCase{{0, 7}, {0, 56}, 0, 7, true},
        // Angles that are not whole notches, as some trackpads send them
        // without pixel deltas (often with a scroll phase), are not lost.
        DeltaCase{{}, {0, 40}, 0, 1.0 / 3, false},
        DeltaCase{{}, {-240, 60}, -2, 0.5, false},
        // The end of a stroke: nothing moved.
        DeltaCase{{}, {}, 0, 0, false}));

} // namespace
