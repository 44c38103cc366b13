/*
 * Gives each slide-range choice its radio-button text; SpecificSlide, and any value the switch
 * does not match, falls through to "Specific Slides".
 */
#include "core/SlideRange.h"

namespace zuvo {

QString Description(SlideRangeRadioEnum range)
{
    switch (range) {
    case SlideRangeRadioEnum::AllSlides:
        return QStringLiteral("All Slides");
    case SlideRangeRadioEnum::CurrentSlide:
        return QStringLiteral("Current Slides");
    case SlideRangeRadioEnum::SpecificSlide:
        break;
    }
    return QStringLiteral("Specific Slides");
}

} // namespace zuvo
