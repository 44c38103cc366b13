/*
 * Checks how AlignInMatrix lays shapes out in a rows-by-columns grid starting from the anchor
 * shape's top-left corner. Shapes fill cells in list order, row by row. Each column is as wide as
 * its widest shape and each row as tall as its tallest, with shapes centred in their cells. The
 * grid is shifted back when it passes the slide's right or bottom edge, but not when it starts
 * left of the slide. The guard cases leave every frame unchanged.
 */
#include "GridFixtures.h"

#include <limits>

using namespace zuvo;
using namespace zuvo::test;

namespace {

constexpr float SlideWidth = 960, SlideHeight = 540;

// The first shape moves to (10, 20) to act as anchor. The rest start away from every cell, for
// example shape 3 at (414, 278), so each expected frame shows a real move.
ShapeList Scattered(int count, float width = 100, float height = 50)
{
    ShapeList shapes;
    for (int i = 0; i < count; ++i)
        shapes.push_back(Box(i + 1, 400 + static_cast<float>(i) * 7, 300 - static_cast<float>(i) * 11, width, height));
    shapes[0]->Left = 10;
    shapes[0]->Top = 20;
    return shapes;
}

TEST(AlignInMatrix, TwoRowsOfThree)
{
    ShapeList shapes = Scattered(6);
    shapes[4]->Rotation = 30; // centred by its unrotated box all the same
    // After the slide size come rows, columns, horizontal gap and vertical gap. Columns step 100 +
    // 10 = 110, giving lefts 10, 120 and 230, and the second row starts at 20 + 50 + 10 = 80.
    SmartHelper::AlignInMatrix(shapes, *shapes[0], SlideWidth, SlideHeight, 2, 3, 10, 10);
    const float lefts[] = {10, 120, 230};
    for (int k = 0; k < 6; ++k)
        EXPECT_FRAME(*shapes[static_cast<std::size_t>(k)], Frame{lefts[k % 3], k < 3 ? 20.0f : 80.0f, 100, 50});
}

TEST(AlignInMatrix, ColumnsAsWideAsTheirWidestShape)
{
    ShapeList shapes{Box(1, 0, 0, 100, 50), Box(2, 500, 0, 40, 50), Box(3, 500, 0, 60, 50),
                     Box(4, 500, 0, 20, 50), Box(5, 500, 0, 80, 30), Box(6, 500, 0, 60, 50)};
    // The vertical gap is 5 here, so row 1 starts at 50 + 5 = 55. Shape 5, 30 high, is centred at
    // 80 with top 65. Shape 4, 20 wide in the 100-wide first column, gets left 40.
    SmartHelper::AlignInMatrix(shapes, *shapes[0], SlideWidth, SlideHeight, 2, 3, 10, 5);
    // Column widths 100, 80, 60: centres at 50, 150, 230; rows 50 high.
    EXPECT_FRAME(*shapes[1], Frame{130, 0, 40, 50});
    EXPECT_FRAME(*shapes[2], Frame{200, 0, 60, 50});
    EXPECT_FRAME(*shapes[3], Frame{40, 55, 20, 50});
    EXPECT_FRAME(*shapes[4], Frame{110, 65, 80, 30});
    EXPECT_FRAME(*shapes[5], Frame{200, 55, 60, 50});
}

TEST(AlignInMatrix, ShapesBeyondTheCellsStayPut)
{
    ShapeList shapes = Scattered(5);
    // Five shapes for four cells: the fifth has no cell, so its frame is recorded to prove it
    // stays put.
    const Frame last = FrameOf(*shapes[4]);
    SmartHelper::AlignInMatrix(shapes, *shapes[0], SlideWidth, SlideHeight, 2, 2, 10, 10);
    EXPECT_FRAME(*shapes[3], Frame{120, 80, 100, 50});
    EXPECT_FRAME(*shapes[4], last);
}

TEST(AlignInMatrix, FewerShapesThanCellsFillPartOfTheLastRow)
{
    ShapeList shapes = Scattered(4);
    SmartHelper::AlignInMatrix(shapes, *shapes[0], SlideWidth, SlideHeight, 2, 3, 10, 10);
    EXPECT_FRAME(*shapes[2], Frame{230, 20, 100, 50});
    EXPECT_FRAME(*shapes[3], Frame{10, 80, 100, 50});
}

TEST(AlignInMatrix, AnchorListedThirdStillStartsTheGrid)
{
    ShapeList shapes = Scattered(4);
    shapes[0]->Left = 500;
    shapes[2]->Left = 10;
    shapes[2]->Top = 20;
    // The anchor only gives the start point; cells still go in list order. So shapes[0] takes the
    // first cell and the anchor itself lands in the second row.
    SmartHelper::AlignInMatrix(shapes, *shapes[2], SlideWidth, SlideHeight, 2, 2, 10, 10);
    EXPECT_FRAME(*shapes[0], Frame{10, 20, 100, 50});
    EXPECT_FRAME(*shapes[1], Frame{120, 20, 100, 50});
    EXPECT_FRAME(*shapes[2], Frame{10, 80, 100, 50});
}

TEST(AlignInMatrix, PulledBackOverTheRightEdgeOnly)
{
    ShapeList shapes = Scattered(3);
    // The grid would end at 330; a slide 290 wide is 40 short.
    SmartHelper::AlignInMatrix(shapes, *shapes[0], 290, SlideHeight, 1, 3, 10, 10);
    // Every column moves left by 40, even the first, which ends up past the slide's left edge: 10
    // - 40 = -30 and 230 - 40 = 190.
    EXPECT_FRAME(*shapes[0], Frame{-30, 20, 100, 50});
    EXPECT_FRAME(*shapes[2], Frame{190, 20, 100, 50});
}

TEST(AlignInMatrix, PulledBackOverTheBottomEdge)
{
    ShapeList shapes = Scattered(4);
    // Bottom at 130; a slide 100 high is 30 short.
    SmartHelper::AlignInMatrix(shapes, *shapes[0], SlideWidth, 100, 2, 2, 10, 10);
    // Both rows move up 30, to tops -10 and 50, while lefts keep their places.
    EXPECT_FRAME(*shapes[0], Frame{10, -10, 100, 50});
    EXPECT_FRAME(*shapes[3], Frame{120, 50, 100, 50});
}

TEST(AlignInMatrix, GridLeftOfTheSlideIsNotCorrected)
{
    ShapeList shapes = Scattered(2);
    shapes[0]->Left = -200;
    SmartHelper::AlignInMatrix(shapes, *shapes[0], SlideWidth, SlideHeight, 1, 2, 10, 10);
    EXPECT_FRAME(*shapes[0], Frame{-200, 20, 100, 50});
    // -200 + 100 + 10 = -90: the grid keeps its place although it starts off the slide.
    EXPECT_FRAME(*shapes[1], Frame{-90, 20, 100, 50});
}

struct NoMoveCase {
    const char* name;
    int count;
    // Row and column counts; a zero or negative count must leave every shape where it was.
    int64_t rows, cols;
};

class AlignInMatrixNoMove : public ::testing::TestWithParam<NoMoveCase> {};

TEST_P(AlignInMatrixNoMove, NothingMoves)
{
    ShapeList shapes = Scattered(GetParam().count);
    std::vector<Frame> before;
    for (const auto& s : shapes)
        before.push_back(FrameOf(*s));
    SmartHelper::AlignInMatrix(shapes, *shapes[0], SlideWidth, SlideHeight, GetParam().rows, GetParam().cols, 10, 10);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        EXPECT_EQ(FrameOf(*shapes[i]), before[i]);
}

INSTANTIATE_TEST_SUITE_P(Guards, AlignInMatrixNoMove,
                         ::testing::Values(NoMoveCase{"OneShape", 1, 2, 2}, NoMoveCase{"NoRows", 4, 0, 2},
                                           NoMoveCase{"NoColumns", 4, 2, 0}, NoMoveCase{"NegativeRows", 4, -1, 2},
                                           NoMoveCase{"NegativeColumns", 4, 2, -3}),
                         [](const ::testing::TestParamInfo<NoMoveCase>& testInfo) { return testInfo.param.name; });

TEST(AlignInMatrix, HugeGridCostsOnlyItsShapes)
{
    ShapeList shapes = Scattered(3);
    // 2^31 - 1 rows and columns give far more cells than the three shapes. The 1e9 slide keeps
    // edge correction out, so the shapes fill the first row as usual and the call must still
    // finish in test time.
    const int64_t huge = std::numeric_limits<int32_t>::max();
    SmartHelper::AlignInMatrix(shapes, *shapes[0], 1e9f, 1e9f, huge, huge, 10, 10);
    EXPECT_FRAME(*shapes[1], Frame{120, 20, 100, 50});
    EXPECT_FRAME(*shapes[2], Frame{230, 20, 100, 50});
}

} // namespace
