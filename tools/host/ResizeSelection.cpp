#include "ResizeSelection.h"

namespace ResizeSelection {

Exports Resolve(AddinLibrary& addin)
{
    Exports e;
    e.newSize = ZUVO_RESOLVE(addin, ResizeShapeNewSize);
    e.newPos = ZUVO_RESOLVE(addin, ResizeShapeNewPos);
    e.boxPos = ZUVO_RESOLVE(addin, ResizeGetNewPos);
    e.lineHead = ZUVO_RESOLVE(addin, ResizeLineHead);
    return e;
}

QRectF BoundingBox(const std::vector<SlideShape*>& shapes)
{
    QRectF box;
    for (const SlideShape* shape : shapes)
        box = box.isNull() ? shape->frame : box.united(shape->frame);
    return box;
}

float Factor(float newValue, int32_t valueType, const QRectF& box)
{
    switch (valueType) {
    case 1:
        return box.width() > 0 ? newValue / static_cast<float>(box.width()) : 1;
    case 2:
        return box.height() > 0 ? newValue / static_cast<float>(box.height()) : 1;
    default:
        return newValue / 100;
    }
}

namespace {

// The reference point's coordinate on one axis: Middle (Center) wins over
// Right (Bottom), as the add-in reads the bits.
float Reference(float start, float size, int32_t bits, int32_t middle, int32_t end)
{
    if (bits & middle)
        return start + size / 2;
    if (bits & end)
        return start + size;
    return start;
}

void ScaleShape(const Exports& e, SlideShape& shape, float factor, float refX, float refY, int32_t options)
{
    const float left = static_cast<float>(shape.frame.left());
    const float top = static_cast<float>(shape.frame.top());
    const float width = static_cast<float>(shape.frame.width());
    const float height = static_cast<float>(shape.frame.height());
    const float newWidth = e.newSize(-1, width, shape.rotation, factor, factor);
    const float newHeight = e.newSize(0, height, shape.rotation, factor, factor);
    const float newLeft = e.newPos(left, width, newWidth, factor, refX);
    const float newTop = e.newPos(top, height, newHeight, factor, refY);
    shape.frame = QRectF(newLeft, newTop, newWidth, newHeight);

    if (options & FontSize) {
        for (TextRun& run : shape.runs)
            run.size *= factor;
    }
    if (options & LineWeight) {
        shape.lineWeight *= factor;
        // Heads shrink with the line; a code the add-in gives none for stays.
        if ((shape.beginArrow != 0 || shape.endArrow != 0) && factor < 1) {
            const int32_t code = e.lineHead(shape.arrowSize, factor);
            if (code > 0)
                shape.arrowSize = code;
        }
    }
    if (options & TextMargin) {
        shape.marginLeft *= factor;
        shape.marginRight *= factor;
        shape.marginTop *= factor;
        shape.marginBottom *= factor;
    }
    if (options & TextIndent) {
        shape.firstIndent *= factor;
        shape.leftIndent *= factor;
    }
    for (SlideShape& member : shape.members)
        ScaleShape(e, member, factor, refX, refY, options);
}

} // namespace

QRectF Apply(const Exports& e, const std::vector<SlideShape*>& shapes, float factor, int32_t relativePosition,
             int32_t options)
{
    const QRectF box = BoundingBox(shapes);
    const float boxLeft = static_cast<float>(box.left());
    const float boxTop = static_cast<float>(box.top());
    const float boxWidth = static_cast<float>(box.width());
    const float boxHeight = static_cast<float>(box.height());
    const float refX = Reference(boxLeft, boxWidth, relativePosition, 2, 4);
    const float refY = Reference(boxTop, boxHeight, relativePosition, 16, 32);
    for (SlideShape* shape : shapes)
        ScaleShape(e, *shape, factor, refX, refY, options);
    float newLeft = boxLeft;
    float newTop = boxTop;
    e.boxPos(&newLeft, &newTop, relativePosition, boxWidth * factor, boxHeight * factor, boxWidth, boxHeight);
    return QRectF(newLeft, newTop, boxWidth * factor, boxHeight * factor);
}

} // namespace ResizeSelection
