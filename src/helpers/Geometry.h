#pragma once

#include "boundary/PointF.h"
#include "core/OptionSet.h"

#include <QRect>

#include <array>
#include <cstdint>
#include <optional>

namespace zuvo {

// A reference point of a shape: one member on each axis, as a bit set. The
// value the host passes is kept whole, unknown bits included.
struct RelativePosEnum : OptionSet<RelativePosEnum> {
    using OptionSet<RelativePosEnum>::OptionSet;

    static const RelativePosEnum None;
    static const RelativePosEnum Left;
    static const RelativePosEnum Middle;
    static const RelativePosEnum Right;
    static const RelativePosEnum Top;
    static const RelativePosEnum Center;
    static const RelativePosEnum Bottom;

    // The horizontal members left to right, the vertical ones top to bottom.
    static const std::array<RelativePosEnum, 3> XAxisItems;
    static const std::array<RelativePosEnum, 3> YAxisItems;

    constexpr int32_t id() const { return rawValue; }
};

inline constexpr RelativePosEnum RelativePosEnum::None{0};
inline constexpr RelativePosEnum RelativePosEnum::Left{1};
inline constexpr RelativePosEnum RelativePosEnum::Middle{2};
inline constexpr RelativePosEnum RelativePosEnum::Right{4};
inline constexpr RelativePosEnum RelativePosEnum::Top{8};
inline constexpr RelativePosEnum RelativePosEnum::Center{16};
inline constexpr RelativePosEnum RelativePosEnum::Bottom{32};
inline constexpr std::array<RelativePosEnum, 3> RelativePosEnum::XAxisItems{RelativePosEnum::Left, RelativePosEnum::Middle,
                                                                            RelativePosEnum::Right};
inline constexpr std::array<RelativePosEnum, 3> RelativePosEnum::YAxisItems{RelativePosEnum::Top, RelativePosEnum::Center,
                                                                            RelativePosEnum::Bottom};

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
