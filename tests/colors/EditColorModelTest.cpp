// Edit Colors' model: which records count, the visible list, and what Apply
// hands back.
#include "colors/EditColorModel.h"
#include "helpers/ColorExtensions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

using namespace zuvo;

namespace {

// Builds a model for current slide cur of max, with red as the starting selection and an empty
// result; records go through GroupByColor first, so tests see the same groups the model does.
EditColorModel Model(const std::vector<EditColorsColorStruct>& records, int64_t cur = 2, int64_t max = 5)
{
    return EditColorModel(cur, max, QColor(255, 0, 0), GroupByColor(records.data(), records.size()),
                          std::make_shared<EditColorResult>(), {});
}

// One row: a record's colorType, the three role boxes, and what isSameTypeAsPreference must
// return.
struct RoleCase {
    int32_t type;
    bool fill, outline, text;
    bool visible;
};

class Roles : public ::testing::TestWithParam<RoleCase> {};

TEST_P(Roles, ARecordCountsOnlyWhenAllItsRolesAreChosen)
{
    const RoleCase c = GetParam();
    EditColorModel model = Model({});
    model.shapeFillChkBox = c.fill;
    model.shapeOutlineChkBox = c.outline;
    model.fontColorsChkBox = c.text;
    EXPECT_EQ(model.isSameTypeAsPreference(c.type), c.visible);
}

// The rows fit fill as 1, outline as 2 and text as 4: a record counts only when each of its bits
// has its box ticked, so type 5 needs fill and text, and fill alone gives false. Types 0 and 8
// give false even with every box ticked.
INSTANTIATE_TEST_SUITE_P(EditColors, Roles,
                         ::testing::Values(RoleCase{0, true, true, true, false}, RoleCase{1, true, false, false, true},
                                           RoleCase{1, false, true, true, false}, RoleCase{2, false, true, false, true},
                                           RoleCase{4, false, false, true, true}, RoleCase{5, true, false, false, false},
                                           RoleCase{5, true, false, true, true}, RoleCase{8, true, true, true, false},
                                           RoleCase{2, false, false, false, false}));

struct RangeCase {
    SlideRangeRadioEnum range;
    int64_t start, end;
    int64_t slide;
    bool inRange;
};

class Ranges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, SlidesInTheChosenRange)
{
    const RangeCase c = GetParam();
    EditColorModel model = Model({}, 3, 5);
    model.slideRangeRadio = c.range;
    model.startSlide = c.start;
    model.endSlide = c.end;
    EXPECT_EQ(model.inSlideRange(c.slide), c.inRange);
}

using R = SlideRangeRadioEnum;
// The model is on slide 3 of 5. AllSlides takes any slide from 1 up, even past the count, but not
// 0. SpecificSlide includes both ends, and with start after end it accepts nothing.
INSTANTIATE_TEST_SUITE_P(EditColors, Ranges,
                         ::testing::Values(RangeCase{R::AllSlides, 1, 5, 1, true},
                                           RangeCase{R::AllSlides, 1, 5, 99, true}, // past the count
                                           RangeCase{R::AllSlides, 1, 5, 0, false},
                                           RangeCase{R::CurrentSlide, 1, 5, 3, true},
                                           RangeCase{R::CurrentSlide, 1, 5, 2, false},
                                           RangeCase{R::SpecificSlide, 2, 4, 4, true},
                                           RangeCase{R::SpecificSlide, 2, 4, 5, false},
                                           RangeCase{R::SpecificSlide, 4, 2, 3, false})); // inverted

