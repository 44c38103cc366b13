#pragma once

#include "boundary/PointF.h"

#include <QRect>

#include <cstdint>
#include <optional>

namespace zuvo {

// A reference point of a shape as a bit set: one bit on each axis.
enum RelativePosEnum : int32_t {
    RelativePosLeft = 1,
    RelativePosMiddle = 2,
    RelativePosRight = 4,
    RelativePosTop = 8,
    RelativePosCenter = 16,
    RelativePosBottom = 32,
};

// The calculations behind the shape commands, in single precision with the
// operations in the order given; lengths in the caller's unit (points).
namespace Geometry {

// The two orders in which the rotation exports turn degrees into radians.
// They round differently in single precision for many angles (17 degrees
// moves a resized width by one unit in the last place). Each caller keeps
// the order its results were defined with: ResizeShapeNewSize degrees x pi /
// 180, the table engine's InteropHelper::ResizeShape (pi / 180) x degrees;
// one order for both would change one export's results.
enum class RadiansOrder { DegreesTimesPiOver180, PiOver180TimesDegrees };

struct CosSin {
    float cos;
    float sin;
};

// The cosine and sine of a rotation in degrees, exact at 0, 90, 180 and 270;
// every other angle (other multiples of 90 included) goes through the
// single-precision trigonometric functions.
CosSin RotationCosSin(float degrees, RadiansOrder order);

// The start of the span [position, position + size] mirrored about axisSum / 2.
float FlipShapeNewPos(float position, float size, float axisSum);

// The new width (isWidth) or height of a shape rotated by rotation degrees
// whose bounding box is scaled by factorH and factorV.
float ResizeShapeNewSize(bool isWidth, float size, float rotation, float factorH, float factorV);

// The new start of a span whose centre is scaled by factor about reference.
float ResizeShapeNewPos(float position, float oldSize, float newSize, float factor, float reference);

// The point at angle radians on the circle, clockwise from straight above
// the centre on a slide (y grows downwards); nullopt for radius 0.
std::optional<PointF> GetPosOnCircle(PointF centre, float radius, float angle);

// The angle at vertex between the directions to p1 and p2, classified:
// 0 (60 degrees or less), pi / 2, or pi (120 degrees or more); 0 when the
// vertex lies on either point.
float GetAngleRadians(PointF vertex, PointF p1, PointF p2);

// The line-head size code to use after scaling by ratio.
int32_t ResizeLineHead(int32_t size, float ratio);

// Moves a resized shape's top-left corner so that its reference point
// (a RelativePosEnum bit set) stays where it was.
void ResizeGetNewPos(float& left, float& top, int32_t relativePosition, float newWidth, float newHeight,
                     float oldWidth, float oldHeight);

// A screen frame from Qt's coordinates (origin top-left of the primary
// screen, y downwards) to the add-in's (origin bottom-left, y upwards).
QRect ToBottomLeftOrigin(const QRect& frame, const QRect& primary);

} // namespace Geometry

// The frame of the main screen (the screen of the focused window, else the
// primary screen), origin bottom-left; nullopt without a GUI application or
// without screens.
std::optional<QRect> MainScreenFrame();

} // namespace zuvo
