// The table exports with the editing direction flipped in the user's settings.
#include "GridSupport.h"

using namespace zuvo::test;

namespace {

// Registers a global environment that writes a settings file with FlipAIEditingDirection set to
// true before the add-in starts, so every test in this file runs with the setting flipped.
const auto* const homeEnvironment =
    ::testing::AddGlobalTestEnvironment(AddinHome(R"({"FlipAIEditingDirection": true})"));

// Four 100 by 50 rectangles, ids 1 to 4, in two columns at left 0 and 110 (a gap of 10) and two
// rows at top 0 and 70 (a gap of 20).
std::vector<ShapeModelStruct> TwoByTwo()
{
    return {Rec(1, 0, 0, 100, 50), Rec(2, 110, 0, 100, 50), Rec(3, 0, 70, 100, 50), Rec(4, 110, 70, 100, 50)};
}

TEST(FlippedDirection, AddColCalculateAddsOnTheLeft)
{
    auto calculate = ZUVO_EXPORT_FN(AddColCalculate);
    auto fetch = ZUVO_EXPORT_FN(AddColGetResult);
    auto in = HostArray(TwoByTwo());
    // Adding a column to the 2 by 2 grid gives 6 records: the 4 originals plus one new cell per
    // row.
    ASSERT_EQ(calculate(in.data(), 4, 0, 0), 6);
    GuardedBuffer<ShapeModelStruct> out(6);
    ASSERT_EQ(fetch(out.data(), 6), 0);
    EXPECT_EQ(out[4].DuplicatedFrom, 1);
    // With the flip, the copy of shape 1 lands one column pitch (100 wide plus the 10 gap) to its
    // left: 0 - 110 = -110.
    EXPECT_EQ(out[4].Left, -110);
}

TEST(FlippedDirection, AddColToRightIgnoresTheSetting)
{
    auto toRight = ZUVO_EXPORT_FN(AddColToRight);
    auto fetch = ZUVO_EXPORT_FN(AddColGetResult);
    auto in = HostArray(TwoByTwo());
    ASSERT_EQ(toRight(in.data(), 4, 0, 0, 1), 6);
    GuardedBuffer<ShapeModelStruct> out(6);
    ASSERT_EQ(fetch(out.data(), 6), 0);
    EXPECT_EQ(out[4].DuplicatedFrom, 2);
    // This export ignores the setting and places the copy of shape 2 one pitch to its right: 110 +
    // 110 = 220.
    EXPECT_EQ(out[4].Left, 220);
}

TEST(FlippedDirection, RemoveColCalculateRemovesTheLeftmost)
{
    auto remove = ZUVO_EXPORT_FN(RemoveColCalculate);
    auto array = HostArray(TwoByTwo());
    // The count stays 4, because removed shapes are marked in place with IsDeleted -1 rather than
    // dropped from the array.
    ASSERT_EQ(remove(array.data(), 4, -1, 0), 4);
    EXPECT_EQ(array[0].IsDeleted, -1);
    EXPECT_EQ(array[2].IsDeleted, -1);
    EXPECT_EQ(array[1].IsDeleted, 0);
    EXPECT_NEAR(array[1].Left, 0, 1e-3); // slid over, then stretched
    // Shape 2 moves from 110 to 0 and then widens to span both old columns: 100 + 10 + 100 = 210.
    EXPECT_NEAR(array[1].Width, 210, 1e-3);
}

TEST(FlippedDirection, RemoveRowCalculateStillRemovesTheBottomRow)
{
    auto remove = ZUVO_EXPORT_FN(RemoveRowCalculate);
    auto array = HostArray(TwoByTwo());
    // Removing a row is not affected by the flip: ids 3 and 4, on the row at top 70, are marked
    // deleted.
    ASSERT_EQ(remove(array.data(), 4, 0, 0), 4);
    EXPECT_EQ(array[0].IsDeleted, 0);
    EXPECT_EQ(array[2].IsDeleted, -1);
    EXPECT_EQ(array[3].IsDeleted, -1);
}

} // namespace
