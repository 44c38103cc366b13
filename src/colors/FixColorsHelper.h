#pragma once

#include <QColor>
#include <QImage>

#include <utility>
#include <vector>

namespace zuvo {

// Which of a shape's colours dominate a box of a picture of the shape, and
// for each the theme colour farthest from it. No state; any thread.
class FixColorsHelper {
public:
    FixColorsHelper() = delete;

    struct Result {
        QColor oldColor;
        int newIndex = 0;
        bool outerCondition = false; // it also dominates the band around the box
    };

    // The box is given as fractions of the picture's width and height,
    // from its left and top. A pixel counts for a colour within distance 20
    // (of 765). Only the box and the four 10-pixel corner blocks that touch
    // it diagonally are read. A fraction that is not finite gives an empty
    // box. One result per colour, in order.
    static std::vector<Result> FixColorsOfShape(const std::vector<QColor>& colors, const QImage& img,
                                                double leftPercent, double topPercent, double widthPercent,
                                                double heightPercent,
                                                const std::vector<std::pair<QColor, int>>& themeColors);

    // The distance of two colours: the sum of the components' differences
    // (each a fraction of 1) times 255, truncated: 0 to 765.
    static int colorsDist(const QColor& color1, const QColor& color2);
};

} // namespace zuvo
