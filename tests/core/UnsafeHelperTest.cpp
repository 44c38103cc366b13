/*
 * Exercises UnsafeHelper's raw-pointer conversions: UTF-16 strings to and from QString, arrays and
 * single structs copied through pointers, and flat ShapeModelStruct records turned into a shape
 * tree and flattened back. Output goes into a GuardedBuffer, so each test can also check that
 * nothing was written past the expected element count. Shape and Member build minimal records, and
 * the table cases show how members attach to groups by ParentId.
 */
#include "TestSupport.h"
#include "core/UnsafeHelper.h"

#include <gtest/gtest.h>

using namespace zuvo;
using zuvo::test::GuardedBuffer;

namespace {

ShapeModelStruct Shape(int32_t id, bool isGroup = false)
{
    // Value-initialised, so every field not set below starts at zero; flags use −1 for true and 0
    // for false.
    ShapeModelStruct s{};
    s.Id = id;
    s.Width = 10;
    s.Height = 10;
    s.Type = 1;
    s.AutoShapeType = 1;
    s.IsGroup = isGroup ? -1 : 0;
    return s;
}

ShapeModelStruct Member(int32_t id, int32_t parent)
{
    // A member keeps Shape's defaults, including IsGroup 0; only IsGroupItem and ParentId mark it
    // as belonging to a group.
    ShapeModelStruct s = Shape(id);
    s.IsGroupItem = -1;
    s.ParentId = parent;
    return s;
}

// Ids in record order, so round trips can be compared without comparing whole structs.
std::vector<int32_t> Ids(const std::vector<ShapeModelStruct>& records)
{
    std::vector<int32_t> ids;
    for (const auto& r : records)
        ids.push_back(r.Id);
    return ids;
}

} // namespace

TEST(UnsafeHelperStrings, ReadingStopsAtTheFirstZeroUnit)
{
    const char16_t text[] = u"abc\0def";
    // The embedded zero ends the string, so the length is 3 and def is never part of the result.
    EXPECT_EQ(UnsafeHelper::LengthOfNullTerminatedString(text), 3);
    EXPECT_EQ(UnsafeHelper::GetNullTerminatedUTF16String(text), QStringLiteral("abc"));
    const char16_t empty[] = u"";
    EXPECT_TRUE(UnsafeHelper::GetNullTerminatedUTF16String(empty).isEmpty());
    EXPECT_TRUE(UnsafeHelper::GetNullTerminatedUTF16String(nullptr).isEmpty());
}

TEST(UnsafeHelperStrings, UnpairedSurrogatesSurviveTheRoundTrip)
{
    // Lone high and low surrogates are kept unit for unit. Reading gives four units, and writing
    // them into a four-unit buffer reproduces the input exactly with no terminator after it.
    const char16_t text[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    const QString read = UnsafeHelper::GetNullTerminatedUTF16String(text);
    ASSERT_EQ(read.size(), 4);
    GuardedBuffer<char16_t> out(4);
    UnsafeHelper::WriteStringToPtr(read, out.data());
    EXPECT_TRUE(std::equal(text, text + 4, out.data()));
    EXPECT_TRUE(out.guardIntact());
}

TEST(UnsafeHelperStrings, WritingEmptyLeavesTheBufferUntouched)
{
    GuardedBuffer<char16_t> out(4);
    // An empty string writes nothing at all, not even a terminator.
    UnsafeHelper::WriteStringToPtr(QString(), out.data());
    EXPECT_TRUE(out.untouched());
    EXPECT_TRUE(out.guardIntact());
}

TEST(UnsafeHelperStrings, CharactersOutsideTheBmpTakeTwoUnitsAndNoTerminator)
{
    const QString text = QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"); // three emoji
    ASSERT_EQ(text.size(), 6);
    // Each character takes a surrogate pair, so three take six units; the first pair and the last
    // unit are checked.
    GuardedBuffer<char16_t> out(6);
    UnsafeHelper::WriteStringToPtr(text, out.data());
    EXPECT_EQ(out[0], 0xD83D);
    EXPECT_EQ(out[1], 0xDE00);
    EXPECT_EQ(out[5], 0xDE00);
    EXPECT_TRUE(out.guardIntact()); // nothing, not even a terminator, behind the six units
}

TEST(UnsafeHelperArrays, ReadAndWriteCopyInMemoryOrder)
{
    const RegexMatchStruct in[] = {{1, 2}, {3, 4}, {5, 6}};
    // read[2].start is 5 and out[1].length is 4, so start is the first field, length the second,
    // and elements keep their memory order.
    auto read = UnsafeHelper::ReadArrayFromPtr(in, 3);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].start, 5);
    GuardedBuffer<RegexMatchStruct> out(3);
    UnsafeHelper::WriteArrayToPtr(read, out.data());
    EXPECT_EQ(out[1].length, 4);
    EXPECT_TRUE(out.guardIntact());
}

