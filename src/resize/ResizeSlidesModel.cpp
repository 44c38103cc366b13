/*
 * Decides whether the Change Slide Size choice differs from the presentation's size and, when it
 * does, passes the choice to the host's callback. The presentation's size is captured once, in the
 * constructor, and the public fields the window edits are compared against it.
 */
#include "resize/ResizeSlidesModel.h"

#include <cmath>

namespace zuvo {

ResizeSlidesModel::ResizeSlidesModel(int32_t selectedItem, double width, double height,
                                     ZuvoResizeSlidesCallback model)
    : selectedItem(PpSlideSizeTypeFromRaw(selectedItem).value_or(AllSlideSizes.front())),
      width(width),
      height(height),
      oldSizeType(this->selectedItem),
      oldWidth(width),
      oldHeight(height),
      callback(model)
{
}

bool ResizeSlidesModel::IsCurrentSize(PpSlideSizeType selected, double width, double height, PpSlideSizeType oldSize,
                                      double oldWidth, double oldHeight)
{
    // The same standard size counts as current whatever the width and height fields hold.
    if (selected == oldSize && oldSize != PpSlideSizeType::ppSlideSizeCustom)
        return true;
    if (selected != PpSlideSizeType::ppSlideSizeCustom)
        return false;
    // Inches times 72 gives points. 10 in against 10.005 in differs by 0.36 pt, so it counts as
    // current; a custom choice against a standard old size is also judged by its dimensions.
    return std::abs(oldHeight * 72 - height * 72) < tolerancePoints
           && std::abs(oldWidth * 72 - width * 72) < tolerancePoints;
}

bool ResizeSlidesModel::isCurrentSize() const
{
    return IsCurrentSize(selectedItem, width, height, oldSizeType, oldWidth, oldHeight);
}

ResizeSlidesModel::ApplyOutcome ResizeSlidesModel::apply() const
{
    if (isCurrentSize())
        return ApplyOutcome::Refused;
    // Without a callback nothing is called, yet the outcome is still Applied.
    if (callback != nullptr)
        callback(static_cast<int32_t>(selectedItem), width, height, preserveAspectInMaster ? 1 : 0,
                 preserveColorsAndDesign ? 1 : 0);
    return ApplyOutcome::Applied;
}

} // namespace zuvo
