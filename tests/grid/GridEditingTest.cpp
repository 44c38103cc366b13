/*
 * Checks SmartHelper's grid edits (AddColumn, AddRow, RemoveColumn and RemoveLastRow) and
 * InteropHelper::ResizeShape against hand-worked frames. Each test builds boxes, groups or
 * aspect-flagged shapes, runs one edit, and compares the returned list and the mutated source
 * frames. AddColumn and AddRow return the sources grouped column by column or row by row, followed
 * by the copies, each with id -1 and a DuplicatedFrom naming its source. When the resize flag is
 * set, the remaining shapes are scaled so the table keeps its footprint; proportions are kept only
 * when both the caller and the shape ask for it.
 */
#include "GridFixtures.h"
#include "helpers/Geometry.h"

#include <cmath>
#include <numbers>
#include <string>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Two columns of two rows: [0,100] and [110,210] wide, rows at 0 and 70.
ShapeList TwoByTwo()
{
    // The table spans 0 to 210 across and 0 to 120 down, with a 10-point column gap and a 20-point
    // row gap.
    return {Box(1, 0, 0, 100, 50), Box(2, 110, 0, 100, 50), Box(3, 0, 70, 100, 50), Box(4, 110, 70, 100, 50)};
}

// Picks out the copies, identified by id -1, in the order the result lists them.
ShapeList Copies(const ShapeList& shapes)
{
    ShapeList copies;
    for (const auto& s : shapes)
        if (s->id() == -1)
            copies.push_back(s);
    return copies;
}

TEST(AddColumn, OneColumnToTheRightWithoutResize)
{
    auto s1 = Box(1, 0, 0, 100, 50), s2 = Box(2, 0, 70, 100, 50);
    // The arguments after the range are resize, keep proportions and to the right.
    const AddShapesResult result = SmartHelper::AddColumn(Range({s1, s2}), false, false, true);
    EXPECT_TRUE(result.Res);
    EXPECT_TRUE(result.Message.isEmpty());
    // Sources first, then one copy per source in the same order.
    ASSERT_EQ(Ids(result.NewShapes), (std::vector<int32_t>{1, 2, -1, -1}));
    for (std::size_t i = 0; i < 2; ++i) {
        const ShapeModel& copy = *result.NewShapes[2 + i];
        const ShapeModel& source = *result.NewShapes[i];
        // Only the copies come back selected; each sits at 110 with its source's top and size, and
        // the sources keep their frames.
        EXPECT_EQ(copy.DuplicatedFrom, source.id());
        EXPECT_TRUE(copy.IsSelected);
        EXPECT_FRAME(copy, Frame{110, source.Top, 100, 50});
        EXPECT_FALSE(source.IsSelected);
    }
    EXPECT_FRAME(*s1, Frame{0, 0, 100, 50});
}

struct CopyPlacementCase {
    std::string name;
    std::vector<Frame> columns; // one shape per column, in column order
    bool toRight;
    // Expected Left of the one copy.
    float expectedCopyLeft;
};

std::ostream& operator<<(std::ostream& out, const CopyPlacementCase& c)
{
    return out << c.name;
}

class AddColumnPlacement : public ::testing::TestWithParam<CopyPlacementCase> {};

// Right of the table, the copy's Left is the last column's right edge plus the mean gap. Left of
// the table, it is the first column's left edge minus the mean gap and the copy's width.
TEST_P(AddColumnPlacement, CopySitsOneMeanGapBeyondTheTable)
{
    ShapeList shapes;
    int32_t id = 1;
    for (const Frame& f : GetParam().columns)
        shapes.push_back(Box(id++, f.left, f.top, f.width, f.height));
    const AddShapesResult result = SmartHelper::AddColumn(Range(shapes), false, false, GetParam().toRight);
    const ShapeList copies = Copies(result.NewShapes);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FLOAT_EQ(copies[0]->Left, GetParam().expectedCopyLeft);
}

