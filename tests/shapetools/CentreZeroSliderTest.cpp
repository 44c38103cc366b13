// The centre-zero slider's geometry: where the thumb and the fill stand for a
// value, and the value a drag gives.
#include "shapetools/CentreZeroSlider.h"

#include <gtest/gtest.h>

using zuvo::CentreZeroSlider;

namespace {

// Track width used throughout: the value range -50 to 50 spans it, so each unit of value is 4
// pixels and 0 sits at 200.
constexpr double W = 400;

struct Placement {
    double value;
    double thumb;
    double fillStart;
    double fillWidth;
};
// Thumb = (value + 50) * 4, so 25 gives 300. The fill runs from the centre toward the thumb: for
// 25 it starts at 200 with width 100, and for -50 it starts at 0 with width 200.
class SliderPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(SliderPlacement, ThumbAndFillFollowTheValue)
{
    const Placement& c = GetParam();
    EXPECT_DOUBLE_EQ(CentreZeroSlider::ThumbCentre(c.value, W), c.thumb);
    EXPECT_DOUBLE_EQ(CentreZeroSlider::FillStart(c.value, W), c.fillStart);
    EXPECT_DOUBLE_EQ(CentreZeroSlider::FillWidth(c.value, W), c.fillWidth);
}

// At 75 the thumb is drawn at (75 + 50) * 4 = 500, past the 400-pixel track, because drawing does
// not clamp.
INSTANTIATE_TEST_SUITE_P(Values, SliderPlacement,
                         ::testing::Values(Placement{0, 200, 200, 0}, Placement{25, 300, 200, 100},
                                           Placement{-50, 0, 0, 200},
                                           // Drawn beyond the track: only drags clamp.
                                           Placement{75, 500, 200, 300}));

struct Drag {
    double x;
    double value;
};
class SliderDrag : public ::testing::TestWithParam<Drag> {};

// The third argument is the current value, and it is only returned when the track has no width.
TEST_P(SliderDrag, GivesTheValueUnderThePointerWithinTheRange)
{
    EXPECT_DOUBLE_EQ(CentreZeroSlider::DragValue(GetParam().x, W, 7), GetParam().value);
}

// x / 4 - 50: W/4 = 100 gives -25. -30 would give -57.5 and clamps to -50; W + 30 clamps to 50.
INSTANTIATE_TEST_SUITE_P(Pointers, SliderDrag,
                         ::testing::Values(Drag{W / 4, -25}, Drag{W / 2, 0}, Drag{-30, -50}, Drag{W + 30, 50},
                                           Drag{W, 50}));

// A zero or negative width returns the current value unchanged rather than dividing by the width.
TEST(CentreZeroSliderGeometry, ATrackWithoutWidthKeepsTheValue)
{
    EXPECT_DOUBLE_EQ(CentreZeroSlider::DragValue(10, 0, 7), 7);
    EXPECT_DOUBLE_EQ(CentreZeroSlider::DragValue(10, -5, -3), -3);
}

TEST(CentreZeroSliderGeometry, OnlyTheThumbTakesAPress)
{
    // The thumb for 25 is centred at 300, and a press 11 pixels to its right still hits it.
    EXPECT_TRUE(CentreZeroSlider::HitsThumb(300, 50, 25, W, 50));
    EXPECT_TRUE(CentreZeroSlider::HitsThumb(311, 50, 25, W, 50));
    // On the track, away from the thumb.
    EXPECT_FALSE(CentreZeroSlider::HitsThumb(100, 50, 25, W, 50));
    // The same x as the thumb's centre misses once y moves from 50 to 63.
    EXPECT_FALSE(CentreZeroSlider::HitsThumb(300, 63, 25, W, 50));
}

} // namespace
