// The slide-range choice shared by the replacement windows: texts, the
// steppers' bounds and the slides handed back.
#include "core/SlideRange.h"

#include <gtest/gtest.h>

using namespace zuvo;

// The three choices come in this order with these labels.
TEST(SlideRange, CasesInOrderWithTheirTexts)
{
    ASSERT_EQ(AllSlideRangeCases.size(), 3u);
    EXPECT_EQ(Description(AllSlideRangeCases[0]), QStringLiteral("All Slides"));
    EXPECT_EQ(Description(AllSlideRangeCases[1]), QStringLiteral("Current Slides"));
    EXPECT_EQ(Description(AllSlideRangeCases[2]), QStringLiteral("Specific Slides"));
}

// The deck's first and last slide, the current start and end, and the bounds each stepper must
// get.
struct BoundsCase {
    std::int64_t minSlide, maxSlide, start, end;
    SlideBounds startBounds, endBounds;
};

class SlideRangeBounds : public ::testing::TestWithParam<BoundsCase> {};

// The start stepper runs from the first slide to the current end, the end stepper from the current
// start to the last slide: start 4 and end 6 in slides 1 to 10 give {1, 6} and {4, 10}.
TEST_P(SlideRangeBounds, EachStepperStopsAtTheOthersValue)
{
    const BoundsCase& c = GetParam();
    EXPECT_EQ(StartSlideBounds(c.minSlide, c.maxSlide, c.end), c.startBounds);
    EXPECT_EQ(EndSlideBounds(c.minSlide, c.maxSlide, c.start), c.endBounds);
}

INSTANTIATE_TEST_SUITE_P(Table, SlideRangeBounds,
                         ::testing::Values(BoundsCase{1, 10, 1, 10, {1, 10}, {1, 10}},
                                           BoundsCase{1, 10, 4, 6, {1, 6}, {4, 10}},
                                           BoundsCase{1, 10, 5, 5, {1, 5}, {5, 10}},
                                           BoundsCase{1, 1, 1, 1, {1, 1}, {1, 1}},
                                           // A deck without slides: neither stepper has anywhere to go.
                                           BoundsCase{1, 0, 1, 0, {1, 0}, {1, 0}}));

// With the last slide below the first, as in a deck of no slides, the bounds are empty whatever
// the other value; one slide gives non-empty bounds.
TEST(SlideRange, ADeckWithoutSlidesGivesEmptyBounds)
{
    EXPECT_TRUE(StartSlideBounds(1, 0, 0).empty());
    EXPECT_TRUE(EndSlideBounds(1, 0, 1).empty());
    EXPECT_FALSE(StartSlideBounds(1, 1, 1).empty());
}

struct AppliedCase {
    SlideRangeRadioEnum range;
    SlideBounds expected;
};

class SlideRangeApplied : public ::testing::TestWithParam<AppliedCase> {};

// All gives the whole deck, Current the current slide as both ends, Specific the chosen start and
// end.
TEST_P(SlideRangeApplied, HandsBackTheChosenSlides)
{
    // Current slide 3, Specific 2 to 4, 7 slides.
    EXPECT_EQ(AppliedSlides(GetParam().range, 3, 2, 4, 7), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SlideRangeApplied,
                         ::testing::Values(AppliedCase{SlideRangeRadioEnum::AllSlides, {1, 7}},
                                           AppliedCase{SlideRangeRadioEnum::CurrentSlide, {3, 3}},
                                           AppliedCase{SlideRangeRadioEnum::SpecificSlide, {2, 4}}));