// Traces: gaps 10 and 30 give a mean of 20, so 340 + 20 = 360; a gap of -5 clamps to 0, so 195;
// left of the table, 0 - 10 - 100 = -110; a gap of 20 after a right edge of -180 gives -160.
INSTANTIATE_TEST_SUITE_P(
    Gaps, AddColumnPlacement,
    ::testing::Values(
        // Gaps of 10 and 30: the mean, 20, follows the last column.
        CopyPlacementCase{"MeanOfUnequalGaps", {{0, 0, 100, 50}, {110, 0, 100, 50}, {240, 0, 100, 50}}, true, 360},
        // Columns that overlap a little: the mean is negative, clamped to 0.
        CopyPlacementCase{"OverlapGivesNoGap", {{0, 0, 100, 50}, {95, 0, 100, 50}}, true, 195},
        CopyPlacementCase{"LeftOfTheTable", {{0, 0, 100, 50}, {110, 0, 100, 50}}, false, -110},
        CopyPlacementCase{"NegativePositions", {{-400, 0, 100, 50}, {-280, 0, 100, 50}}, true, -160}),
    [](const ::testing::TestParamInfo<CopyPlacementCase>& testInfo) { return testInfo.param.name; });

TEST(AddColumn, LeftWithResizeKeepsTheTablesFootprint)
{
    const ShapeList shapes = TwoByTwo();
    const AddShapesResult result = SmartHelper::AddColumn(Range(shapes), true, false, false);
    // The sources come back column by column, 1 and 3 then 2 and 4, not in input order.
    ASSERT_EQ(Ids(result.NewShapes), (std::vector<int32_t>{1, 3, 2, 4, -1, -1}));
    // Scaled about the left edge by 210 / 320: the new column takes the left end.
    EXPECT_FRAME(*result.NewShapes[4], Frame{0, 0, 65.625f, 50});
    EXPECT_FRAME(*result.NewShapes[5], Frame{0, 70, 65.625f, 50});
    // Before scaling, the new column fills -110 to -10 and the old columns start at 0 and 110.
    // Shifted to start at 0 and scaled by 0.65625, they start at 0, 72.1875 and 144.375.
    EXPECT_FRAME(*shapes[0], Frame{72.1875f, 0, 65.625f, 50});
    EXPECT_FRAME(*shapes[2], Frame{72.1875f, 70, 65.625f, 50});
    EXPECT_FRAME(*shapes[1], Frame{144.375f, 0, 65.625f, 50});
    EXPECT_FRAME(*shapes[3], Frame{144.375f, 70, 65.625f, 50});
}

TEST(AddColumn, RightWithResizeKeepsTheTablesFootprint)
{
    const ShapeList shapes = TwoByTwo();
    const AddShapesResult result = SmartHelper::AddColumn(Range(shapes), true, false, true);
    // The table's overall extent across every returned shape, sources and copies together.
    float left = 1e9f, right = -1e9f;
    for (const auto& s : result.NewShapes) {
        left = std::min(left, s->Left);
        right = std::max(right, s->Left + s->Width);
        EXPECT_FLOAT_EQ(s->Width, 65.625f);
    }
    EXPECT_FLOAT_EQ(left, 0);
    EXPECT_FLOAT_EQ(right, 210);
}

TEST(AddColumn, ReferenceRightEdgeIsTheRightEdgeOfOneShape)
{
    // The widest shape is not the rightmost: the column's edge is 100, not
    // the rightmost Left (20) plus the widest Width (100).
    auto wide = Box(1, 0, 0, 100, 30), narrow = Box(2, 20, 40, 50, 30);
    // To the left, each copy moves by the column's 100 width plus the 10 gap.
    const AddShapesResult result = SmartHelper::AddColumn(Range({wide, narrow}), false, false, false);
    const ShapeList copies = Copies(result.NewShapes);
    ASSERT_EQ(copies.size(), 2u);
    // Each copy keeps its source's offset within the column, so the narrow copy sits 20 to the
    // right of the wide one.
    EXPECT_FLOAT_EQ(copies[0]->Left, -110);
    EXPECT_FLOAT_EQ(copies[1]->Left, -90);
}

TEST(AddColumn, EachCopyPairsWithItsOwnSourceWhenTheColumnHoldsADeletedShape)
{
    auto gone = Box(1, 0, 0, 100, 50);
    gone->IsDeleted = true;
    auto kept = Box(2, 20, 70, 60, 50);
    // The deleted shape gets no copy.
    const AddShapesResult result = SmartHelper::AddColumn(Range({gone, kept}), false, false, true);
    const ShapeList copies = Copies(result.NewShapes);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->DuplicatedFrom, 2);
    // 130 is the kept shape's 20 moved by 110, the whole 0 to 100 column plus 10, so the deleted
    // shape still counts toward the column's edges.
    EXPECT_FRAME(*copies[0], Frame{130, 70, 60, 50});
}

