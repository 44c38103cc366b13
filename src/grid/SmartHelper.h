#pragma once

#include "shapes/ShapeModel.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zuvo {

using ShapeList = std::vector<ShapeModelRef>;

// The outcome of adding a column or a row. Res is always true and Message
// always empty; callers read NewShapes only.
struct AddShapesResult {
    bool Res = true;
    QString Message;
    ShapeList NewShapes;
};

// The shape grid engine: loose shapes treated as a table. Every operation is
// pure computation over the shapes it is given; it changes those shapes in
// place and creates copies (Id -1, DuplicatedFrom set, selected) that the
// host then creates for real. Single-precision arithmetic throughout, as the
// host's geometry is.
class SmartHelper {
public:
    SmartHelper() = delete;

    // The columns of the shapes, left to right, or their rows, top to bottom.
    // A shape spanning more than nine tenths of the whole extent (a header
    // over several columns) lies in no group when there are two groups or
    // more. Group members never count on their own. The shapes are not
    // changed.
    static std::vector<ShapeList> GetColsFromShapes(const ShapeList& shapes, bool GetRowsInstead = false);

    // A column made of copies of the last column (addColumnToRight) or the
    // first, one mean gap beyond the table. With resize the table, copies
    // included, is scaled back to its former width; preserveSpecificShapesAspectRatio
    // lets shapes that ask for it keep their proportions.
    static AddShapesResult AddColumn(const ShapeRangeRef& shapeRange, bool resize, bool preserveSpecificShapesAspectRatio,
                                     bool addColumnToRight);
    // The same on rows: copies of the bottom row below it, or of the top row
    // above it.
    static AddShapesResult AddRow(const ShapeRangeRef& shapeRange, bool resize, bool preserveSpecificShapesAspectRatio,
                                  bool addRowToBottom);

    // Marks the shapes of the rightmost column deleted, or of the leftmost
    // when the setting "FlipAIEditingDirection" is on. Returns every shape of
    // the range in its order.
    static ShapeList RemoveLastColumn(const ShapeRangeRef& shapeRange, bool resize, bool preserveSpecificShapesAspectRatio);
    // RemoveLastColumn with the side given instead of read from the settings.
    static ShapeList RemoveColumn(const ShapeRangeRef& shapeRange, bool resize, bool preserveSpecificShapesAspectRatio,
                                  bool removeLeftmost);
    // Marks the shapes of the bottom row deleted.
    static ShapeList RemoveLastRow(const ShapeRangeRef& shapeRange, bool resize, bool preserveSpecificShapesAspectRatio);

    // Lays the first rows x cols shapes out row by row as a grid whose first
    // cell is centred where topLeftShape's centre is, each column as wide as
    // its widest shape and each row as tall as its tallest, cells hSpacing
    // and vSpacing apart, and pulls the grid back over the slide's right and
    // bottom edges. Changes Left and Top only. Nothing moves with fewer than
    // two shapes or with rows or cols 0 or less.
    static void AlignInMatrix(const ShapeList& shapes, const ShapeModel& topLeftShape, float slideWidth,
                              float slideHeight, int64_t rows, int64_t cols, float hSpacing, float vSpacing);
};

// Resizing one shape the way the presentation program resizes a rotated
// shape: the stretch along the slide's axes is shared between the shape's
// own width and height by its angle, and its centre is scaled about the
// reference lines.
class InteropHelper {
public:
    InteropHelper() = delete;

    static void ResizeShape(ShapeModel& shape, float HMultiplier, float VMultiplier, bool keepAspectRatio,
                            float refX = 0, float refY = 0);
};

} // namespace zuvo
