#pragma once

#include "boundary/PointF.h"

namespace zuvo::StaticHelper {

// Unit conversions, in single precision with the operations in this order.
float centimetersToPoints(float x); // x * 72 / 2.54
float centimetersToInches(float x); // x / 2.54
float pointsToCentimeters(float x); // x / 72 * 2.54
float pointsToInches(float x);      // x / 72
float inchesToCentimeters(float x); // x * 2.54
float inchesToPoints(float x);      // x * 72
// The Euclidean distance, in single precision.
float GetDistance(PointF p1, PointF p2);

} // namespace zuvo::StaticHelper
