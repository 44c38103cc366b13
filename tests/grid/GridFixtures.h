/*
 * Builds ShapeModel fixtures for the grid tests and checks their frames. Box makes a single
 * rectangle autoshape, while Group and GroupWithFrame wrap a member list in a new ShapeRangeModel
 * as an msoGroup shape. Range wraps a list for the SmartHelper calls. Ids reduces results to ids,
 * so a whole grouping compares with one EXPECT_EQ. FrameOf with EXPECT_FRAME compares positions
 * with a tolerance, and Frame's exact equality serves where nothing may move.
 */
#pragma once

#include "grid/SmartHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <vector>

namespace zuvo::test {

// Four floats in points. The defaulted == compares exactly, so EXPECT_EQ on Frames suits only
// values that must stay identical, such as untouched shapes.
struct Frame {
    float left, top, width, height;
    bool operator==(const Frame&) const = default;
};

// Only id, frame and rotation vary. Every other constructor argument is fixed, giving a rectangle
// autoshape with an empty shape range.
inline ShapeModelRef Box(int32_t id, float left, float top, float width, float height, float rotation = 0)
{
    return std::make_shared<ShapeModel>(id, left, top, width, height, 0, false, false, false,
                                        ShapeRangeModel::EmptyRange(), false, MsoShapeType::msoAutoShape,
                                        MsoAutoShapeType::msoShapeRectangle, false, false, rotation, false, false, 0);
}

// The frame is taken as given, so a test can give a group a frame that differs from its members'
// bounds.
inline ShapeModelRef GroupWithFrame(int32_t id, Frame frame, const ShapeList& members, bool preserveAspect = false)
{
    return std::make_shared<ShapeModel>(id, frame.left, frame.top, frame.width, frame.height, 0, false, false, true,
                                        std::make_shared<ShapeRangeModel>(members), false, MsoShapeType::msoGroup,
                                        MsoAutoShapeType::msoShapeMixed, preserveAspect, false, 0, false, false, 0);
}

// A group whose frame is its members' bounding box, as the host reports it.
inline ShapeModelRef Group(int32_t id, const ShapeList& members, bool preserveAspect = false)
{
    // The sentinels start at the float extremes so the first member sets every edge. Members at
    // (0,0,100,50) and (110,70,100,50) end the loop at left 0, top 0, right 210 and bottom 120,
    // giving frame {0, 0, 210, 120}. An empty list leaves the sentinels in place, so pass at least
    // one member.
    float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;
    for (const auto& m : members) {
        left = std::min(left, m->Left);
        top = std::min(top, m->Top);
        right = std::max(right, m->Left + m->Width);
        bottom = std::max(bottom, m->Top + m->Height);
    }
    return GroupWithFrame(id, Frame{left, top, right - left, bottom - top}, members, preserveAspect);
}

inline ShapeRangeRef Range(const ShapeList& shapes)
{
    return std::make_shared<ShapeRangeModel>(shapes);
}

using IdGroups = std::vector<std::vector<int32_t>>;

inline IdGroups Ids(const std::vector<ShapeList>& groups)
{
    IdGroups ids;
    for (const auto& group : groups) {
        // emplace_back runs before the inner loop, so an empty group still yields an empty entry
        // and positions line up with the input groups.
        ids.emplace_back();
        for (const auto& shape : group)
            ids.back().push_back(shape->id());
    }
    return ids;
}

inline std::vector<int32_t> Ids(const ShapeList& shapes)
{
    std::vector<int32_t> ids;
    for (const auto& shape : shapes)
        ids.push_back(shape->id());
    return ids;
}

inline Frame FrameOf(const ShapeModel& shape)
{
    return Frame{shape.Left, shape.Top, shape.Width, shape.Height};
}

// Frames compared to a thousandth of a point: the engine's single-precision
// results are not always the decimal figures worked out by hand.
#define EXPECT_FRAME(shape, ...)                                                                             \
    do {                                                                                                     \
        const ::zuvo::test::Frame expectedFrame_ = __VA_ARGS__;                                              \
        const ::zuvo::test::Frame actualFrame_ = ::zuvo::test::FrameOf(shape);                               \
        EXPECT_NEAR(actualFrame_.left, expectedFrame_.left, 1e-3) << #shape << " left";                      \
        EXPECT_NEAR(actualFrame_.top, expectedFrame_.top, 1e-3) << #shape << " top";                         \
        EXPECT_NEAR(actualFrame_.width, expectedFrame_.width, 1e-3) << #shape << " width";                   \
        EXPECT_NEAR(actualFrame_.height, expectedFrame_.height, 1e-3) << #shape << " height";                \
    } while (false)

// Lets gtest print a Frame when an EXPECT_EQ on Frames fails. It sits in Frame's namespace so
// argument-dependent lookup finds it.
inline std::ostream& operator<<(std::ostream& out, const Frame& f)
{
    return out << "{" << f.left << ", " << f.top << ", " << f.width << ", " << f.height << "}";
}

} // namespace zuvo::test