TEST(EditColors, FirstCountsAreFillOnly)
{
    // Records are rgb, slide, type. Only fill is ticked at first, so 0x112233 counts its type-1
    // record but not types 2 or 5 (5 also needs text), giving 1. 0x445566 has only a type-4 record
    // and gives 0. The range starts at 1 and ends at the last slide, 5.
    const EditColorModel model = Model({{0x112233, 1, 1}, {0x112233, 2, 2}, {0x445566, 1, 4}, {0x112233, 3, 5}});
    ASSERT_EQ(model.allItems.size(), 2u);
    EXPECT_EQ(model.allItems[0]->countPublished(), 1);
    EXPECT_EQ(model.allItems[1]->countPublished(), 0);
    EXPECT_EQ(model.endSlide, 5);
    EXPECT_EQ(model.startSlide, 1);
}

TEST(EditColors, ItemsByCountWithTiesInFirstOccurrenceOrder)
{
    // Under fill alone the counts are 0000CC 2, AA0000 1, 00BB00 1 (its type-2 record is left out)
    // and 101010 0. items() sorts by count, keeps AA0000 before 00BB00 in first-seen order, and
    // drops the zero.
    EditColorModel model = Model({{0xAA0000, 1, 1}, {0x00BB00, 1, 1}, {0x0000CC, 1, 1}, {0x0000CC, 2, 1},
                                  {0x00BB00, 1, 2}, {0x101010, 1, 4}});
    std::vector<QString> order;
    for (const auto& item : model.items())
        order.push_back(HexString(item->Color));
    EXPECT_EQ(order, (std::vector<QString>{"0000CC", "AA0000", "00BB00"}));
    model.shapeFillChkBox = false;
    EXPECT_TRUE(model.items().empty());
    EXPECT_EQ(model.allItems[0]->count, 0); // counts follow every read
}

TEST(EditColors, RecordsGroupByTheirLow24Bits)
{
    // Only the low 24 bits decide the group, so the first two records share one, and the group
    // keeps the first record's full value, high byte included.
    const std::vector<EditColorsColorStruct> records{{0x01FF0000, 1, 1}, {0x00FF0000, 2, 1}, {0x00FF0001, 1, 1}};
    const ColorGroups groups = GroupByColor(records.data(), records.size());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].second.size(), 2u);
    EXPECT_EQ(groups[0].second[0].rgb, 0x01FF0000);
}

TEST(EditColors, ApplyHandsBackTheRangeRolesColoursAndNewColour)
{
    // Slides 2 of 6. The FF0000 group holds a type-2 record on slide 4, stored as 0x01FF0000, and
    // a type-1 record; 00FF00 has two type-1 records. Under fill it counts 2 against 1 and leads
    // the list.
    EditColorModel model = Model({{0x01FF0000, 4, 2}, {0xFF0000, 1, 1}, {0x00FF00, 1, 1}, {0x00FF00, 2, 1}}, 2, 6);
    for (const auto& item : model.allItems)
        item->setChecked(true);
    model.setSelectedColor(QColor(255, 0, 0));
    model.Apply();
    EXPECT_EQ(model.result->fromSlide, 1);
    EXPECT_EQ(model.result->toSlide, 6);
    EXPECT_EQ(model.result->userPref.rawValue, 1);
    // Red 255 packs into the low byte, giving 0x0000FF.
    EXPECT_EQ(model.result->newColor, 0x0000FF);
    // In list order; each colour as its first record came.
    EXPECT_EQ(model.result->colorsChanged, (std::vector<int32_t>{0x00FF00, 0x01FF0000}));

    // Outline plus text gives the preference 6. On slide 2 alone no record has a chosen role,
    // since the type-2 record sits on slide 4, so nothing changes.
    model.slideRangeRadio = SlideRangeRadioEnum::CurrentSlide;
    model.shapeFillChkBox = false;
    model.shapeOutlineChkBox = true;
    model.fontColorsChkBox = true;
    model.Apply();
    EXPECT_EQ(model.result->fromSlide, 2);
    EXPECT_EQ(model.result->toSlide, 2);
    EXPECT_EQ(model.result->userPref.rawValue, 6);
    EXPECT_TRUE(model.result->colorsChanged.empty());

    // Slides 3 to 4 take in that type-2 record, so the FF0000 group comes back.
    model.slideRangeRadio = SlideRangeRadioEnum::SpecificSlide;
    model.startSlide = 3;
    model.endSlide = 4;
    model.Apply();
    EXPECT_EQ(model.result->fromSlide, 3);
    EXPECT_EQ(model.result->toSlide, 4);
    EXPECT_EQ(model.result->colorsChanged, (std::vector<int32_t>{0x01FF0000}));
}

