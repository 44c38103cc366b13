#pragma once

#include "AddinLibrary.h"
#include "Slide.h"

#include <QRectF>

#include <cstdint>
#include <vector>

// How the macro code resizes the selection once the user has confirmed the
// Resize Selection window: every shape's size and position scaled about the
// reference point of the selection's bounding box, through the add-in's
// geometry exports, with fonts, line weights and arrow heads, margins and
// indents scaled as the options say.
namespace ResizeSelection {

// Option bits and reference-point bits as the add-in reports them.
enum Option : int32_t { FontSize = 1, LineWeight = 2, TextMargin = 4, TextIndent = 8 };

struct Exports {
    decltype(&::ResizeShapeNewSize) newSize = nullptr;
    decltype(&::ResizeShapeNewPos) newPos = nullptr;
    decltype(&::ResizeGetNewPos) boxPos = nullptr;
    decltype(&::ResizeLineHead) lineHead = nullptr;
    bool complete() const { return newSize && newPos && boxPos && lineHead; }
};
Exports Resolve(AddinLibrary& addin);

QRectF BoundingBox(const std::vector<SlideShape*>& shapes);

// The scale factor from the window's answer: a percentage, or the target
// width (1) or height (2) over the box's.
float Factor(float newValue, int32_t valueType, const QRectF& box);

// Resizes the shapes in place and returns the selection's new bounding box
// as the add-in places it (its reference point kept).
QRectF Apply(const Exports& exports, const std::vector<SlideShape*>& shapes, float factor, int32_t relativePosition,
             int32_t options);

} // namespace ResizeSelection
