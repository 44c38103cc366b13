#pragma once

#include "resize/ResizeTypes.h"

#include <zuvo/addin.h>

namespace zuvo {

// What the Change Slide Size window edits: the chosen size, the custom width
// and height in inches, the two options, and the size the presentation had
// when the window opened. Apply hands a new size to the host's callback and
// refuses one equal to the current size. Main thread only.
class ResizeSlidesModel {
public:
    static constexpr double minSize = 1;
    static constexpr double maxWidth = 150;
    static constexpr double maxHeight = 150;
    // Differences below this many points do not count as a change of a
    // custom size.
    static constexpr double tolerancePoints = 0.5;

    // A size type that names no size opens on (and counts as) the first one,
    // "35MM". The width and height are kept as given, outside the range too.
    ResizeSlidesModel(int32_t selectedItem, double width, double height, ZuvoResizeSlidesCallback model);

    PpSlideSizeType selectedItem;
    double width;
    double height;
    bool preserveAspectInMaster = true;
    bool preserveColorsAndDesign = true;

    PpSlideSizeType oldSize() const { return oldSizeType; }
    double OLDwidth() const { return oldWidth; }
    double OLDheight() const { return oldHeight; }

    // True when the choice equals the size the presentation has: the same
    // standard size, or a custom size within half a point of the current
    // width and height (in points at 72 to the inch).
    static bool IsCurrentSize(PpSlideSizeType selected, double width, double height, PpSlideSizeType oldSize,
                              double oldWidth, double oldHeight);
    bool isCurrentSize() const;

    enum class ApplyOutcome { Applied, Refused };
    // Calls the callback with the size type, width, height and the two
    // options as 1 or 0, unless the choice is the current size.
    ApplyOutcome apply() const;

private:
    PpSlideSizeType oldSizeType;
    double oldWidth;
    double oldHeight;
    ZuvoResizeSlidesCallback callback;
};

} // namespace zuvo