TEST(AddColumn, ReferenceColumnOfDeletedShapesAddsAndMovesNothing)
{
    ShapeList shapes = TwoByTwo();
    shapes[0]->IsDeleted = true;
    shapes[2]->IsDeleted = true;
    // The reference column for a left insert is the first column, and every shape in it is
    // deleted.
    const AddShapesResult result = SmartHelper::AddColumn(Range(shapes), true, false, false);
    // No copies are made, and the order is the same as in an ordinary column-by-column result.
    EXPECT_EQ(Ids(result.NewShapes), (std::vector<int32_t>{1, 3, 2, 4}));
    EXPECT_FRAME(*shapes[0], Frame{0, 0, 100, 50});
    EXPECT_FRAME(*shapes[1], Frame{110, 0, 100, 50});
}

TEST(AddColumn, DroppedHeaderIsLeftOutAndUnchanged)
{
    auto header = Box(9, 0, 0, 250, 30);
    ShapeList shapes{header, Box(1, 0, 50, 100, 40), Box(2, 150, 50, 100, 40)};
    const AddShapesResult result = SmartHelper::AddColumn(Range(shapes), true, false, true);
    // The header spans both columns, so detection drops it; it is neither returned nor resized.
    EXPECT_EQ(Ids(result.NewShapes), (std::vector<int32_t>{1, 2, -1}));
    EXPECT_FRAME(*header, Frame{0, 0, 250, 30});
}

TEST(AddColumn, EmptyRangeGivesNothing)
{
    // An empty range still reports success; a null range also gives no shapes.
    const AddShapesResult result = SmartHelper::AddColumn(Range({}), true, true, true);
    EXPECT_TRUE(result.Res);
    EXPECT_TRUE(result.NewShapes.empty());
    EXPECT_TRUE(SmartHelper::AddColumn(nullptr, true, true, true).NewShapes.empty());
}

// A group in the copied column: its members are scaled one by one and its own
// frame comes back as it was; its copy is scaled whole and lines up with the
// source's members.
TEST(AddColumn, GroupsScaleByMembersAndCopiesLineUpWithTheirSource)
{
    auto m1 = Box(11, 150, 0, 40, 50), m2 = Box(12, 210, 0, 40, 50);
    auto group = Group(10, {m1, m2}, /*preserveAspect=*/true);
    ShapeList shapes{Box(1, 0, 0, 100, 50), group, Box(2, 0, 70, 100, 50), Box(3, 150, 70, 100, 50)};
    // The columns run 0 to 100 and 150 to 250, with a gap of 50. The new 100-wide column brings
    // the total to 400, which is scaled back to 250.
    const AddShapesResult result = SmartHelper::AddColumn(Range(shapes), true, true, true);
    ASSERT_EQ(Ids(result.NewShapes), (std::vector<int32_t>{1, 2, 10, 3, -1, -1}));
    // factor 250 / 400
    EXPECT_FRAME(*group, Frame{150, 0, 100, 50});
    // Each member is scaled on its own: 150 becomes 93.75, 210 becomes 131.25, and 40 wide becomes
    // 25.
    EXPECT_FRAME(*m1, Frame{93.75f, 0, 25, 50});
    EXPECT_FRAME(*m2, Frame{131.25f, 0, 25, 50});
    const ShapeModel& groupCopy = *result.NewShapes[4];
    EXPECT_EQ(groupCopy.DuplicatedFrom, 10);
    EXPECT_TRUE(groupCopy.IsGroup);
    // The copied group carries no members of its own.
    EXPECT_EQ(groupCopy.GroupItems->Count(), 0u);
    // Kept proportions shrink it to 62.5 x 31.25 about its centre; the
    // source's members then set its top.
    EXPECT_FRAME(groupCopy, Frame{187.5f, 0, 62.5f, 31.25f});
}

TEST(AddColumn, CopyOfAGroupSentWithoutMembersKeepsItsScaledPlace)
{
    // A group whose frame is given but whose member list is empty.
    auto group = GroupWithFrame(10, Frame{150, 0, 100, 50}, {}, /*preserveAspect=*/true);
    ShapeList shapes{Box(1, 0, 0, 100, 50), group};
    const AddShapesResult result = SmartHelper::AddColumn(Range(shapes), true, true, true);
    const ShapeList copies = Copies(result.NewShapes);
    ASSERT_EQ(copies.size(), 1u);
    // The same factor of 250 / 400 applies. With no members to set the top, the height shrinks
    // about the centre, and (50 - 31.25) / 2 = 9.375.
    EXPECT_FRAME(*copies[0], Frame{187.5f, 9.375f, 62.5f, 31.25f});
}

