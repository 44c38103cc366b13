// The table and matrix exports, called as the macro code calls them.
#include "GridSupport.h"
#include "SearchBarRows.h"

#include <limits>
#include <ostream>
#include <string>

using namespace zuvo::test;

namespace {

// Registers the AddinHome environment for every test in this binary; the variable exists only so
// the registration runs during static initialisation.
const auto* const homeEnvironment = ::testing::AddGlobalTestEnvironment(AddinHome());

// Three shapes side by side: three columns of one.
std::vector<ShapeModelStruct> ThreeSideBySide()
{
    // Lefts 0, 120 and 240 leave gaps of 20 between shapes 100 wide.
    return {Rec(1, 0, 0, 100, 50), Rec(2, 120, 0, 100, 50), Rec(3, 240, 0, 100, 50)};
}

// Two columns of two rows.
std::vector<ShapeModelStruct> TwoByTwo()
{
    // Horizontal gap 10 (110 minus 100), vertical gap 20 (70 minus 50).
    return {Rec(1, 0, 0, 100, 50), Rec(2, 110, 0, 100, 50), Rec(3, 0, 70, 100, 50), Rec(4, 110, 70, 100, 50)};
}

// Parks a known result of n records under the column key.
void ParkColumnResult()
{
    // AddColToRight with side 1 on three shapes returns 4, the three plus one copy, and leaves
    // that result waiting under the column key for AddColGetResult; the ASSERT leaves only this
    // helper on failure.
    auto add = ZUVO_EXPORT_FN(AddColToRight);
    auto records = ThreeSideBySide();
    auto in = HostArray(records);
    ASSERT_EQ(add(in.data(), 3, 0, 0, 1), 4);
}

TEST(AddColCalculate, ParksTheColumnsAndTheCopyForOneFetch)
{
    auto calculate = ZUVO_EXPORT_FN(AddColCalculate);
    auto fetch = ZUVO_EXPORT_FN(AddColGetResult);
    const auto records = ThreeSideBySide();
    auto in = HostArray(records);
    // The return value is the count that AddColGetResult must be called with: three records plus
    // one copied column of one shape.
    ASSERT_EQ(calculate(in.data(), 3, 0, 0), 4);
    EXPECT_TRUE(Holds(in, records)) << "the input is only read";

    GuardedBuffer<ShapeModelStruct> out(4);
    ASSERT_EQ(fetch(out.data(), 4), 0);
    EXPECT_TRUE(out.guardIntact());
    // The fetched array is the input followed by the copy, whose Id is -1 because it has no shape
    // yet.
    EXPECT_EQ(IdsOf(out, 4), (std::vector<int32_t>{1, 2, 3, -1}));
    EXPECT_EQ(out[3].DuplicatedFrom, 3);
    EXPECT_EQ(out[3].IsSelected, -1);
    // 360 is the rightmost left, 240, plus its width, 100, plus the gap of 20.
    EXPECT_EQ(out[3].Left, 360); // one mean gap (20) right of the table
    EXPECT_EQ(out[3].Top, 0);
    EXPECT_EQ(out[3].Type, 1);

    GuardedBuffer<ShapeModelStruct> again(4);
    // A successful fetch consumes the result, so a second fetch of the same count fails and writes
    // nothing.
    EXPECT_EQ(fetch(again.data(), 4), -1);
    EXPECT_TRUE(again.untouched());
    EXPECT_TRUE(again.guardIntact());
}

TEST(AddColGetResult, WrongCountWritesNothingAndTheResultStays)
{
    ParkColumnResult();
    auto fetch = ZUVO_EXPORT_FN(AddColGetResult);
    GuardedBuffer<ShapeModelStruct> small(3);
    // A fetch with the wrong count or a null array fails without consuming the result; the correct
    // count still succeeds afterwards.
    EXPECT_EQ(fetch(small.data(), 3), -1);
    EXPECT_TRUE(small.untouched());
    EXPECT_TRUE(small.guardIntact());
    EXPECT_EQ(fetch(nullptr, 4), -1);
    GuardedBuffer<ShapeModelStruct> out(4);
    EXPECT_EQ(fetch(out.data(), 4), 0);
    EXPECT_TRUE(out.guardIntact());
}

TEST(AddColToRight, ReplacesAnUnfetchedResultOfAddColCalculate)
{
    auto calculate = ZUVO_EXPORT_FN(AddColCalculate);
    auto toRight = ZUVO_EXPORT_FN(AddColToRight);
    auto fetch = ZUVO_EXPORT_FN(AddColGetResult);
    auto three = HostArray(ThreeSideBySide());
    ASSERT_EQ(calculate(three.data(), 3, 0, 0), 4);
    const std::vector<ShapeModelStruct> one{Rec(8, 0, 0, 100, 50)};
    auto single = HostArray(one);
    // AddColToRight parks under the same key as AddColCalculate, so its two-record result replaces
    // the unfetched four-record one.
    ASSERT_EQ(toRight(single.data(), 1, 0, 0, 1), 2);
    GuardedBuffer<ShapeModelStruct> four(4);
    // The old count 4 no longer matches; only 2 does, and the copy comes from shape 8.
    EXPECT_EQ(fetch(four.data(), 4), -1);
    GuardedBuffer<ShapeModelStruct> two(2);
    ASSERT_EQ(fetch(two.data(), 2), 0);
    EXPECT_EQ(two[1].DuplicatedFrom, 8);
}

TEST(AddExports, AColumnAndARowResultWaitSideBySide)
{
    auto addCol = ZUVO_EXPORT_FN(AddColCalculate);
    auto addRow = ZUVO_EXPORT_FN(AddRowCalculatess);
    auto fetchCol = ZUVO_EXPORT_FN(AddColGetResult);
    auto fetchRow = ZUVO_EXPORT_FN(AddRowGetResult);
    auto three = HostArray(ThreeSideBySide());
    ASSERT_EQ(addCol(three.data(), 3, 0, 0), 4);
    auto grid = HostArray(TwoByTwo());
    // Adding a row to the 2 × 2 grid returns 6: four records plus one copy per column.
    ASSERT_EQ(addRow(grid.data(), 4, 0, 0, -1), 6);

    // Each fetch sees only its own result.
    GuardedBuffer<ShapeModelStruct> wrongCol(6);
    // The column slot holds 4 records and the row slot 6, so each count mismatch fails without
    // touching either result.
    EXPECT_EQ(fetchCol(wrongCol.data(), 6), -1);
    EXPECT_TRUE(wrongCol.untouched());
    GuardedBuffer<ShapeModelStruct> wrongRow(4);
    EXPECT_EQ(fetchRow(wrongRow.data(), 4), -1);
    EXPECT_TRUE(wrongRow.untouched());

    GuardedBuffer<ShapeModelStruct> rows(6);
    ASSERT_EQ(fetchRow(rows.data(), 6), 0);
    EXPECT_EQ(IdsOf(rows, 6), (std::vector<int32_t>{1, 2, 3, 4, -1, -1}));
    // The copies follow the bottom row, so the first duplicates shape 3; Top 140 is 70 plus the
    // height 50 plus the gap 20.
    EXPECT_EQ(rows[4].DuplicatedFrom, 3);
    EXPECT_EQ(rows[5].Top, 140);

    // Fetching the row result left the column result where it was.
    GuardedBuffer<ShapeModelStruct> cols(4);
    ASSERT_EQ(fetchCol(cols.data(), 4), 0);
    EXPECT_EQ(IdsOf(cols, 4), (std::vector<int32_t>{1, 2, 3, -1}));
    EXPECT_EQ(cols[3].DuplicatedFrom, 3);
    EXPECT_EQ(cols[3].Left, 360);
    EXPECT_TRUE(cols.guardIntact() && rows.guardIntact());
}

// One side flag and the Left the copy is expected to get.
struct SideCase {
    int32_t side;
    float copyLeft;
};

class AddColToRightSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(AddColToRightSide, OnlyOneMeansTheRight)
{
    auto toRight = ZUVO_EXPORT_FN(AddColToRight);
    auto fetch = ZUVO_EXPORT_FN(AddColGetResult);
    auto in = HostArray({Rec(1, 0, 0, 100, 50)});
    // Only side 1 places the copy right of the shape, at 110; 0, -1 and 2 all place it at -110, to
    // the left, so here the VBA true value -1 does not mean right.
    ASSERT_EQ(toRight(in.data(), 1, 0, 0, GetParam().side), 2);
    GuardedBuffer<ShapeModelStruct> out(2);
    ASSERT_EQ(fetch(out.data(), 2), 0);
    EXPECT_EQ(out[1].Left, GetParam().copyLeft);
}

INSTANTIATE_TEST_SUITE_P(Sides, AddColToRightSide,
                         ::testing::Values(SideCase{1, 110}, SideCase{0, -110}, SideCase{-1, -110}, SideCase{2, -110}));

struct BottomCase {
    // A 16-bit flag, as the macro code passes Booleans.
    int16_t toBottom;
    float copyTop;
};

class AddRowCalculatessSide : public ::testing::TestWithParam<BottomCase> {};

TEST_P(AddRowCalculatessSide, AnyNonZeroMeansBelow)
{
    auto calculate = ZUVO_EXPORT_FN(AddRowCalculatess);
    auto fetch = ZUVO_EXPORT_FN(AddRowGetResult);
    const auto records = TwoByTwo();
    auto in = HostArray(records);
    // -1 and 1 both put the copy row below at Top 140; 0 puts it above at -70, which is 0 less the
    // height 50 and the gap 20.
    ASSERT_EQ(calculate(in.data(), 4, 0, 0, GetParam().toBottom), 6);
    GuardedBuffer<ShapeModelStruct> out(6);
    ASSERT_EQ(fetch(out.data(), 6), 0);
    EXPECT_EQ(IdsOf(out, 6), (std::vector<int32_t>{1, 2, 3, 4, -1, -1}));
    EXPECT_EQ(out[4].Top, GetParam().copyTop);
    EXPECT_EQ(out[5].Top, GetParam().copyTop);
    GuardedBuffer<ShapeModelStruct> again(6);
    // The row result is consumed by its first fetch too.
    EXPECT_EQ(fetch(again.data(), 6), -1);
}

INSTANTIATE_TEST_SUITE_P(Sides, AddRowCalculatessSide,
                         ::testing::Values(BottomCase{-1, 140}, BottomCase{1, 140}, BottomCase{0, -70}));

TEST(AddExports, RejectedCallsParkNothing)
{
    auto calculate = ZUVO_EXPORT_FN(AddColCalculate);
    auto toRight = ZUVO_EXPORT_FN(AddColToRight);
    auto rows = ZUVO_EXPORT_FN(AddRowCalculatess);
    auto fetch = ZUVO_EXPORT_FN(AddColGetResult);
    // A result is parked first so the test can show that rejected calls leave it in place.
    ParkColumnResult();
    const auto records = ThreeSideBySide();
    auto in = HostArray(records);
    // Counts of zero and below fail with -1 on all three exports.
    for (int32_t count : {0, -5}) {
        EXPECT_EQ(calculate(in.data(), count, -1, -1), -1);
        EXPECT_EQ(toRight(in.data(), count, -1, -1, 1), -1);
        EXPECT_EQ(rows(in.data(), count, -1, -1, -1), -1);
    }
    // A null array fails with -1 even when the count is positive.
    EXPECT_EQ(calculate(nullptr, 3, 0, 0), -1);
    EXPECT_EQ(toRight(nullptr, 3, 0, 0, 1), -1);
    EXPECT_EQ(rows(nullptr, 3, 0, 0, 0), -1);
    EXPECT_TRUE(Holds(in, records));
    // The earlier result is still there.
    GuardedBuffer<ShapeModelStruct> out(4);
    // The count 4 from ParkColumnResult still matches, so none of the rejected calls replaced or
    // cleared the result.
    EXPECT_EQ(fetch(out.data(), 4), 0);
}

TEST(AddExports, MembersWithoutTheirGroupParkAnEmptyResult)
{
    auto calculate = ZUVO_EXPORT_FN(AddColCalculate);
    auto fetch = ZUVO_EXPORT_FN(AddColGetResult);
    auto in = HostArray({MemberRec(11, 10, 0, 0, 50, 50), MemberRec(12, 10, 60, 0, 50, 50)});
    // Both records name group 10, which is absent, so nothing is left to copy: the call returns 0
    // and no fetch count, 0 or 1, succeeds.
    EXPECT_EQ(calculate(in.data(), 2, 0, 0), 0);
    GuardedBuffer<ShapeModelStruct> out(1);
    EXPECT_EQ(fetch(out.data(), 0), -1);
    EXPECT_EQ(fetch(out.data(), 1), -1);
    EXPECT_TRUE(out.untouched());
}

TEST(AddRowCalculatess, GroupsComeBackWithTheirMembersAndCopiesWithout)
{
    auto calculate = ZUVO_EXPORT_FN(AddRowCalculatess);
    auto fetch = ZUVO_EXPORT_FN(AddRowGetResult);
    // The members stand before their group, as the host may send them.
    auto in = HostArray({MemberRec(11, 10, 0, 100, 40, 50), Rec(1, 0, 0, 100, 50), MemberRec(12, 10, 60, 100, 40, 50),
                         GroupRec(10, 0, 100, 100, 50)});
    // A group and its members count as one shape, so one copy is added: 4 records in, 5 out.
    ASSERT_EQ(calculate(in.data(), 4, -1, 0, -1), 5);
    GuardedBuffer<ShapeModelStruct> out(5);
    ASSERT_EQ(fetch(out.data(), 5), 0);
    // The result is written back with each group followed by its members and the copy last,
    // whatever order the records came in.
    EXPECT_EQ(IdsOf(out, 5), (std::vector<int32_t>{1, 10, 11, 12, -1}));
    EXPECT_EQ(out[1].IsGroupItem, 0);
    EXPECT_EQ(out[2].IsGroupItem, -1);
    EXPECT_EQ(out[2].ParentId, 10);
    // The copy duplicates group 10 and is marked a group itself, but no member records are added
    // for it.
    EXPECT_EQ(out[4].DuplicatedFrom, 10);
    EXPECT_EQ(out[4].IsGroup, -1);
    EXPECT_TRUE(out.guardIntact());
}

TEST(RemoveColCalculate, MarksTheRightmostColumnInPlace)
{
    auto remove = ZUVO_EXPORT_FN(RemoveColCalculate);
    const auto records = TwoByTwo();
    auto array = HostArray(records);
    // The records are rewritten in Id order, the right column (shapes 2 and 4) is flagged deleted,
    // and the count written back equals the count sent.
    ASSERT_EQ(remove(array.data(), 4, -1, 0), 4);
    EXPECT_TRUE(array.guardIntact());
    EXPECT_EQ(IdsOf(array, 4), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(array[1].IsDeleted, -1);
    EXPECT_EQ(array[3].IsDeleted, -1);
    EXPECT_EQ(array[0].IsDeleted, 0);
    // 210 is the span of the old two columns, 0 to 110 + 100, now taken by the remaining shape.
    EXPECT_FLOAT_EQ(array[0].Width, 210); // the rest stretched to the old width
}

TEST(RemoveRowCalculate, MarksTheBottomRowInPlace)
{
    auto remove = ZUVO_EXPORT_FN(RemoveRowCalculate);
    auto array = HostArray(TwoByTwo());
    // The bottom row, shapes 3 and 4, is flagged deleted while the remaining shape keeps its
    // height of 50.
    ASSERT_EQ(remove(array.data(), 4, 0, 0), 4);
    EXPECT_EQ(array[2].IsDeleted, -1);
    EXPECT_EQ(array[3].IsDeleted, -1);
    EXPECT_EQ(array[0].IsDeleted, 0);
    EXPECT_EQ(array[0].Height, 50);
}

// Proportions are kept only when the caller's flag and the shape's own record
// both ask for it; removing a column stretches what remains.
struct AspectFlags {
    // Test name, the caller's flag, the value stored on every record, and the expected Left and
    // Width of the remaining shape.
    const char* name;
    VbaBool preserve, shapeAsks;
    float left, width;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const AspectFlags& c)
{
    return out << c.name;
}

class RemoveColCalculateAspect : public ::testing::TestWithParam<AspectFlags> {};

TEST_P(RemoveColCalculateAspect, StretchesTheWidthUnlessBothAsk)
{
    auto remove = ZUVO_EXPORT_FN(RemoveColCalculate);
    auto records = TwoByTwo();
    for (auto& r : records)
        r.ShouldPreserveAspectRatio = GetParam().shapeAsks;
    auto array = HostArray(records);
    // The fourth argument is the caller's preserve flag.
    ASSERT_EQ(remove(array.data(), 4, -1, GetParam().preserve), 4);
    EXPECT_EQ(array[0].IsDeleted, 0);
    // The engine's single-precision centre sits a few millionths off.
    EXPECT_NEAR(array[0].Left, GetParam().left, 1e-3);
    // When both ask, the shape's centre moves from 50 to 50 × 2.1 = 105 while its width stays 100,
    // giving Left 55; otherwise Left stays 0 and the width becomes 210.
    EXPECT_NEAR(array[0].Width, GetParam().width, 1e-3);
    EXPECT_NEAR(array[0].Height, 50, 1e-3);
    // The export reads the record's own flag but writes it back unchanged.
    EXPECT_EQ(array[0].ShouldPreserveAspectRatio, GetParam().shapeAsks);
}

// Kept proportions never grow a shape: only its centre moves out, by 2.1.
INSTANTIATE_TEST_SUITE_P(Flags, RemoveColCalculateAspect,
                         ::testing::Values(AspectFlags{"BothAsk", -1, -1, 55, 100},
                                           AspectFlags{"OnlyTheCallerAsks", -1, 0, 0, 210},
                                           AspectFlags{"OnlyTheShapeAsks", 0, -1, 0, 210},
                                           AspectFlags{"NeitherAsks", 0, 0, 0, 210}),
                         [](const ::testing::TestParamInfo<AspectFlags>& testInfo) { return testInfo.param.name; });

TEST(RemoveColCalculate, GroupAndMembersComeBackTogether)
{
    auto remove = ZUVO_EXPORT_FN(RemoveColCalculate);
    auto array = HostArray({MemberRec(11, 10, 150, 0, 40, 50), Rec(1, 0, 0, 100, 50), GroupRec(10, 150, 0, 100, 50),
                            MemberRec(12, 10, 210, 0, 40, 50)});
    // Group 10 and its members lie right of shape 1, so the group is the column removed.
    ASSERT_EQ(remove(array.data(), 4, 0, 0), 4);
    // The group comes back followed by its members, with the group flagged deleted and member
    // links kept.
    EXPECT_EQ(IdsOf(array, 4), (std::vector<int32_t>{1, 10, 11, 12}));
    EXPECT_EQ(array[1].IsDeleted, -1);
    EXPECT_EQ(array[2].ParentId, 10);
    EXPECT_EQ(array[3].IsGroupItem, -1);
    EXPECT_TRUE(array.guardIntact());
}

TEST(RemoveExports, RejectedOrEmptyCallsWriteNothing)
{
    auto removeCol = ZUVO_EXPORT_FN(RemoveColCalculate);
    auto removeRow = ZUVO_EXPORT_FN(RemoveRowCalculate);
    const std::vector<ShapeModelStruct> orphans{MemberRec(11, 10, 0, 0, 50, 50), MemberRec(12, 10, 60, 0, 50, 50)};
    auto array = HostArray(orphans);
    // Members whose group is absent leave nothing to work on: both exports return 0 and write
    // nothing.
    EXPECT_EQ(removeCol(array.data(), 2, -1, -1), 0);
    EXPECT_EQ(removeRow(array.data(), 2, -1, -1), 0);
    // Counts of 0 and -1 are rejected with -1, as are null arrays below.
    for (int32_t count : {0, -1}) {
        EXPECT_EQ(removeCol(array.data(), count, 0, 0), -1);
        EXPECT_EQ(removeRow(array.data(), count, 0, 0), -1);
    }
    EXPECT_EQ(removeCol(nullptr, 2, 0, 0), -1);
    EXPECT_EQ(removeRow(nullptr, 2, 0, 0), -1);
    EXPECT_TRUE(Holds(array, orphans));
    EXPECT_TRUE(array.guardIntact());
}

// Two rows of three, scattered; the first is the anchor.
std::vector<ShapeModelStruct> SixScattered()
{
    // Shapes are scattered at 400 + 7i, 300 - 11i; record 0, Id 1, is then moved to (10, 20) to
    // serve as the anchor.
    std::vector<ShapeModelStruct> records;
    for (int i = 0; i < 6; ++i)
        records.push_back(Rec(i + 1, 400 + static_cast<float>(i) * 7, 300 - static_cast<float>(i) * 11, 100, 50));
    records[0].Left = 10;
    records[0].Top = 20;
    return records;
}

TEST(AlignMatrix, LaysOutTwoRowsOfThreeInPlace)
{
    auto align = ZUVO_EXPORT_FN(AlignMatrix);
    auto array = HostArray(SixScattered());
    // Anchor Id 1, slide 960 × 540, 2 rows by 3 columns, spacing 10 both ways.
    ASSERT_EQ(align(array.data(), 6, 1, 960, 540, 2, 3, 10, 10), 0);
    EXPECT_TRUE(array.guardIntact());
    // Columns step by width 100 plus spacing 10 (10, 120, 230) and rows by height 50 plus spacing
    // 10 (20, 80), filled in record order.
    const float lefts[] = {10, 120, 230};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(array[k].Id, static_cast<int32_t>(k) + 1);
        EXPECT_EQ(array[k].Left, lefts[k % 3]) << k;
        EXPECT_EQ(array[k].Top, k < 3 ? 20 : 80) << k;
        EXPECT_EQ(array[k].Width, 100);
    }
}

TEST(AlignMatrix, NoCellsMovesNothingButRegroupsTheRecords)
{
    auto align = ZUVO_EXPORT_FN(AlignMatrix);
    const std::vector<ShapeModelStruct> records{MemberRec(11, 10, 5, 5, 10, 10), Rec(1, 0, 0, 100, 50),
                                                GroupRec(10, 5, 5, 10, 10)};
    auto array = HostArray(records);
    // Zero rows means no cells: nothing is placed, yet the records are still written back
    // regrouped with group 10 followed by member 11.
    ASSERT_EQ(align(array.data(), 3, 1, 960, 540, 0, 3, 10, 10), 0);
    EXPECT_EQ(IdsOf(array, 3), (std::vector<int32_t>{1, 10, 11}));
    EXPECT_EQ(array[0].Left, 0);
    EXPECT_EQ(array[2].IsGroupItem, -1);
    EXPECT_EQ(array[2].Left, 5);
}

TEST(AlignMatrix, GroupMembersKeepThePositionsTheyCameWith)
{
    auto align = ZUVO_EXPORT_FN(AlignMatrix);
    auto array = HostArray({Rec(1, 10, 20, 100, 50), GroupRec(10, 500, 300, 100, 50), MemberRec(11, 10, 500, 300, 40, 50),
                            MemberRec(12, 10, 560, 300, 40, 50)});
    // The group fills the second cell of one row, at 10 + 100 + 10 = 120, but its members keep
    // their own positions; they are not shifted with it.
    ASSERT_EQ(align(array.data(), 4, 1, 960, 540, 1, 2, 10, 10), 0);
    EXPECT_EQ(array[1].Left, 120);
    EXPECT_EQ(array[1].Top, 20);
    EXPECT_EQ(array[2].Left, 500);
    EXPECT_EQ(array[3].Left, 560);
}

TEST(AlignMatrix, UnknownAnchorIsLoggedAndWritesNothing)
{
    auto align = ZUVO_EXPORT_FN(AlignMatrix);
    const auto records = SixScattered();
    auto array = HostArray(records);
    LogWatch log;
    // An anchor Id absent from the records fails the call, leaves the array unchanged and logs the
    // message together with the export's signature.
    EXPECT_EQ(align(array.data(), 6, 4242, 960, 540, 2, 3, 10, 10), -1);
    EXPECT_TRUE(Holds(array, records));
    EXPECT_TRUE(log.Saw(QStringLiteral("Can't find topLeftShape with id 4242"),
                        QStringLiteral("AlignMatrix(selectedShapesPtr:shapesCount:topLeftShapeID:slideWidth:"
                                       "slideHeight:rows:cols:hSpacing:vSpacing:)")));
}

TEST(AlignMatrix, MemberWithoutItsGroupChangesTheCountAndIsLogged)
{
    auto align = ZUVO_EXPORT_FN(AlignMatrix);
    const std::vector<ShapeModelStruct> records{Rec(1, 0, 0, 100, 50), Rec(2, 300, 0, 100, 50),
                                                MemberRec(11, 99, 0, 0, 10, 10)};
    auto array = HostArray(records);
    LogWatch log;
    // The member's group 99 is absent, so regrouping yields 2 records instead of 3; the mismatch
    // fails the call and is logged.
    EXPECT_EQ(align(array.data(), 3, 1, 960, 540, 1, 2, 10, 10), -1);
    EXPECT_TRUE(Holds(array, records));
    EXPECT_TRUE(log.Saw(QStringLiteral("Align Matrix Returned 2 shapes instead of 3"),
                        QStringLiteral("AlignMatrix(selectedShapesPtr:")));
}

struct AlignRejection {
    const char* name;
    bool nullArray;
    int32_t count, rows, cols;
};

class AlignMatrixRejects : public ::testing::TestWithParam<AlignRejection> {};

TEST_P(AlignMatrixRejects, WithMinusOneAndWritesNothing)
{
    auto align = ZUVO_EXPORT_FN(AlignMatrix);
    const auto records = SixScattered();
    auto array = HostArray(records);
    const AlignRejection& c = GetParam();
    // Each case must fail with -1 and leave every record and the guard unchanged.
    EXPECT_EQ(align(c.nullArray ? nullptr : array.data(), c.count, 1, 960, 540, c.rows, c.cols, 10, 10), -1);
    EXPECT_TRUE(Holds(array, records));
    EXPECT_TRUE(array.guardIntact());
}

INSTANTIATE_TEST_SUITE_P(Inputs, AlignMatrixRejects,
                         ::testing::Values(AlignRejection{"NullArray", true, 6, 2, 3},
                                           AlignRejection{"ZeroCount", false, 0, 2, 3},
                                           AlignRejection{"NegativeCount", false, -6, 2, 3},
                                           AlignRejection{"NegativeRows", false, 6, -2, 3},
                                           AlignRejection{"NegativeColumns", false, 6, 2, -1},
                                           AlignRejection{"HugeNegative", false, 6, INT32_MIN, INT32_MIN}),
                         [](const ::testing::TestParamInfo<AlignRejection>& testInfo) { return testInfo.param.name; });

TEST(AlignMatrix, HugeGridFromTheHostAllocatesNothingLarge)
{
    auto align = ZUVO_EXPORT_FN(AlignMatrix);
    auto array = HostArray(SixScattered());
    // Rows and columns of INT32_MAX with six shapes still succeed: all six fall in the first row,
    // the sixth at 10 + 5 × 110 = 560, Top 20.
    ASSERT_EQ(align(array.data(), 6, 1, 1e6f, 1e6f, INT32_MAX, INT32_MAX, 10, 10), 0);
    EXPECT_EQ(array[5].Left, 560);
    EXPECT_EQ(array[5].Top, 20);
}

TEST(GetColsOrRowsFromShapes, WritesTheColumnsAndTheirSizes)
{
    auto group = ZUVO_EXPORT_FN(GetColsOrRowsFromShapes);
    // A header over both columns belongs to none; the group counts its member.
    const std::vector<ShapeModelStruct> records{Rec(9, 0, 0, 250, 30),        Rec(2, 150, 50, 100, 40),
                                                Rec(1, 0, 50, 100, 40),       GroupRec(10, 0, 100, 100, 40),
                                                MemberRec(11, 10, 0, 100, 100, 40), Rec(3, 150, 100, 100, 40)};
    auto array = HostArray(records);
    GuardedBuffer<int32_t> sizes(6);
    // The return value is the number of columns found.
    ASSERT_EQ(group(array.data(), sizes.data(), 6, 0), 2);
    // Header 9, spanning both columns, is left out, so only five records are written back, column
    // by column with each group before its member.
    EXPECT_EQ(IdsOf(array, 5), (std::vector<int32_t>{1, 10, 11, 2, 3}));
    // The first column counts shape 1, group 10 and member 11; the second counts shapes 2 and 3.
    EXPECT_EQ(sizes[0], 3);
    EXPECT_EQ(sizes[1], 2);
    for (std::size_t i = 2; i < 6; ++i)
        EXPECT_TRUE(sizes.elementUntouched(i)) << i;
    EXPECT_TRUE(sizes.guardIntact());
    // The sixth slot, not part of the result, must still hold exactly the record sent there.
    EXPECT_EQ(std::memcmp(&array[5], &records[5], sizeof(ShapeModelStruct)), 0) << "the record past the result";
    EXPECT_TRUE(array.guardIntact());
}

class GetRows : public ::testing::TestWithParam<int16_t> {};

TEST_P(GetRows, AnyNonZeroFlagFindsRows)
{
    auto group = ZUVO_EXPORT_FN(GetColsOrRowsFromShapes);
    auto array = HostArray(TwoByTwo());
    GuardedBuffer<int32_t> sizes(4);
    // 1 and -1 both select rows: Ids come back row by row, two to a row.
    ASSERT_EQ(group(array.data(), sizes.data(), 4, GetParam()), 2);
    EXPECT_EQ(IdsOf(array, 4), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(sizes[0], 2);
    EXPECT_EQ(sizes[1], 2);
}

INSTANTIATE_TEST_SUITE_P(Flags, GetRows, ::testing::Values(int16_t(1), int16_t(-1)));

TEST(GetColsOrRowsFromShapes, ColumnsWhenTheFlagIsZero)
{
    auto group = ZUVO_EXPORT_FN(GetColsOrRowsFromShapes);
    auto array = HostArray(TwoByTwo());
    GuardedBuffer<int32_t> sizes(4);
    ASSERT_EQ(group(array.data(), sizes.data(), 4, 0), 2);
    // With the flag 0 the same grid comes back by columns: 1 and 3, then 2 and 4.
    EXPECT_EQ(IdsOf(array, 4), (std::vector<int32_t>{1, 3, 2, 4}));
}

// Degenerate records as the macro code may send them: whether two shapes
// overlap can depend on which comes first, and each shape's set of
// overlapping shapes is taken in its own order.
struct DegenerateCase {
    const char* name;
    std::vector<ShapeModelStruct> records;
    // Only the first ids.size() records are compared.
    std::vector<int32_t> ids;   // the records as written back
    std::vector<int32_t> sizes; // per column
};

std::ostream& operator<<(std::ostream& out, const DegenerateCase& c)
{
    return out << c.name;
}

class DegenerateColumns : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateColumns, GroupEveryShapeByItsOwnSet)
{
    auto group = ZUVO_EXPORT_FN(GetColsOrRowsFromShapes);
    const DegenerateCase& c = GetParam();
    auto array = HostArray(c.records);
    GuardedBuffer<int32_t> sizes(c.records.size());
    // The return value must equal the number of expected column sizes.
    ASSERT_EQ(group(array.data(), sizes.data(), static_cast<int32_t>(c.records.size()), 0),
              static_cast<int32_t>(c.sizes.size()));
    EXPECT_EQ(IdsOf(array, c.ids.size()), c.ids);
    for (std::size_t i = 0; i < c.sizes.size(); ++i)
        EXPECT_EQ(sizes[i], c.sizes[i]) << "column " << i;
    EXPECT_TRUE(sizes.guardIntact());
}

// Expected: zero widths give columns {2, 1, 3} and {4}; the NaN left gives {1, 3}, {4} and then
// {2} on its own.
INSTANTIATE_TEST_SUITE_P(
    Records, DegenerateColumns,
    ::testing::Values(
        // Widths of zero with either sign: 1 and 3 overlap every shape in
        // their own order, 2 none; 2 lies within 1 and 3.
        DegenerateCase{"SignedZeroWidths",
                       {Rec(1, 10, 0, -0.0f, 50), Rec(2, 100, 0, +0.0f, 50), Rec(3, 200, 0, -0.0f, 50),
                        Rec(4, 1000, 0, 100, 50)},
                       {2, 1, 3, 4},
                       {3, 1}},
        // A NaN left: the others count it as overlapping in their order, it
        // counts none. Its column comes last.
        DegenerateCase{"NaNLeft",
                       {Rec(1, 0, 0, 100, 50), Rec(2, std::numeric_limits<float>::quiet_NaN(), 0, 100, 50),
                        Rec(3, 60, 0, 140, 50), Rec(4, 1000, 0, 100, 50)},
                       {1, 3, 4, 2},
                       {2, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetColsOrRowsFromShapes, RejectsWithoutWriting)
{
    auto group = ZUVO_EXPORT_FN(GetColsOrRowsFromShapes);
    const auto records = TwoByTwo();
    auto array = HostArray(records);
    GuardedBuffer<int32_t> sizes(4);
    // Counts of 0 and -4, a null array and a null sizes array each fail with -1; none of them
    // writes records or sizes.
    EXPECT_EQ(group(array.data(), sizes.data(), 0, 0), -1);
    EXPECT_EQ(group(array.data(), sizes.data(), -4, 0), -1);
    EXPECT_EQ(group(nullptr, sizes.data(), 4, 0), -1);
    EXPECT_EQ(group(array.data(), nullptr, 4, 0), -1);
    EXPECT_TRUE(Holds(array, records));
    EXPECT_TRUE(sizes.untouched());
}

// AlignMatrix as the search bar's last used command.

const QString MatrixFollowUp = QStringLiteral("Change Matrix Spacing");

// Records another command's use the way the macro code reports one, so that
// the search bar opens with that command's follow-up first.
QStringList AfterCopyFormatting()
{
    // Enables the shortcuts and reports btnCopyFormatting as used through LogNew, so that Paste
    // Formatting leads the search bar; the rows are returned to compare against later.
    EXPECT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
    // UTF-16 strings, because LogNew takes char16_t pointers; c_str gives them a terminating zero.
    const std::u16string id = u"btnCopyFormatting";
    const std::u16string message = u"used";
    EXPECT_EQ(ZUVO_EXPORT_FN(LogNew)(2, 16, 0, 1, id.c_str(), message.c_str()), 0);
    const QStringList rows = SearchBarRows();
    EXPECT_EQ(rows.value(0), QStringLiteral("Paste Formatting"));
    return rows;
}

struct MatrixSize {
    // Rows and columns passed to AlignMatrix.
    int32_t rows, cols;
};

// Prints the size as rows x cols in test output.
std::ostream& operator<<(std::ostream& out, const MatrixSize& size)
{
    return out << size.rows << " x " << size.cols;
}

class AlignMatrixLastUsed : public ::testing::TestWithParam<MatrixSize> {};

TEST_P(AlignMatrixLastUsed, ASuccessBringsItsFollowUpFirst)
{
    auto align = ZUVO_EXPORT_FN(AlignMatrix);
    const QStringList before = AfterCopyFormatting();
    ASSERT_FALSE(before.isEmpty());
    auto array = HostArray(SixScattered());
    // Every success, even with zero rows or zero columns, counts as a use of AlignMatrix.
    ASSERT_EQ(align(array.data(), 6, 1, 960, 540, GetParam().rows, GetParam().cols, 10, 10), 0);
    const QStringList after = SearchBarRows();
    ASSERT_FALSE(after.isEmpty());
    // The follow-up moves to the front while the list keeps its length, so the rows are reordered
    // rather than added.
    EXPECT_EQ(after.front(), MatrixFollowUp);
    EXPECT_EQ(after.size(), before.size());
}

// Also when there are no cells and nothing moves.
INSTANTIATE_TEST_SUITE_P(Sizes, AlignMatrixLastUsed,
                         ::testing::Values(MatrixSize{2, 3}, MatrixSize{0, 3}, MatrixSize{2, 0}));

TEST(AlignMatrix, AFailureLeavesTheLastUsedCommand)
{
    auto align = ZUVO_EXPORT_FN(AlignMatrix);
    const QStringList before = AfterCopyFormatting();
    ASSERT_FALSE(before.isEmpty());
    const auto records = SixScattered();
    auto array = HostArray(records);
    // Each failure mode from the tests above: unknown anchor, negative rows, zero count, null
    // array and a lost member.
    EXPECT_EQ(align(array.data(), 6, 4242, 960, 540, 2, 3, 10, 10), -1) << "unknown anchor";
    EXPECT_EQ(align(array.data(), 6, 1, 960, 540, -1, 3, 10, 10), -1) << "negative rows";
    EXPECT_EQ(align(array.data(), 0, 1, 960, 540, 2, 3, 10, 10), -1) << "no records";
    EXPECT_EQ(align(nullptr, 6, 1, 960, 540, 2, 3, 10, 10), -1) << "no array";
    auto orphan = HostArray({Rec(1, 0, 0, 100, 50), Rec(2, 300, 0, 100, 50), MemberRec(11, 99, 0, 0, 10, 10)});
    EXPECT_EQ(align(orphan.data(), 3, 1, 960, 540, 1, 2, 10, 10), -1) << "a record lost on the way";
    // None of the failed calls changed the search bar's rows or their order.
    EXPECT_EQ(SearchBarRows(), before);
}

} // namespace
