// Geometry: small calculations for the macro code's shape commands.
#include "bridge/ExportGuard.h"
#include "helpers/Geometry.h"
#include "boundary/VbaBool.h"

#include <zuvo/addin.h>

#include <limits>

using namespace zuvo;

namespace {
// The float exports return this when an exception is caught, and GetAngleRadians also returns it
// for a null point.
constexpr float FloatFailure = -1.0f;
}

extern "C" {

// Passes straight through to Geometry; the guard only turns an exception into FloatFailure.
float FlipShapeNewPos(float position, float size, float axisSum)
{
    return GuardedExport("FlipShapeNewPos(position:size:axisSum:)", FloatFailure,
                         [&] { return Geometry::FlipShapeNewPos(position, size, axisSum); });
}

// When MainScreenFrame yields no frame, the outputs keep the host's values and the call still
// returns 0. The frame's integer coordinates are cast to float.
int32_t GetCurrentScreen(float* x, float* y, float* width, float* height)
{
    return GuardedExport("GetCurrentScreen(x:y:width:height:)", int32_t(-1), [&] {
        if (x == nullptr || y == nullptr || width == nullptr || height == nullptr)
            return int32_t(-1);
        if (const std::optional<QRect> frame = MainScreenFrame()) {
            *x = static_cast<float>(frame->x());
            *y = static_cast<float>(frame->y());
            *width = static_cast<float>(frame->width());
            *height = static_cast<float>(frame->height());
        }
        return int32_t(0);
    });
}

// The VbaBool is read with ReadVbaBool before the calculation.
float ResizeShapeNewSize(::VbaBool isWidth, float size, float rotation, float factorH, float factorV)
{
    return GuardedExport("ResizeShapeNewSize(isWidth:size:rotation:factorH:factorV:)", FloatFailure, [&] {
        return Geometry::ResizeShapeNewSize(ReadVbaBool(isWidth), size, rotation, factorH, factorV);
    });
}

float ResizeShapeNewPos(float position, float oldSize, float newSize, float factor, float reference)
{
    return GuardedExport("ResizeShapeNewPos(position:oldSize:newSize:factor:reference:)", FloatFailure,
                         [&] { return Geometry::ResizeShapeNewPos(position, oldSize, newSize, factor, reference); });
}

// Returns -1 for a null point or when Geometry yields no point; result is written only on success.
int32_t GetPosOnCircle(const ::PointF* centre, ::PointF* result, float radius, float angle)
{
    return GuardedExport("GetPosOnCircle(centre:result:radius:angle:)", int32_t(-1), [&] {
        if (centre == nullptr || result == nullptr)
            return int32_t(-1);
        const std::optional<zuvo::PointF> point = Geometry::GetPosOnCircle(*centre, radius, angle);
        if (!point)
            return int32_t(-1);
        *result = *point;
        return int32_t(0);
    });
}

float GetAngleRadians(const ::PointF* vertex, const ::PointF* p1, const ::PointF* p2)
{
    return GuardedExport("GetAngleRadians(vertex:p1:p2:)", FloatFailure, [&] {
        if (vertex == nullptr || p1 == nullptr || p2 == nullptr)
            return FloatFailure;
        return Geometry::GetAngleRadians(*vertex, *p1, *p2);
    });
}

// A caught exception returns 0 here, not -1.
int32_t ResizeLineHead(int32_t size, float ratio)
{
    return GuardedExport("ResizeLineHead(size:ratio:)", int32_t(0), [&] { return Geometry::ResizeLineHead(size, ratio); });
}

// left and top are in-out values. They are copied into locals, adjusted by Geometry and only then
// written back, so an exception inside leaves the host's values unchanged.
int32_t ResizeGetNewPos(float* left, float* top, int32_t relativePosition, float newWidth, float newHeight,
                        float oldWidth, float oldHeight)
{
    return GuardedExport("ResizeGetNewPos(left:top:relativePosition:newWidth:newHeight:oldWidth:oldHeight:)",
                         int32_t(-1), [&] {
                             if (left == nullptr || top == nullptr)
                                 return int32_t(-1);
                             float newLeft = *left;
                             float newTop = *top;
                             Geometry::ResizeGetNewPos(newLeft, newTop, relativePosition, newWidth, newHeight,
                                                       oldWidth, oldHeight);
                             *left = newLeft;
                             *top = newTop;
                             return int32_t(0);
                         });
}

} // extern "C"