// A shape keeps its proportions in the scaling only when both the caller and
// the shape ask for it.
struct AspectCase {
    std::string name;
    bool preserve, shapeAsks, kept;
};

std::ostream& operator<<(std::ostream& out, const AspectCase& c)
{
    return out << c.name;
}

ShapeModelRef AspectBox(int32_t id, float left, float top, float width, float height, bool preserveAspect)
{
    // Rotation is 0 and preserveAspect is passed in its own slot; the other arguments are fixed
    // for every shape here.
    return std::make_shared<ShapeModel>(id, left, top, width, height, 0, false, false, false,
                                        ShapeRangeModel::EmptyRange(), false, MsoShapeType::msoAutoShape,
                                        MsoAutoShapeType::msoShapeRectangle, preserveAspect, false, 0, false, false,
                                        0);
}

ShapeList AspectTwoByTwo(bool preserveAspect)
{
    return {AspectBox(1, 0, 0, 100, 50, preserveAspect), AspectBox(2, 110, 0, 100, 50, preserveAspect),
            AspectBox(3, 0, 70, 100, 50, preserveAspect), AspectBox(4, 110, 70, 100, 50, preserveAspect)};
}

class ScalingAspect : public ::testing::TestWithParam<AspectCase> {};

TEST_P(ScalingAspect, AddColumnShrinksTheHeightOnlyWhenProportionsAreKept)
{
    const AspectCase& c = GetParam();
    // shapeAsks goes into each shape, and preserve goes to the call.
    const ShapeList shapes = AspectTwoByTwo(c.shapeAsks);
    const AddShapesResult result = SmartHelper::AddColumn(Range(shapes), true, c.preserve, true);
    ASSERT_EQ(result.NewShapes.size(), 6u);
    // Factor 210 / 320; kept proportions shrink the height by it too, about
    // the shape's vertical centre.
    if (c.kept) {
        // Kept proportions shrink the height too: 50 becomes 32.8125, and the top moves down by
        // half the loss, 8.59375.
        EXPECT_FRAME(*shapes[0], Frame{0, 8.59375f, 65.625f, 32.8125f});
        // The last copy is shape 4's, in the new rightmost column at 144.375.
        EXPECT_FRAME(*result.NewShapes[5], Frame{144.375f, 78.59375f, 65.625f, 32.8125f});
    } else {
        EXPECT_FRAME(*shapes[0], Frame{0, 0, 65.625f, 50});
        EXPECT_FRAME(*result.NewShapes[5], Frame{144.375f, 70, 65.625f, 50});
    }
}

TEST_P(ScalingAspect, AddRowShrinksTheWidthOnlyWhenProportionsAreKept)
{
    const AspectCase& c = GetParam();
    const ShapeList shapes = AspectTwoByTwo(c.shapeAsks);
    // Rows are 120 tall in total; the new 50-high row plus a 20 gap makes 190, which is scaled
    // back to 120.
    SmartHelper::AddRow(Range(shapes), true, c.preserve, true);
    // Factor 120 / 190.
    const float factor = 120.0f / 190.0f;
    EXPECT_NEAR(shapes[0]->Height, 50 * factor, 1e-3);
    EXPECT_NEAR(shapes[0]->Width, c.kept ? 100 * factor : 100, 1e-3);
}

TEST_P(ScalingAspect, RemoveColumnStretchesTheWidthOnlyWithoutKeptProportions)
{
    const AspectCase& c = GetParam();
    const ShapeList shapes = AspectTwoByTwo(c.shapeAsks);
    // Removing the right column leaves one 100-wide column to stretch to 210.
    SmartHelper::RemoveColumn(Range(shapes), true, c.preserve, false);
    // Factor 2.1: kept proportions never grow a shape, only spread the centres.
    EXPECT_FRAME(*shapes[0], c.kept ? Frame{55, 0, 100, 50} : Frame{0, 0, 210, 50});
}

