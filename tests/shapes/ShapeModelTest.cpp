/*
 * Checks how a ShapeModel reads a ShapeModelStruct record and writes it back, and how
 * ShapeRangeModel holds shapes. A record survives the round trip, except that every non-zero flag
 * comes back as -1, an unknown Type or AutoShapeType comes back as -2, and the group fields
 * IsGroupItem and ParentId come back as 0. Shapes are equal by Id alone. A duplicate has no Id of
 * its own but keeps its source's Id in DuplicatedFrom. A range indexes from 1 and leaves deleted
 * shapes out of its duplicates. MsoAutoShapeTypeFromRaw accepts 1 to 183 and -2 and rejects every
 * other value.
 */
#include "shapes/ShapeModel.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Sets a few fields to non-default values so that a round trip has something to lose, and the {}
// leaves every other field at zero. 10.5 and -3.25 are exact in float, so EXPECT_EQ can compare
// them exactly.
ShapeModelStruct Record(int32_t id)
{
    ShapeModelStruct s{};
    s.Id = id;
    s.Left = 10.5f;
    s.Top = -3.25f;
    s.Width = 100;
    s.Height = 40;
    s.Type = 1;
    s.AutoShapeType = 1;
    s.Rotation = 45;
    s.DuplicatedFrom = 0;
    return s;
}

} // namespace

TEST(ShapeModel, RecordRoundTripKeepsEveryField)
{
    ShapeModelStruct in = Record(7);
    in.ZOrderPosition = 3;
    // A record's flags use -1 for true; the next test shows that any non-zero input comes back as
    // -1.
    in.IsSelected = -1;
    in.IsConnector = -1;
    in.Type = 17;
    in.AutoShapeType = 138;
    in.ShouldPreserveAspectRatio = -1;
    in.LockAspectRatio = -1;
    in.HasTextFrame = -1;
    in.HasText = -1;
    in.DuplicatedFrom = 12;
    const ShapeModelStruct out = ShapeModel(in).ToStruct();
    EXPECT_EQ(out.Id, 7);
    EXPECT_EQ(out.Left, 10.5f);
    EXPECT_EQ(out.Top, -3.25f);
    EXPECT_EQ(out.ZOrderPosition, 3);
    EXPECT_EQ(out.IsSelected, -1);
    // IsDeleted is never set, so it keeps the zero from Record's value-initialisation.
    EXPECT_EQ(out.IsDeleted, 0);
    EXPECT_EQ(out.IsConnector, -1);
    EXPECT_EQ(out.Type, 17);
    EXPECT_EQ(out.AutoShapeType, 138);
    EXPECT_EQ(out.ShouldPreserveAspectRatio, -1);
    EXPECT_EQ(out.LockAspectRatio, -1);
    EXPECT_EQ(out.Rotation, 45.0f);
    EXPECT_EQ(out.HasTextFrame, -1);
    EXPECT_EQ(out.HasText, -1);
    EXPECT_EQ(out.DuplicatedFrom, 12);
}

TEST(ShapeModel, NonZeroBooleansNormaliseToMinusOne)
{
    ShapeModelStruct in = Record(1);
    in.IsSelected = 1;
    // 0x7FFF is not -1 but still counts as true, so any non-zero value is normalised, not just 1.
    in.IsGroup = 0x7FFF;
    const ShapeModel shape(in);
    EXPECT_TRUE(shape.IsSelected);
    EXPECT_TRUE(shape.IsGroup);
    EXPECT_EQ(shape.ToStruct().IsSelected, -1);
    EXPECT_EQ(shape.ToStruct().IsGroup, -1);
}

struct RawCase {
    int32_t type;
    int32_t autoShape;
    int32_t expectedType;
    int32_t expectedAutoShape;
};

class ShapeModelRawValues : public ::testing::TestWithParam<RawCase> {};

TEST_P(ShapeModelRawValues, UnknownKindsBecomeMixed)
{
    ShapeModelStruct in = Record(1);
    in.Type = GetParam().type;
    in.AutoShapeType = GetParam().autoShape;
    const ShapeModelStruct out = ShapeModel(in).ToStruct();
    EXPECT_EQ(out.Type, GetParam().expectedType);
    EXPECT_EQ(out.AutoShapeType, GetParam().expectedAutoShape);
}

// The kept cases 26/183 and the rejected cases 27/184 mark the upper ends: Type 26 and
// AutoShapeType 183 are known, one more is not. 0 and other negative values also become -2, and -2
// itself stays -2.
INSTANTIATE_TEST_SUITE_P(Table, ShapeModelRawValues,
                         ::testing::Values(RawCase{0, 0, -2, -2}, RawCase{27, 184, -2, -2}, RawCase{-1, -3, -2, -2},
                                           RawCase{-2, -2, -2, -2}, RawCase{1, 1, 1, 1}, RawCase{26, 183, 26, 183}));

// The shape's own record always writes IsGroupItem and ParentId as 0, whatever it was built from.
TEST(ShapeModel, GroupFlagsAreNotKeptOnTheShapesOwnRecord)
{
    ShapeModelStruct in = Record(3);
    in.IsGroupItem = -1;
    in.ParentId = 9;
    const ShapeModelStruct out = ShapeModel(in).ToStruct();
    EXPECT_EQ(out.IsGroupItem, 0);
    EXPECT_EQ(out.ParentId, 0);
}

