#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace zuvo {

// Which slides a deck-wide replacement applies to. Shared by the colour and
// font replacement windows.
enum class SlideRangeRadioEnum { AllSlides, CurrentSlide, SpecificSlide };

inline constexpr std::array<SlideRangeRadioEnum, 3> AllSlideRangeCases{
    SlideRangeRadioEnum::AllSlides, SlideRangeRadioEnum::CurrentSlide, SlideRangeRadioEnum::SpecificSlide};

// The radio button's text.
QString Description(SlideRangeRadioEnum range);

// A closed range of slide numbers; lower above upper is empty.
struct SlideBounds {
    std::int64_t lower = 1;
    std::int64_t upper = 1;
    bool empty() const { return lower > upper; }
    bool contains(std::int64_t slide) const { return lower <= slide && slide <= upper; }
    friend bool operator==(const SlideBounds&, const SlideBounds&) = default;
};

// What the "From Slide" stepper may reach: never past the "To" value.
inline SlideBounds StartSlideBounds(std::int64_t minSlide, std::int64_t maxSlide, std::int64_t endSlide)
{
    return {minSlide, std::min(maxSlide, endSlide)};
}

// What the "To" stepper may reach: never below the "From Slide" value.
inline SlideBounds EndSlideBounds(std::int64_t minSlide, std::int64_t maxSlide, std::int64_t startSlide)
{
    return {std::max(minSlide, startSlide), maxSlide};
}

// The first and last slide a replacement hands back. All Slides always starts
// at 1, whatever the Specific values hold.
inline SlideBounds AppliedSlides(SlideRangeRadioEnum range, std::int64_t curSlide, std::int64_t startSlide,
                                 std::int64_t endSlide, std::int64_t maxSlide)
{
    switch (range) {
    case SlideRangeRadioEnum::AllSlides:
        return {1, maxSlide};
    case SlideRangeRadioEnum::CurrentSlide:
        return {curSlide, curSlide};
    case SlideRangeRadioEnum::SpecificSlide:
        break;
    }
    return {startSlide, endSlide};
}

} // namespace zuvo