struct HexCase {
    const char* typed;
    const char* field;
    const char* colour;
};

class HexField : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexField, CleansTheTextAndTakesSixDigits)
{
    const HexCase c = GetParam();
    EditColorModel model = Model({});
    model.setSelectedColor(QColor(0x12, 0x34, 0x56));
    model.setSelectedColorHex(QString::fromLatin1(c.typed));
    EXPECT_EQ(model.selectedColorHex, QString::fromLatin1(c.field));
    EXPECT_EQ(HexString(model.selectedColor), QString::fromLatin1(c.colour));
}

// Non-hex characters are dropped and letters upper-cased. Past six digits the text is cut to six
// and the colour changes; under six the field keeps them but the colour stays 123456. " a-b c d e
// f 0 " cleans to seven digits and keeps six.
INSTANTIATE_TEST_SUITE_P(EditColors, HexField,
                         ::testing::Values(HexCase{"#ff8000", "FF8000", "FF8000"},
                                           HexCase{"GG12345678", "123456", "123456"},
                                           HexCase{"abcde", "ABCDE", "123456"},
                                           HexCase{" a-b c d e f 0 ", "ABCDEF", "ABCDEF"}, HexCase{"", "", "123456"}));

TEST(EditColors, SelectedColourAndHexStayTogether)
{
    EditColorModel model = Model({});
    model.setSelectedColor(QColor(1, 2, 3));
    EXPECT_EQ(model.selectedColorHex, "010203");
    // operator== also compares the slide range, so changing startSlide alone makes the copy
    // differ.
    EditColorModel copy = model;
    EXPECT_TRUE(copy == model);
    copy.startSlide = 2;
    EXPECT_FALSE(copy == model);
}

TEST(EditColors, UseBlackFontOnLightColours)
{
    // Greys switch to a black font between 127 and 128; an invalid QColor does not get one.
    const auto item = [](QColor c) { return EditColorItemModel(false, c, 0, {}); };
    EXPECT_TRUE(item(Qt::white).useBlackFont());
    EXPECT_FALSE(item(Qt::black).useBlackFont());
    EXPECT_FALSE(item(QColor(127, 127, 127)).useBlackFont());
    EXPECT_TRUE(item(QColor(128, 128, 128)).useBlackFont());
    EXPECT_FALSE(item(QColor()).useBlackFont());
}

TEST(EditColors, RecordJson)
{
    // nlohmann's default object keeps keys sorted, so colorType is dumped first. A record without
    // colorType throws a json exception on conversion.
    const nlohmann::json j = EditColorsColorStruct{0x112233, 4, 2};
    EXPECT_EQ(j.dump(), R"({"colorType":2,"rgb":1122867,"slideIndex":4})");
    const auto back = j.get<EditColorsColorStruct>();
    EXPECT_EQ(back.rgb, 0x112233);
    EXPECT_THROW(nlohmann::json::parse(R"({"rgb":1,"slideIndex":2})").get<EditColorsColorStruct>(),
                 nlohmann::json::exception);
}

TEST(EditColors, SampleModel)
{
    // The default constructor builds a sample: current slide 2, ten theme colours, and two items,
    // the second holding twenty colour items.
    const EditColorModel model;
    EXPECT_EQ(model.curSlide, 2);
    EXPECT_EQ(model.themeColors.size(), 10);
    ASSERT_EQ(model.allItems.size(), 2u);
    EXPECT_EQ(model.allItems[1]->allColorItems.size(), 20u);
}

} // namespace