// The copy gets Id -1, keeps the selection and takes its source's Id 7 as DuplicatedFrom. Because
// the copy's own Id is -1, duplicating it again gives DuplicatedFrom -1. Group members are not
// carried over, and the source keeps its one member.
TEST(ShapeModel, DuplicateIsANewShapeWithoutMembers)
{
    auto source = std::make_shared<ShapeModel>(Record(7));
    source->IsSelected = true;
    source->GroupItems->AddRange({std::make_shared<ShapeModel>(Record(8))});
    auto copy = source->Duplicate();
    EXPECT_EQ(copy->id(), -1);
    EXPECT_EQ(copy->DuplicatedFrom, 7);
    EXPECT_TRUE(copy->IsSelected);
    EXPECT_EQ(copy->GroupItems->Count(), 0u);
    EXPECT_EQ(copy->Duplicate()->DuplicatedFrom, -1);
    EXPECT_EQ(source->GroupItems->Count(), 1u);
}

// Left differs by almost 1000 and the shapes still compare equal. A created shape, with Id -1, is
// not equal even to itself, and equal shapes hash alike.
TEST(ShapeModel, EqualityGoesByIdAndCreatedShapesEqualNothing)
{
    ShapeModel a(Record(5));
    ShapeModelStruct other = Record(5);
    other.Left = 999;
    EXPECT_TRUE(a == ShapeModel(other));
    EXPECT_FALSE(a == ShapeModel(Record(6)));
    ShapeModel created(Record(-1));
    EXPECT_FALSE(created == created);
    EXPECT_EQ(ShapeModelHash()(a), ShapeModelHash()(ShapeModel(other)));
}

// Indexing starts at 1. After the second shape is deleted, Duplicate copies only the first.
// range.Delete marks each shape deleted but leaves them in the range (Count stays 2), so a later
// Duplicate returns nothing.
TEST(ShapeRangeModel, OneBasedIndexDuplicateAndDelete)
{
    auto first = std::make_shared<ShapeModel>(Record(1));
    auto second = std::make_shared<ShapeModel>(Record(2));
    ShapeRangeModel range({first, second});
    EXPECT_EQ(range[1], first);
    EXPECT_EQ(range[2], second);
    second->Delete();
    auto copies = range.Duplicate();
    ASSERT_EQ(copies->Count(), 1u);
    EXPECT_EQ((*copies)[1]->DuplicatedFrom, 1);
    range.Delete();
    EXPECT_TRUE(first->IsDeleted);
    EXPECT_EQ(range.Count(), 2u);
    EXPECT_EQ(range.Duplicate()->Count(), 0u);
}

// Each call builds a new range, so filling one leaves the next empty.
TEST(ShapeRangeModel, EmptyRangeIsNeverShared)
{
    auto a = ShapeRangeModel::EmptyRange();
    auto b = ShapeRangeModel::EmptyRange();
    a->AddRange({std::make_shared<ShapeModel>(Record(1))});
    EXPECT_EQ(b->Count(), 0u);
}

// ToArray copies the current members, so a later AddRange grows the range but not the snapshot.
TEST(ShapeRangeModel, ToArrayIsASnapshot)
{
    ShapeRangeModel range({std::make_shared<ShapeModel>(Record(1))});
    auto snapshot = range.ToArray();
    range.AddRange({std::make_shared<ShapeModel>(Record(2))});
    EXPECT_EQ(snapshot.size(), 1u);
    EXPECT_EQ(range.Count(), 2u);
}

TEST(MsoAutoShapeType, EveryValueFromOneTo183IsACaseWithOfficesName)
{
    // Every value from 1 to 183 must map to some case, while the spot checks below pin a few
    // names.
    for (int32_t raw = 1; raw <= 183; ++raw)
        EXPECT_EQ(MsoAutoShapeTypeFromRaw(raw).has_value(), true) << raw;
    EXPECT_EQ(MsoAutoShapeTypeFromRaw(-2), MsoAutoShapeType::msoShapeMixed);
    EXPECT_EQ(MsoAutoShapeTypeFromRaw(1), MsoAutoShapeType::msoShapeRectangle);
    EXPECT_EQ(MsoAutoShapeTypeFromRaw(5), MsoAutoShapeType::msoShapeRoundedRectangle);
    EXPECT_EQ(MsoAutoShapeTypeFromRaw(9), MsoAutoShapeType::msoShapeOval);
    EXPECT_EQ(MsoAutoShapeTypeFromRaw(61), MsoAutoShapeType::msoShapeFlowchartProcess);
    EXPECT_EQ(MsoAutoShapeTypeFromRaw(94), MsoAutoShapeType::msoShape16pointStar);
    EXPECT_EQ(MsoAutoShapeTypeFromRaw(121), MsoAutoShapeType::msoShapeLineCallout1BorderandAccentBar);
    EXPECT_EQ(MsoAutoShapeTypeFromRaw(138), MsoAutoShapeType::msoShapeNotPrimitive);
    EXPECT_EQ(MsoAutoShapeTypeFromRaw(172), MsoAutoShapeType::msoShapeGear6);
    EXPECT_EQ(MsoAutoShapeTypeFromRaw(183), MsoAutoShapeType::msoShapeLineInverse);
    // -2 is accepted above, but -1 and -3 on either side of it are not.
    for (int32_t raw : {0, -1, -3, 184, 1000})
        EXPECT_FALSE(MsoAutoShapeTypeFromRaw(raw).has_value()) << raw;
}
