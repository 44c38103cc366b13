// The resize window's model: units converted through single precision, the
// limits by unit, the option sets and what a confirmation reports.
#include "resize/MagicResizeModel.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zuvo;

namespace {

struct ConversionCase {
    // The values are doubles here, but ConvertUnit rounds through float, so expected values are
    // float results widened back to double.
    UnitsEnum from;
    UnitsEnum to;
    double value;
    double expected;
};

class ConvertUnitTable : public ::testing::TestWithParam<ConversionCase> {};

// Exact equality: the values carry single-precision rounding on purpose.
TEST_P(ConvertUnitTable, ConvertsThroughSinglePrecision)
{
    const ConversionCase c = GetParam();
    EXPECT_EQ(MagicResizeModel::ConvertUnit(c.from, c.to, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConvertUnitTable,
    ::testing::Values(ConversionCase{UnitsEnum::PT, UnitsEnum::CM, 144, 5.079999923706055},
                      ConversionCase{UnitsEnum::PT, UnitsEnum::CM, 72, 2.5399999618530273},
                      ConversionCase{UnitsEnum::CM, UnitsEnum::Inch, 5, 1.9685039520263672},
                      ConversionCase{UnitsEnum::Inch, UnitsEnum::CM, 1.9685039520263672, 5.0},
                      ConversionCase{UnitsEnum::CM, UnitsEnum::PT, 5, 141.73228454589844},
                      ConversionCase{UnitsEnum::PT, UnitsEnum::Inch, 144, 2.0},
                      ConversionCase{UnitsEnum::Inch, UnitsEnum::CM, 1, 2.5399999618530273},
                      ConversionCase{UnitsEnum::Inch, UnitsEnum::PT, 2, 144},
                      ConversionCase{UnitsEnum::CM, UnitsEnum::CM, 5.123456789, 5.123456954956055},
                      ConversionCase{UnitsEnum::PT, UnitsEnum::PT, 5.123456789, 5.123456954956055},
                      // A negative size is converted, not clamped.
                      ConversionCase{UnitsEnum::PT, UnitsEnum::CM, -144, -5.079999923706055}));

TEST(MagicResizeModel, StartsAtTheInitialValues)
{
    const MagicResizeModel model;
    EXPECT_EQ(model.Result(), nullptr);
    EXPECT_TRUE(model.doFontSize && model.doLineWeight && model.doTextMargin && model.doTextIndent);
    EXPECT_EQ(model.targetSizeChoice, SizeChoices::Percentage);
    EXPECT_EQ(model.percentValue, 100);
    EXPECT_EQ(model.widthValue, 5);
    EXPECT_EQ(model.heightValue, 5);
    EXPECT_EQ(model.widthUnit(), UnitsEnum::CM);
    EXPECT_EQ(model.heightUnit(), UnitsEnum::CM);
    // 9 is Left with Top, as the RelativePosEnum test below shows.
    EXPECT_EQ(model.selectedRelativePos.rawValue, 9);
}

TEST(MagicResizeModel, OpensOnTheSelectionInCentimetres)
{
    // The constructor takes points and fills the rows in centimetres: 144 pt gives 5.08 cm, 72 pt
    // gives 2.54 cm, each rounded to float.
    const MagicResizeModel model(144, 72, std::make_shared<MagicResizeResult>());
    EXPECT_EQ(model.widthValue, 5.079999923706055);
    EXPECT_EQ(model.heightValue, 2.5399999618530273);
    // Zero and negative sizes are kept, converted.
    const MagicResizeModel odd(0, -72, nullptr);
    EXPECT_EQ(odd.widthValue, 0);
    EXPECT_EQ(odd.heightValue, -2.5399999618530273);
}

TEST(MagicResizeModel, AUnitChangeConvertsTheRowAndMovesItsMaximum)
{
    MagicResizeModel model;
    // The maximum is 150 cm; in inches it is 150 / 2.54 = 59.0551..., and in points 150 / 2.54 *
    // 72 = 4251.968..., which as a float is 4251.96875.
    EXPECT_EQ(model.widthMaxValue(), 150);
    model.setWidthUnit(UnitsEnum::Inch);
    EXPECT_EQ(model.widthValue, 1.9685039520263672);
    EXPECT_EQ(model.widthMaxValue(), 59.055118560791016);
    model.setWidthUnit(UnitsEnum::CM);
    // Back to centimetres gives exactly 5.0, because the inch value is the one from the round-trip
    // case in the table.
    EXPECT_EQ(model.widthValue, 5.0);
    model.setWidthUnit(UnitsEnum::PT);
    EXPECT_EQ(model.widthValue, 141.73228454589844);
    EXPECT_EQ(model.widthMaxValue(), 4251.96875);
    // The height row is a row of its own.
    EXPECT_EQ(model.heightValue, 5);
    EXPECT_EQ(model.heightUnit(), UnitsEnum::CM);
    model.setHeightUnit(UnitsEnum::Inch);
    EXPECT_EQ(model.heightMaxValue(), 59.055118560791016);

    // Selecting the unit the row already has still rounds its value through float.
    MagicResizeModel same;
    same.widthValue = 5.123456789;
    same.setWidthUnit(UnitsEnum::CM);
    EXPECT_EQ(same.widthValue, 5.123456954956055);
}

struct ConfirmCase {
    const char* name;
    void (*edit)(MagicResizeModel&);
    float newValue;
    // Raw SizeChoices value: 0 is Percentage, 1 is Width and 2 is Height, as the cases below pair
    // them.
    int32_t type;
    int32_t relPos;
    int32_t options;
};

class Confirmation : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(Confirmation, FillsTheSharedResult)
{
    auto result = std::make_shared<MagicResizeResult>();
    MagicResizeModel model(144, 72, result);
    GetParam().edit(model);
    // A copy of the model writes into the same result.
    const MagicResizeModel copy = model;
    // Nothing writes success before confirm runs.
    EXPECT_FALSE(result->success);
    copy.confirm();
    EXPECT_TRUE(result->success);
    EXPECT_EQ(result->newValue, GetParam().newValue);
    EXPECT_EQ(static_cast<int32_t>(result->newValType), GetParam().type);
    EXPECT_EQ(result->relPos.rawValue, GetParam().relPos);
    EXPECT_EQ(result->resizeOption.rawValue, GetParam().options);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Confirmation,
    ::testing::Values(
        ConfirmCase{"AtOnce", [](MagicResizeModel&) {}, 100, 0, 9, 15},
        ConfirmCase{"Width5Cm",
                    [](MagicResizeModel& m) {
                        m.targetSizeChoice = SizeChoices::Width;
                        m.widthValue = 5;
                        m.percentValue = 250; // a row not chosen is ignored
                    },
                    141.73228454589844f, 1, 9, 15},
        ConfirmCase{"Height2Inch",
                    [](MagicResizeModel& m) {
                        m.targetSizeChoice = SizeChoices::Height;
                        m.setHeightUnit(UnitsEnum::Inch);
                        m.heightValue = 2;
                        m.widthValue = 99;
                    },
                    144, 2, 9, 15},
        ConfirmCase{"Height300Pt",
                    [](MagicResizeModel& m) {
                        m.targetSizeChoice = SizeChoices::Height;
                        m.setHeightUnit(UnitsEnum::PT);
                        m.heightValue = 300;
                    },
                    300, 2, 9, 15},
        ConfirmCase{"NoOptions",
                    [](MagicResizeModel& m) {
                        m.doFontSize = m.doLineWeight = m.doTextMargin = m.doTextIndent = false;
                    },
                    100, 0, 9, 0},
        ConfirmCase{"LineWeightAndIndent",
                    [](MagicResizeModel& m) {
                        m.doFontSize = m.doTextMargin = false;
                        m.selectedRelativePos = RelativePosEnum::Right | RelativePosEnum::Bottom;
                    },
                    100, 0, 36, 10},
        // Wider than the row's range: reported as it is, back in points.
        ConfirmCase{"OverTheRange",
                    [](MagicResizeModel& m) {
                        // m.Result() keeps the shared result, so rebuilding the model from 5000 pt
                        // still reports into the test's result; the width row then holds 176.39
                        // cm, over its 150 cm maximum.
                        m = MagicResizeModel(5000, 72, m.Result());
                        m.targetSizeChoice = SizeChoices::Width;
                    },
                    5000, 1, 9, 15}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return info.param.name; });

// The window edits a copy of the export's model: confirming the copy fills
// the result the export reads.
TEST(MagicResizeModel, CopiesConfirmIntoTheOneSharedResult)
{
    auto result = std::make_shared<MagicResizeResult>();
    // Made const so only the window's copy can confirm; the result is shared between the two.
    const MagicResizeModel exportsModel(144, 72, result);
    MagicResizeModel windowsCopy = exportsModel;
    windowsCopy.targetSizeChoice = SizeChoices::Height;
    windowsCopy.confirm();
    EXPECT_TRUE(result->success);
    EXPECT_EQ(result->newValType, SizeChoices::Height);
    // The height row holds 72 pt as 2.54 cm, and the report converts it back to 72 pt.
    EXPECT_EQ(result->newValue, 72);
}

TEST(MagicResizeResult, AResultMadeWithValuesIsStillUnsuccessful)
{
    // Building a result with values does not set success; only confirm sets it.
    const MagicResizeResult fresh(141.5f, SizeChoices::Height, RelativePosEnum::Right, ResizeOptionsEnum::FontSize);
    EXPECT_FALSE(fresh.success);
    EXPECT_EQ(fresh.newValue, 141.5f);
    EXPECT_EQ(fresh.newValType, SizeChoices::Height);
}

TEST(SizeChoices, OnlyTheThreeRawValuesNameAChoice)
{
    EXPECT_EQ(SizeChoicesFromRaw(0), SizeChoices::Percentage);
    EXPECT_EQ(SizeChoicesFromRaw(2), SizeChoices::Height);
    // Raw values outside 0 to 2 give an empty optional, not a choice.
    EXPECT_FALSE(SizeChoicesFromRaw(3).has_value());
    EXPECT_FALSE(SizeChoicesFromRaw(-1).has_value());
    EXPECT_EQ(Description(SizeChoices::Width), QStringLiteral("Target Width"));
    EXPECT_EQ(Description(UnitsEnum::Inch), QStringLiteral("inch"));
}

TEST(RelativePosEnum, IsABitSet)
{
    const RelativePosEnum topLeft(9);
    EXPECT_TRUE(topLeft.contains(RelativePosEnum::Left));
    EXPECT_TRUE(topLeft.contains(RelativePosEnum::Top));
    EXPECT_FALSE(topLeft.contains(RelativePosEnum::Middle));
    EXPECT_EQ(topLeft, (RelativePosEnum{RelativePosEnum::Left, RelativePosEnum::Top}));
    EXPECT_EQ((RelativePosEnum::Middle | RelativePosEnum::Center).rawValue, 18);
    EXPECT_EQ((RelativePosEnum::Right | RelativePosEnum::Bottom).id(), 36);
    EXPECT_TRUE(RelativePosEnum::None.isEmpty());
    // None is the empty set, and every set contains it.
    EXPECT_TRUE(topLeft.contains(RelativePosEnum::None));
    EXPECT_TRUE(RelativePosEnum::Left.isSubset(topLeft));
    EXPECT_TRUE(topLeft.isSuperset(RelativePosEnum::Top));
    EXPECT_TRUE(topLeft.isDisjoint(RelativePosEnum::Bottom));
    // Left with Top, and Left with Right, differ in Top and Right, which is 12, the same raw value
    // the edit below reaches.
    EXPECT_EQ(topLeft.symmetricDifference(RelativePosEnum::Left | RelativePosEnum::Right).rawValue, 12);
    EXPECT_EQ(topLeft.subtracting(RelativePosEnum::Top), RelativePosEnum::Left);
    RelativePosEnum edited = topLeft;
    edited.remove(RelativePosEnum::Left);
    edited.insert(RelativePosEnum::Right);
    EXPECT_EQ(edited.rawValue, 12);
    // Unknown bits stay.
    EXPECT_EQ(RelativePosEnum(1 << 20 | 9).rawValue, (1 << 20) | 9);
    EXPECT_EQ(RelativePosEnum::XAxisItems[2], RelativePosEnum::Right);
    EXPECT_EQ(RelativePosEnum::YAxisItems[1], RelativePosEnum::Center);
}

} // namespace
