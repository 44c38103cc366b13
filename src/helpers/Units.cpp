#include "helpers/Units.h"

#include <cmath>

namespace zuvo {

// Single precision throughout, with 2.54 as the nearest float, so that the
// results match the values stored and compared elsewhere bit for bit.

float StaticHelper::centimetersToPoints(float x)
{
    return x * 72.0f / 2.54f;
}

float StaticHelper::centimetersToInches(float x)
{
    return x / 2.54f;
}

float StaticHelper::pointsToCentimeters(float x)
{
    return x / 72.0f * 2.54f;
}

float StaticHelper::pointsToInches(float x)
{
    return x / 72.0f;
}

float StaticHelper::inchesToCentimeters(float x)
{
    return x * 2.54f;
}

float StaticHelper::inchesToPoints(float x)
{
    return x * 72.0f;
}

float StaticHelper::GetDistance(PointF p1, PointF p2)
{
    const float dx = p2.X - p1.X;
    const float dy = p2.Y - p1.Y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace zuvo
