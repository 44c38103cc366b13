/*
 * Places shapes in a grid in two passes: the first finds the widest shape of each used column and
 * the tallest of each used row, and the second walks the cells row by row, centring each shape on
 * its cell while tracking the grid's right and bottom edges. A final shift pulls every placed
 * shape back when those edges pass the slide. Only Left and Top of the placed shapes change.
 */
#include "grid/SmartHelper.h"

#include <algorithm>
#include <cstddef>

namespace zuvo {

void SmartHelper::AlignInMatrix(const ShapeList& shapes, const ShapeModel& topLeftShape, float slideWidth,
                                float slideHeight, int64_t rows, int64_t cols, float hSpacing, float vSpacing)
{
    if (shapes.size() < 2 || rows <= 0 || cols <= 0)
        return;

    // The tables are sized by the cells that receive a shape, so a huge grid
    // asked for by the host costs no more than the shapes it holds.
    const auto n = static_cast<int64_t>(shapes.size());
    // Rows actually filled are ceil(n / cols), capped by rows. With 5 shapes, cols 3 and rows 10
    // this gives usedRows 2, placed 5 and usedCols 3; with cols 2 and rows 1, placed is 2 and the
    // other shapes stay where they are.
    const int64_t usedRows = std::min(rows, n / cols + (n % cols != 0 ? 1 : 0));
    const int64_t placed = std::min(n, usedRows * std::min(cols, n));
    const int64_t usedCols = std::min(cols, n);
    std::vector<float> widths(static_cast<std::size_t>(usedCols), 0.0f);
    std::vector<float> heights(static_cast<std::size_t>(usedRows), 0.0f);
    auto width = [&](int64_t c) { return c < usedCols ? widths[static_cast<std::size_t>(c)] : 0.0f; };
    auto height = [&](int64_t r) { return r < usedRows ? heights[static_cast<std::size_t>(r)] : 0.0f; };

    for (int64_t k = 0; k < placed; ++k) {
        const ShapeModel& shape = *shapes[static_cast<std::size_t>(k)];
        float& w = widths[static_cast<std::size_t>(k % cols)];
        float& h = heights[static_cast<std::size_t>(k / cols)];
        w = std::max(w, shape.Width);
        h = std::max(h, shape.Height);
    }

    const float centreX = topLeftShape.Left + topLeftShape.Width / 2;
    const float centreY = topLeftShape.Top + topLeftShape.Height / 2;
    float maxX = centreX + width(0) / 2;
    float maxY = centreY + height(0) / 2;
    float y = centreY;
    int64_t k = 0;
    for (int64_t r = 0; k < placed; ++r) {
        float x = centreX;
        maxY = std::max(maxY, y + height(r) / 2);
        for (int64_t c = 0; c < cols && k < placed; ++c, ++k) {
            ShapeModel& shape = *shapes[static_cast<std::size_t>(k)];
            shape.Left = x - shape.Width / 2;
            shape.Top = y - shape.Height / 2;
            maxX = std::max(maxX, x + width(c) / 2);
            // x and y are cell centres, and the next centre lies half of each neighbouring cell
            // plus the spacing further on. For example, widths 100 and 60 with hSpacing 10 put it
            // 90 to the right; past the last used column, width(c + 1) counts as 0.
            if (c != cols - 1)
                x = ((width(c) / 2 + width(c + 1) / 2) + hSpacing) + x;
        }
        if (k < placed && r != rows - 1)
            y = ((height(r) / 2 + height(r + 1) / 2) + vSpacing) + y;
    }

    // Only the right and bottom edges are kept on the slide.
    if (slideWidth < maxX || slideHeight < maxY) {
        const float overX = slideWidth < maxX ? maxX - slideWidth : 0.0f;
        const float overY = slideHeight < maxY ? maxY - slideHeight : 0.0f;
        for (int64_t i = 0; i < placed; ++i) {
            ShapeModel& shape = *shapes[static_cast<std::size_t>(i)];
            shape.Left -= overX;
            shape.Top -= overY;
        }
    }
}

} // namespace zuvo