INSTANTIATE_TEST_SUITE_P(Flags, ScalingAspect,
                         ::testing::Values(AspectCase{"BothAsk", true, true, true},
                                           AspectCase{"OnlyTheCallerAsks", true, false, false},
                                           AspectCase{"OnlyTheShapeAsks", false, true, false},
                                           AspectCase{"NeitherAsks", false, false, false}),
                         [](const ::testing::TestParamInfo<AspectCase>& testInfo) { return testInfo.param.name; });

TEST(AddRow, BelowAndAboveWithoutResize)
{
    {
        const AddShapesResult result = SmartHelper::AddRow(Range(TwoByTwo()), false, false, true);
        ASSERT_EQ(Ids(result.NewShapes), (std::vector<int32_t>{1, 2, 3, 4, -1, -1}));
        // A row below starts at 70 + 50 + 20 = 140.
        EXPECT_FRAME(*result.NewShapes[4], Frame{0, 140, 100, 50});
        EXPECT_FRAME(*result.NewShapes[5], Frame{110, 140, 100, 50});
        EXPECT_EQ(result.NewShapes[5]->DuplicatedFrom, 4);
    }
    {
        const AddShapesResult result = SmartHelper::AddRow(Range(TwoByTwo()), false, false, false);
        // A row above starts at 0 - 50 - 20 = -70, and its first copy comes from shape 1.
        EXPECT_FRAME(*result.NewShapes[4], Frame{0, -70, 100, 50});
        EXPECT_EQ(result.NewShapes[4]->DuplicatedFrom, 1);
    }
}

TEST(AddRow, AboveWithResizeKeepsTheTablesHeight)
{
    const AddShapesResult result = SmartHelper::AddRow(Range(TwoByTwo()), true, false, false);
    ASSERT_EQ(result.NewShapes.size(), 6u);
    float top = 1e9f, bottom = -1e9f;
    for (const auto& s : result.NewShapes) {
        top = std::min(top, s->Top);
        bottom = std::max(bottom, s->Top + s->Height);
        EXPECT_FLOAT_EQ(s->Width, 100);
    }
    EXPECT_FLOAT_EQ(top, 0);
    // EXPECT_NEAR allows for rounding in the 120 / 190 factor.
    EXPECT_NEAR(bottom, 120, 1e-4);
    // The new row is on top.
    EXPECT_FLOAT_EQ(result.NewShapes[4]->Top, 0);
    // The old first row now starts below the bottom of the new top row.
    EXPECT_GT(result.NewShapes[0]->Top, result.NewShapes[4]->Top + result.NewShapes[4]->Height);
}

TEST(AddRow, CopiedGroupLinesUpWithTheLeftOfItsSourcesMembers)
{
    auto m1 = Box(11, 10, 100, 40, 30), m2 = Box(12, 60, 120, 40, 30);
    auto group = Group(10, {m1, m2}, /*preserveAspect=*/true);
    ShapeList shapes{Box(1, 0, 0, 100, 50), group};
    const AddShapesResult result = SmartHelper::AddRow(Range(shapes), true, true, true);
    const ShapeList copies = Copies(result.NewShapes);
    ASSERT_EQ(copies.size(), 1u);
    // The copy's Left comes from the leftmost member, 10.
    EXPECT_FLOAT_EQ(copies[0]->Left, 10);
}

