#pragma once

#include "core/SlideRange.h"

#include <cstdint>

namespace zuvo {

// The duplicate-to-slides dialog's choice, without the window: the option and
// the specific range, whose two ends each stop at the other and at the
// deck's bounds. Nothing is kept between openings.
class CopyPasteModel {
public:
    // The first and last slide the user may choose and the current slide.
    // Bounds given the wrong way round are swapped, so a range always exists.
    CopyPasteModel(int32_t startSlide, int32_t endSlide, int32_t curSlide);

    SlideRangeRadioEnum selectedOption = SlideRangeRadioEnum::AllSlides;

    int64_t startSlide() const { return start; }
    int64_t endSlide() const { return end; }
    int64_t curSlide() const { return current; }
    int64_t minSlide() const { return lowest; }
    int64_t maxSlide() const { return highest; }

    // Where each stepper may go now.
    SlideBounds startBounds() const { return StartSlideBounds(lowest, highest, end); }
    SlideBounds endBounds() const { return EndSlideBounds(lowest, highest, start); }

    // One arrow click on a stepper; false when it is at its bound.
    bool stepStart(int delta);
    bool stepEnd(int delta);
    // A value a stepper reports; ignored outside its bounds.
    bool setStartSlide(int64_t slide);
    bool setEndSlide(int64_t slide);

    // What "Apply" hands back: All Slides is 1 to the last slide whatever
    // the first slide the user may choose.
    SlideBounds applied() const { return AppliedSlides(selectedOption, current, start, end, highest); }

private:
    int64_t start;
    int64_t end;
    int64_t current;
    int64_t lowest;
    int64_t highest;
};

} // namespace zuvo
