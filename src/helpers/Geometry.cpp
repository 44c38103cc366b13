/*
 * Pure single-precision helpers for the shape commands: mirroring, rotation-aware resizing, circle
 * points, angle classes, line-head codes and a change of screen origin. The functions share no
 * state; among them, only ResizeShapeNewSize calls RotationCosSin.
 */
#include "helpers/Geometry.h"

#include "helpers/Units.h"

#include <cmath>
#include <numbers>

namespace zuvo::Geometry {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
}

float FlipShapeNewPos(float position, float size, float axisSum)
{
    // Example: position 10, size 20 and axisSum 100 give 70, which is where the old end 30 lands
    // when mirrored.
    return axisSum - (position + size);
}

CosSin RotationCosSin(float degrees, RadiansOrder order)
{
    // The quarter turns return exact values so that, e.g., cos 90 is 0 rather than a small float
    // residue.
    if (degrees == 0)
        return {1, 0};
    if (degrees == 90)
        return {0, 1};
    if (degrees == 180)
        return {-1, 0};
    if (degrees == 270)
        return {0, -1};
    const float radians =
        order == RadiansOrder::DegreesTimesPiOver180 ? degrees * Pi / 180.0f : (Pi / 180.0f) * degrees;
    return {std::cos(radians), std::sin(radians)};
}

float ResizeShapeNewSize(bool isWidth, float size, float rotation, float factorH, float factorV)
{
    const CosSin turn = RotationCosSin(rotation, RadiansOrder::DegreesTimesPiOver180);
    const float ac = std::fabs(turn.cos);
    const float as = std::fabs(turn.sin);
    if (isWidth)
        return size + size * (factorH - 1) * ac + size * (factorV - 1) * as;
    return size + size * (factorH - 1) * as + size * (factorV - 1) * ac;
}

float ResizeShapeNewPos(float position, float oldSize, float newSize, float factor, float reference)
{
    // Example: position 10, oldSize 20, newSize 40, factor 2, reference 0. The centre 20 moves to
    // 40, so the new start is 20.
    return factor * (position + oldSize / 2 - reference) - newSize / 2 + reference;
}

std::optional<PointF> GetPosOnCircle(PointF centre, float radius, float angle)
{
    if (radius == 0)
        return std::nullopt;
    // The quarter-turn offset makes angle 0 give (centre.X, centre.Y - radius).
    const float a = angle - Pi / 2;
    return PointF(centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a));
}

float GetAngleRadians(PointF vertex, PointF p1, PointF p2)
{
    const float d1 = StaticHelper::GetDistance(p1, p2);
    const float d2 = StaticHelper::GetDistance(p2, vertex);
    const float d3 = StaticHelper::GetDistance(p1, vertex);
    if (d2 == 0 || d3 == 0)
        return 0;
    const float cosine = (d2 * d2 + d3 * d3 - d1 * d1) / (2 * d2 * d3);
    // Rounding the law-of-cosines value to -1, 0 or 1 picks the class. Cosine 0.5 rounds to 1 and
    // gives 0; 0.49 gives pi / 2. A NaN becomes 0 at the return.
    const float angle = std::acos(std::round(cosine));
    return std::isfinite(angle) ? angle : 0;
}

int32_t ResizeLineHead(int32_t size, float ratio)
{
    // Example: size 3 with ratio 0.6 returns 1; sizes other than 1 to 3 return 0.
    switch (size) {
    case 1:
        return -1;
    case 2:
        return ratio >= 0.77f ? 1 : -1;
    case 3:
        if (ratio >= 0.74f)
            return 2;
        if (ratio >= 0.57f)
            return 1;
        return -1;
    default:
        return 0;
    }
}

void ResizeGetNewPos(float& left, float& top, int32_t relativePosition, float newWidth, float newHeight,
                     float oldWidth, float oldHeight)
{
    const RelativePosEnum reference(relativePosition);
    // Middle is tested before Right, and Center before Bottom; Left, Top or no bit leave the
    // coordinate unchanged. Example: Right with old width 100 and new width 60 adds 40 to left.
    if (reference.contains(RelativePosEnum::Middle))
        left += (oldWidth - newWidth) / 2;
    else if (reference.contains(RelativePosEnum::Right))
        left += oldWidth - newWidth;
    if (reference.contains(RelativePosEnum::Center))
        top += (oldHeight - newHeight) / 2;
    else if (reference.contains(RelativePosEnum::Bottom))
        top += oldHeight - newHeight;
}

QRect ToBottomLeftOrigin(const QRect& frame, const QRect& primary)
{
    const int primaryBottom = primary.y() + primary.height();
    // Example: primary (0, 0, 1920, 1080) and frame (100, 50, 400, 300) give y = 1080 - 350 = 730.
    return QRect(frame.x() - primary.x(), primaryBottom - (frame.y() + frame.height()), frame.width(), frame.height());
}

} // namespace zuvo::Geometry
