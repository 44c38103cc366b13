#include "helpers/Geometry.h"
#include "core/SettingsHelper.h"
#include "grid/SmartHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zuvo {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
// The gap beside a table of a single column or row.
constexpr float LoneGap = 10.0f;

// The geometry that one direction of the table works on: columns run along
// X (Left, Width), rows along Y (Top, Height).
struct Axis {
    float ShapeModel::*start;
    float ShapeModel::*extent;
    float ShapeModel::*crossStart;
    bool rows;
};

constexpr Axis Columns{&ShapeModel::Left, &ShapeModel::Width, &ShapeModel::Top, false};
constexpr Axis Rows{&ShapeModel::Top, &ShapeModel::Height, &ShapeModel::Left, true};

float End(const ShapeModel& shape, const Axis& axis)
{
    return shape.*axis.start + shape.*axis.extent;
}

float SmallestStart(const ShapeList& shapes, const Axis& axis)
{
    if (shapes.empty())
        return 0;
    float smallest = Infinity;
    for (const auto& shape : shapes)
        smallest = std::min(smallest, (*shape).*axis.start);
    return smallest;
}

float LargestEnd(const ShapeList& shapes, const Axis& axis)
{
    if (shapes.empty())
        return 0;
    float largest = -Infinity;
    for (const auto& shape : shapes)
        largest = std::max(largest, End(*shape, axis));
    return largest;
}

// The mean empty space between neighbouring columns (rows), never negative.
float Gap(const std::vector<ShapeList>& groups, float total, const Axis& axis)
{
    if (groups.size() < 2)
        return LoneGap;
    float sum = 0;
    for (const auto& group : groups) {
        // Measured from below every coordinate, like the detection's spans.
        float maximum = -Infinity, minimum = std::numeric_limits<float>::max();
        for (const auto& shape : group) {
            maximum = std::max(maximum, End(*shape, axis));
            minimum = std::min(minimum, (*shape).*axis.start);
        }
        sum += maximum - minimum;
    }
    const float gap = (total - sum) / static_cast<float>(groups.size() - 1);
    return gap > 0 ? gap : 0;
}

// Moves shapes along the axis; a group's members move with it.
void Shift(const ShapeList& shapes, float by, const Axis& axis)
{
    for (const auto& shape : shapes) {
        for (const auto& member : *shape->GroupItems)
            (*member).*axis.start += by;
        (*shape).*axis.start += by;
    }
}

void ResizeAlong(ShapeModel& shape, float factor, float reference, bool preserve, const Axis& axis)
{
    const bool keep = preserve && shape.shouldPreserveAspectRatio();
    if (axis.rows)
        InteropHelper::ResizeShape(shape, 1, factor, keep, 0, reference);
    else
        InteropHelper::ResizeShape(shape, factor, 1, keep, reference, 0);
}

// Scales the shapes along the axis about reference so that a table whose
// footprint is now newFootprint spans total again. A group of the host is
// scaled member by member (the host recomputes its frame); copies are
// scaled whole. A copied group then lines up with its source's members
// across the axis, since those were scaled one by one.
void ScaleBack(const ShapeList& working, float total, float newFootprint, float reference, bool preserve,
               const Axis& axis, bool alignCopiedGroups)
{
    if (newFootprint == 0)
        return;
    const float factor = total / newFootprint;
    if (!std::isfinite(factor))
        return;
    for (const auto& shape : working) {
        if (shape->IsGroup && shape->DuplicatedFrom == 0) {
            for (const auto& member : *shape->GroupItems)
                ResizeAlong(*member, factor, reference, preserve, axis);
            continue;
        }
        ResizeAlong(*shape, factor, reference, preserve, axis);
        if (!alignCopiedGroups || !shape->IsGroup || shape->DuplicatedFrom == 0)
            continue;
        const auto source = std::find_if(working.begin(), working.end(), [&](const ShapeModelRef& candidate) {
            return candidate->id() != -1 && candidate->id() == shape->DuplicatedFrom;
        });
        // A source group sent without its members gives nothing to line up
        // with; the copy then stays where the scaling put it.
        if (source == working.end() || (*source)->GroupItems->Count() == 0)
            continue;
        float smallest = Infinity;
        for (const auto& member : *(*source)->GroupItems)
            smallest = std::min(smallest, (*member).*axis.crossStart);
        (*shape).*axis.crossStart = smallest;
    }
}

AddShapesResult AddLine(const ShapeRangeRef& shapeRange, bool resize, bool preserve, bool after, const Axis& axis)
{
    AddShapesResult result;
    if (!shapeRange || shapeRange->Count() == 0)
        return result;
    const std::vector<ShapeList> groups = SmartHelper::GetColsFromShapes(shapeRange->ToArray(), axis.rows);
    if (groups.empty())
        return result;
    ShapeList working;
    for (const auto& group : groups)
        working.insert(working.end(), group.begin(), group.end());

    const ShapeList& reference = after ? groups.back() : groups.front();
    const float refStart = SmallestStart(reference, axis);
    const float refEnd = LargestEnd(reference, axis);
    const float refExtent = refEnd - refStart;

    const float maxEnd = LargestEnd(working, axis);
    const float minStart = SmallestStart(working, axis);
    const float total = maxEnd - minStart;
    const float gap = Gap(groups, total, axis);

    // Each copy is placed from its own source; deleted shapes are not copied.
    bool copied = false;
    for (const auto& source : reference) {
        if (source->IsDeleted)
            continue;
        ShapeModelRef copy = source->Duplicate();
        const float start = (*source).*axis.start;
        const float extent = (*source).*axis.extent;
        if (after)
            (*copy).*axis.start = ((maxEnd + start) - refStart) + gap;
        else
            (*copy).*axis.start = ((minStart - gap) - extent) - (refEnd - (start + extent));
        working.push_back(copy);
        copy->Select();
        copied = true;
    }

    // Nothing added (every reference shape deleted): nothing to make room for.
    if (resize && copied) {
        // A line added before the table first takes the table's old start.
        if (!after)
            Shift(working, refExtent + gap, axis);
        const float newFootprint = LargestEnd(working, axis) - SmallestStart(working, axis);
        ScaleBack(working, total, newFootprint, minStart, preserve, axis, true);
    }
    result.NewShapes = std::move(working);
    return result;
}