TEST(RemoveColumn, RightmostWithResizeStretchesTheRest)
{
    const ShapeList shapes = TwoByTwo();
    const ShapeList result = SmartHelper::RemoveColumn(Range(shapes), true, false, false);
    // Deleted shapes stay in the result, only marked as deleted, and they keep their frames.
    EXPECT_EQ(Ids(result), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(shapes[1]->IsDeleted);
    EXPECT_TRUE(shapes[3]->IsDeleted);
    EXPECT_FALSE(shapes[0]->IsDeleted);
    EXPECT_FRAME(*shapes[0], Frame{0, 0, 210, 50});
    EXPECT_FRAME(*shapes[2], Frame{0, 70, 210, 50});
    // The deleted shape 2 keeps its original frame.
    EXPECT_FRAME(*shapes[1], Frame{110, 0, 100, 50});
}

TEST(RemoveColumn, LeftmostSlidesTheRestOverFirst)
{
    const ShapeList shapes = TwoByTwo();
    // With the last flag true, the leftmost column is removed instead.
    SmartHelper::RemoveColumn(Range(shapes), true, false, true);
    EXPECT_TRUE(shapes[0]->IsDeleted);
    EXPECT_TRUE(shapes[2]->IsDeleted);
    // Shapes 2 and 4 first slide from 110 to 0, then stretch from 100 to 210.
    EXPECT_FRAME(*shapes[1], Frame{0, 0, 210, 50});
    EXPECT_FRAME(*shapes[3], Frame{0, 70, 210, 50});
}

TEST(RemoveColumn, WithoutResizeOnlyMarks)
{
    const ShapeList shapes = TwoByTwo();
    // Without resize, the right column is marked deleted and nothing moves.
    SmartHelper::RemoveColumn(Range(shapes), false, false, false);
    EXPECT_FRAME(*shapes[0], Frame{0, 0, 100, 50});
    EXPECT_TRUE(shapes[1]->IsDeleted);
}

TEST(RemoveColumn, OnlyColumnIsDeletedWhole)
{
    ShapeList shapes{Box(1, 0, 0, 100, 50), Box(2, 0, 70, 100, 50)};
    // A one-column table is deleted whole and not rescaled.
    const ShapeList result = SmartHelper::RemoveColumn(Range(shapes), true, true, false);
    ASSERT_EQ(result.size(), 2u);
    for (const auto& s : shapes) {
        EXPECT_TRUE(s->IsDeleted);
        EXPECT_EQ(s->Width, 100);
    }
}

TEST(RemoveColumn, DroppedHeaderComesBackUnchanged)
{
    auto header = Box(9, 0, 0, 250, 30);
    ShapeList shapes{Box(1, 0, 50, 100, 40), header, Box(2, 150, 50, 100, 40)};
    const ShapeList result = SmartHelper::RemoveColumn(Range(shapes), true, false, false);
    // The header keeps its place in the input order and is neither deleted nor resized.
    EXPECT_EQ(Ids(result), (std::vector<int32_t>{1, 9, 2}));
    EXPECT_FALSE(header->IsDeleted);
    EXPECT_FRAME(*header, Frame{0, 0, 250, 30});
    EXPECT_TRUE(shapes[2]->IsDeleted);
}

TEST(RemoveColumn, GroupMembersMoveWithTheirGroup)
{
    auto m1 = Box(11, 150, 0, 40, 50), m2 = Box(12, 210, 0, 40, 50);
    auto group = Group(10, {m1, m2});
    ShapeList shapes{Box(1, 0, 0, 100, 50), group};
    // The box on the left is the column that goes.
    SmartHelper::RemoveColumn(Range(shapes), true, false, true);
    EXPECT_TRUE(shapes[0]->IsDeleted);
    // Slid left by 150, then the members are scaled to the old width of 250.
    EXPECT_FLOAT_EQ(group->Left, 0);
    EXPECT_FRAME(*m1, Frame{0, 0, 100, 50});
    EXPECT_FRAME(*m2, Frame{150, 0, 100, 50});
}

// The remaining footprint is 0 wide, so there is no factor to scale by, and the lines stay as they
// were.
TEST(RemoveColumn, ZeroFootprintIsNotScaled)
{
    // What remains is two zero-width lines on one vertical.
    ShapeList shapes{Box(1, 0, 0, 0, 50), Box(2, 0, 70, 0, 50), Box(3, 100, 0, 100, 50)};
    SmartHelper::RemoveColumn(Range(shapes), true, false, false);
    EXPECT_TRUE(shapes[2]->IsDeleted);
    EXPECT_FRAME(*shapes[0], Frame{0, 0, 0, 50});
    EXPECT_FRAME(*shapes[1], Frame{0, 70, 0, 50});
}

TEST(RemoveColumn, EmptyRangeGivesNothing)
{
    // A null range also gives an empty result, here through RemoveLastRow.
    EXPECT_TRUE(SmartHelper::RemoveColumn(Range({}), true, false, false).empty());
    EXPECT_TRUE(SmartHelper::RemoveLastRow(nullptr, true, false).empty());
}

TEST(RemoveLastRow, BottomRowWithResizeStretchesTheRest)
{
    const ShapeList shapes = TwoByTwo();
    const ShapeList result = SmartHelper::RemoveLastRow(Range(shapes), true, false);
    EXPECT_EQ(Ids(result), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(shapes[2]->IsDeleted);
    EXPECT_TRUE(shapes[3]->IsDeleted);
    // The top row's height goes from 50 to 120, a factor of 2.4, and the bottom row is marked
    // deleted.
    EXPECT_FRAME(*shapes[0], Frame{0, 0, 100, 120});
    EXPECT_FRAME(*shapes[1], Frame{110, 0, 100, 120});
}

struct ResizeCase {
    std::string name;
    // Rotation in degrees, then the horizontal and vertical factors.
    float rotation, h, v;
    bool keep;
    // The point the scaling is about.
    float refX, refY;
    Frame expected;
};

class ResizeShape : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeShape, SharesTheStretchByTheAngle)
{
    const ResizeCase& c = GetParam();
    // The box is 10, 10, 100, 50, so its centre is at (60, 35).
    auto shape = Box(1, 10, 10, 100, 50, c.rotation);
    InteropHelper::ResizeShape(*shape, c.h, c.v, c.keep, c.refX, c.refY);
    EXPECT_NEAR(shape->Left, c.expected.left, 1e-3);
    EXPECT_NEAR(shape->Top, c.expected.top, 1e-3);
    EXPECT_NEAR(shape->Width, c.expected.width, 1e-3);
    EXPECT_NEAR(shape->Height, c.expected.height, 1e-3);
    EXPECT_EQ(shape->Rotation, c.rotation);
}

// Traces: Flat doubles the width about 0, so Left is 20. At 90 degrees the doubling goes into the
// height, and the centre's x goes to 120, giving (70, -15). At 45 degrees the width becomes 100 +
// 100 cos 45 = 170.71. Keeping proportions at 0.5 halves both sides and the centre's x, giving (5,
// 22.5). Around x = 100, a centre at 60 becomes 80, so Left is 55. Around y = 10 with a factor of
// 2, a centre at 35 becomes 60 and the height becomes 100, so Top is 10.
INSTANTIATE_TEST_SUITE_P(
    Table, ResizeShape,
    ::testing::Values(
        ResizeCase{"Flat", 0, 2, 1, false, 0, 0, {20, 10, 200, 50}},
        // Turned a quarter: the horizontal stretch lands in the height.
        ResizeCase{"QuarterTurn", 90, 2, 1, false, 0, 0, {70, -15, 100, 100}},
        ResizeCase{"HalfTurn", 180, 2, 1, false, 0, 0, {20, 10, 200, 50}},
        ResizeCase{"ThreeQuarterTurn", 270, 2, 1, false, 0, 0, {70, -15, 100, 100}},
        ResizeCase{"EighthTurn", 45, 2, 1, false, 0, 0,
                   {120 - 170.71068f / 2, 35 - 85.35534f / 2, 170.71068f, 85.35534f}},
        ResizeCase{"KeepShrinksBothSides", 0, 0.5f, 1, true, 0, 0, {5, 22.5f, 50, 25}},
        ResizeCase{"KeepWithGrowthOnlySpreadsCentres", 0, 2, 1, true, 0, 0, {70, 10, 100, 50}},
        // Kept proportions on a turned shape overshoot: never below zero.
        ResizeCase{"NeverNegative", 45, 0.2f, 1, true, 0, 0, {12, 35, 0, 0}},
        ResizeCase{"AboutAReferenceX", 0, 0.5f, 1, false, 100, 0, {55, 10, 50, 50}},
        ResizeCase{"AboutAReferenceY", 0, 1, 2, false, 0, 10, {10, 10, 100, 100}}),
    [](const ::testing::TestParamInfo<ResizeCase>& testInfo) { return testInfo.param.name; });

// The table engine and the resize export turn degrees into radians in their
// own orders; at 17 degrees the two widths part by one unit in the last
// place, and each stays with its own.
TEST(ResizeShape, KeepsItsOwnRadiansOrderApartFromTheExport)
{
    constexpr float degrees = 17;
    constexpr float Pi = std::numbers::pi_v<float>;
    auto shape = Box(1, 0, 0, 100, 50, degrees);
    // Without a reference point, as in the 0, 0 table cases.
    InteropHelper::ResizeShape(*shape, 2, 1, false);
    const float exported = Geometry::ResizeShapeNewSize(true, 100, degrees, 2, 1);

    EXPECT_EQ(shape->Width, 100 + 100 * std::fabs(std::cos((Pi / 180.0f) * degrees)));
    EXPECT_EQ(exported, 100 + 100 * std::fabs(std::cos(degrees * Pi / 180.0f)));
    EXPECT_NE(shape->Width, exported);
    // The export's width is one float below the engine's.
    EXPECT_EQ(std::nextafter(exported, 1000.0f), shape->Width);
}

} // namespace
