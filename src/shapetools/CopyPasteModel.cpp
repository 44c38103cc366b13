/*
 * Keeps the chosen start and end slides inside bounds that depend on the other end. Stepper clicks
 * and typed values both go through one bounds check.
 */
#include "shapetools/CopyPasteModel.h"

#include <algorithm>

namespace zuvo {

CopyPasteModel::CopyPasteModel(int32_t startSlide, int32_t endSlide, int32_t curSlide)
    : start(std::min(startSlide, endSlide)), end(std::max(startSlide, endSlide)), current(curSlide),
      lowest(start), highest(end)
{
}

bool CopyPasteModel::stepStart(int delta)
{
    return setStartSlide(start + delta);
}

bool CopyPasteModel::stepEnd(int delta)
{
    return setEndSlide(end + delta);
}

bool CopyPasteModel::setStartSlide(int64_t slide)
{
    // An unchanged value also returns false, so a step of 0 reports no change.
    if (slide == start || !startBounds().contains(slide))
        return false;
    start = slide;
    return true;
}

bool CopyPasteModel::setEndSlide(int64_t slide)
{
    if (slide == end || !endBounds().contains(slide))
        return false;
    end = slide;
    return true;
}

} // namespace zuvo