ShapeList RemoveLine(const ShapeRangeRef& shapeRange, bool resize, bool preserve, bool first, const Axis& axis)
{
    if (!shapeRange || shapeRange->Count() == 0)
        return {};
    const std::vector<ShapeList> groups = SmartHelper::GetColsFromShapes(shapeRange->ToArray(), axis.rows);
    if (groups.empty())
        return {};
    ShapeList working;
    for (const auto& group : groups)
        working.insert(working.end(), group.begin(), group.end());

    const ShapeList& target = first ? groups.front() : groups.back();
    auto inTarget = [&](const ShapeModelRef& shape) {
        return std::any_of(target.begin(), target.end(), [&](const ShapeModelRef& t) { return *t == *shape; });
    };
    const float targetStart = SmallestStart(target, axis);
    float restStart = Infinity;
    bool anyRest = false;
    for (const auto& shape : working) {
        if (!inTarget(shape)) {
            restStart = std::min(restStart, (*shape).*axis.start);
            anyRest = true;
        }
    }
    if (!anyRest)
        restStart = targetStart;
    const float maxEnd = LargestEnd(working, axis);
    const float minStart = SmallestStart(working, axis);
    const float total = maxEnd - minStart;

    for (const auto& removed : target) {
        std::erase_if(working, [&](const ShapeModelRef& shape) { return *shape == *removed; });
        removed->Delete();
    }

    if (!working.empty() && resize) {
        // The rest slides over to where the removed first line started.
        if (first)
            Shift(working, -(restStart - targetStart), axis);
        const float newFootprint = LargestEnd(working, axis) - SmallestStart(working, axis);
        ScaleBack(working, total, newFootprint, minStart, preserve, axis, false);
    }
    return shapeRange->ToArray();
}

} // namespace

AddShapesResult SmartHelper::AddColumn(const ShapeRangeRef& shapeRange, bool resize,
                                       bool preserveSpecificShapesAspectRatio, bool addColumnToRight)
{
    return AddLine(shapeRange, resize, preserveSpecificShapesAspectRatio, addColumnToRight, Columns);
}

AddShapesResult SmartHelper::AddRow(const ShapeRangeRef& shapeRange, bool resize, bool preserveSpecificShapesAspectRatio,
                                    bool addRowToBottom)
{
    return AddLine(shapeRange, resize, preserveSpecificShapesAspectRatio, addRowToBottom, Rows);
}

ShapeList SmartHelper::RemoveLastColumn(const ShapeRangeRef& shapeRange, bool resize,
                                        bool preserveSpecificShapesAspectRatio)
{
    const bool flip = SettingsHelper::GetSetting<bool>(QStringLiteral("FlipAIEditingDirection")).value_or(false);
    return RemoveColumn(shapeRange, resize, preserveSpecificShapesAspectRatio, flip);
}

ShapeList SmartHelper::RemoveColumn(const ShapeRangeRef& shapeRange, bool resize,
                                    bool preserveSpecificShapesAspectRatio, bool removeLeftmost)
{
    return RemoveLine(shapeRange, resize, preserveSpecificShapesAspectRatio, removeLeftmost, Columns);
}

ShapeList SmartHelper::RemoveLastRow(const ShapeRangeRef& shapeRange, bool resize,
                                     bool preserveSpecificShapesAspectRatio)
{
    return RemoveLine(shapeRange, resize, preserveSpecificShapesAspectRatio, false, Rows);
}

void InteropHelper::ResizeShape(ShapeModel& shape, float HMultiplier, float VMultiplier, bool keepAspectRatio,
                                float refX, float refY)
{
    const Geometry::CosSin turn = Geometry::RotationCosSin(shape.Rotation, Geometry::RadiansOrder::PiOver180TimesDegrees);
    const float ac = std::abs(turn.cos), as = std::abs(turn.sin);
    const float w = shape.Width, h = shape.Height, l = shape.Left, t = shape.Top;

    float width, height;
    if (keepAspectRatio) {
        const float k = std::min(HMultiplier, VMultiplier);
        width = (w + (w * (k - 1)) * ac) + (w * (k - 1)) * as;
        height = (h + (h * (k - 1)) * as) + (h * (k - 1)) * ac;
    } else {
        width = (w + (w * (HMultiplier - 1)) * ac) + (w * (VMultiplier - 1)) * as;
        height = (h + (h * (HMultiplier - 1)) * as) + (h * (VMultiplier - 1)) * ac;
    }
    // A shrinking factor applied to a turned shape can overshoot below zero.
    shape.Width = width > 0 ? width : 0;
    shape.Height = height > 0 ? height : 0;

    shape.Left = ((HMultiplier * ((l + w / 2) - refX)) - shape.Width / 2) + refX;
    shape.Top = ((VMultiplier * ((t + h / 2) - refY)) - shape.Height / 2) + refY;
}

} // namespace zuvo
