// The duplicate dialog's range rules without the window: what each option
// hands back, and how far each end of the specific range can step.
#include "shapetools/CopyPasteModel.h"

#include <gtest/gtest.h>

#include <string>

using namespace zuvo;

namespace {

struct Case {
    const char* name;
    int32_t start, end, cur;
    SlideRangeRadioEnum option;
    // Arrow clicks in order: "F+" the first slide's up arrow, "T-" the last
    // slide's down arrow, and so on.
    std::string clicks;
    int64_t first, last;
};

class CopyPasteRange : public ::testing::TestWithParam<Case> {};

TEST_P(CopyPasteRange, AppliesTheChosenSlides)
{
    const Case& c = GetParam();
    CopyPasteModel model(c.start, c.end, c.cur);
    EXPECT_EQ(model.selectedOption, SlideRangeRadioEnum::AllSlides);
    for (std::size_t i = 0; i + 1 < c.clicks.size(); i += 2) {
        const int delta = c.clicks[i + 1] == '+' ? 1 : -1;
        if (c.clicks[i] == 'F')
            model.stepStart(delta);
        else
            model.stepEnd(delta);
        // Whatever is clicked, the range stays ordered and inside the bounds.
        EXPECT_LE(model.minSlide(), model.startSlide());
        EXPECT_LE(model.startSlide(), model.endSlide());
        EXPECT_LE(model.endSlide(), model.maxSlide());
    }
    model.selectedOption = c.option;
    EXPECT_EQ(model.applied(), (SlideBounds{c.first, c.last}));
}

using R = SlideRangeRadioEnum;
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyPasteRange,
    ::testing::Values(Case{"AllSlides", 1, 10, 4, R::AllSlides, "", 1, 10},
                      Case{"CurrentSlide", 1, 10, 4, R::CurrentSlide, "", 4, 4},
                      Case{"SpecificUnchanged", 1, 10, 4, R::SpecificSlide, "", 1, 10},
                      Case{"SpecificStepped", 1, 10, 4, R::SpecificSlide, "F+F+T-T-T-", 3, 7},
                      Case{"StepsIgnoredUnlessSpecific", 1, 10, 4, R::AllSlides, "F+F+T-", 1, 10},
                      Case{"FirstStopsAtTheLowestSlide", 1, 10, 4, R::SpecificSlide, "F-F-", 1, 10},
                      Case{"LastStopsAtTheHighestSlide", 1, 10, 4, R::SpecificSlide, "T+T+", 1, 10},
                      // Both ends at 5: neither can pass the other.
                      Case{"EndsMeet", 1, 10, 4, R::SpecificSlide, "F+F+F+F+T-T-T-T-T-F+T-", 5, 5},
                      Case{"AllStartsAtOneWhateverTheLowestSlide", 3, 8, 4, R::AllSlides, "", 1, 8},
                      Case{"RangeCannotGoBelowTheLowestSlide", 3, 8, 4, R::SpecificSlide, "F-F-", 3, 8},
                      Case{"OneSlideDeck", 5, 5, 5, R::SpecificSlide, "F+F-T+T-", 5, 5},
                      Case{"SwappedBoundsSpecific", 10, 1, 4, R::SpecificSlide, "F-T+", 1, 10},
                      Case{"SwappedBoundsAll", 8, 3, 4, R::AllSlides, "", 1, 8},
                      // The current slide is handed back as given, even outside the bounds.
                      Case{"CurrentOutsideTheBounds", 3, 8, 12, R::CurrentSlide, "", 12, 12}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CopyPasteModel, AStepperValueOutsideItsBoundsIsIgnored)
{
    CopyPasteModel model(1, 10, 4);
    EXPECT_TRUE(model.setEndSlide(6));
    EXPECT_FALSE(model.setStartSlide(7));
    EXPECT_FALSE(model.setEndSlide(11));
    EXPECT_TRUE(model.setStartSlide(6));
    EXPECT_FALSE(model.setEndSlide(5));
    EXPECT_EQ(model.startBounds(), (SlideBounds{1, 6}));
    EXPECT_EQ(model.endBounds(), (SlideBounds{6, 10}));
}

} // namespace