TEST(UnsafeHelperArrays, ZeroNegativeOrNullReadNothing)
{
    // A null pointer with a positive count, a zero count and a negative count all yield an empty
    // vector.
    EXPECT_TRUE(UnsafeHelper::ReadArrayFromPtr<int32_t>(nullptr, 5).empty());
    const int32_t values[] = {1};
    EXPECT_TRUE(UnsafeHelper::ReadArrayFromPtr(values, 0).empty());
    EXPECT_TRUE(UnsafeHelper::ReadArrayFromPtr(values, -3).empty());
}

TEST(UnsafeHelperArrays, WriteStructWritesOneRecord)
{
    GuardedBuffer<VersionStruct> out(1);
    // Exactly one record is written; the guard after it stays intact, and the fourth value lands
    // in Revision.
    UnsafeHelper::WriteStructToPtr(VersionStruct{1, 2, 3, 4}, out.data());
    EXPECT_EQ(out[0].Revision, 4);
    EXPECT_TRUE(out.guardIntact());
}

struct ShapeListCase {
    const char* name;
    std::vector<ShapeModelStruct> input;
    std::vector<int32_t> topLevel;          // ids of the list, in order
    std::vector<int32_t> roundTrip;         // ids of the records written back
    std::vector<std::vector<int32_t>> members; // member ids per top-level shape
};

class ShapeListConversion : public ::testing::TestWithParam<ShapeListCase> {};

TEST_P(ShapeListConversion, GroupsMembersAndFlattensBack)
{
    const auto& c = GetParam();
    // Flat records become top-level shapes with their GroupItems; the ids and members are compared
    // with the table, then flattened back. The result never has more records than the input, since
    // dropped members are not recreated.
    const auto shapes = UnsafeHelper::PtrToShapeList(c.input.data(), static_cast<qsizetype>(c.input.size()));
    std::vector<int32_t> top;
    for (const auto& s : shapes)
        top.push_back(s->id());
    EXPECT_EQ(top, c.topLevel);
    ASSERT_EQ(shapes.size(), c.members.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        std::vector<int32_t> members;
        for (const auto& m : *shapes[i]->GroupItems)
            members.push_back(m->id());
        EXPECT_EQ(members, c.members[i]) << "members of shape " << top[i];
    }
    const auto back = UnsafeHelper::ConvertToShapeModelStruct(shapes);
    EXPECT_EQ(Ids(back), c.roundTrip);
    EXPECT_LE(back.size(), c.input.size());
}

// Members may come before their group. A member whose parent is missing or is not a group is
// dropped. Duplicate group ids keep both shapes, but the member attaches only to the first. Only
// one level is gathered, so a member of a member is lost. Flattening writes each top-level shape
// followed by its members.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeListConversion,
    ::testing::Values(
        ShapeListCase{"group_then_shape_then_members",
                      {Shape(7, true), Shape(3), Member(1, 7), Member(2, 7)}, {7, 3}, {7, 1, 2, 3}, {{1, 2}, {}}},
        ShapeListCase{"member_before_its_group", {Member(1, 7), Shape(7, true)}, {7}, {7, 1}, {{1}}},
        ShapeListCase{"orphan_member_dropped", {Shape(7, true), Member(1, 9)}, {7}, {7}, {{}}},
        ShapeListCase{"member_of_a_non_group_dropped", {Shape(7, false), Member(1, 7)}, {7}, {7}, {{}}},
        ShapeListCase{"duplicate_group_ids_attach_once",
                      {Shape(7, true), Shape(7, true), Member(1, 7)}, {7, 7}, {7, 1, 7}, {{1}, {}}},
        ShapeListCase{"members_of_members_not_gathered",
                      {Shape(7, true), Member(8, 7), Member(9, 8)}, {7}, {7, 8}, {{8}}},
        ShapeListCase{"empty", {}, {}, {}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ShapeListConversion, MemberRecordsCarryTheGroupAndShapesDoNot)
{
    const std::vector<ShapeModelStruct> input = {Shape(7, true), Shape(3), Member(1, 7)};
    // After the round trip, records come back in the order group, member, shape. Only the member
    // carries IsGroupItem −1 and its parent's id; the other two have 0 in both.
    const auto back = UnsafeHelper::ConvertToShapeModelStruct(UnsafeHelper::PtrToShapeList(input.data(), 3));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].IsGroupItem, 0);
    EXPECT_EQ(back[0].ParentId, 0);
    EXPECT_EQ(back[1].IsGroupItem, -1);
    EXPECT_EQ(back[1].ParentId, 7);
    EXPECT_EQ(back[2].IsGroupItem, 0);
    EXPECT_EQ(back[2].ParentId, 0);
}
