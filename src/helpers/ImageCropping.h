#pragma once

#include <QString>

namespace zuvo::StaticHelper {

// Image cropping: the file is replaced, atomically, by a JPEG picture of
// the kept part. cropImage keeps the top-left part given by percentages
// (above 0, at most 100). cropImageFromTo keeps the part that starts
// leftmost pixels from the left at the top edge, of the given percentages
// of the picture's size, clipped to the picture; topmost has no effect.
bool cropImage(const QString& imgPath, double imgWidthPerc, double imgHeightPerc);
bool cropImageFromTo(const QString& imgPath, double leftmost, double topmost, double width, double height);

} // namespace zuvo::StaticHelper
