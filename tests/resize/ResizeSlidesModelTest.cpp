// The slide-size model: the sizes and their captions, the rule that refuses
// the current size, and what Apply hands to the host.
#include "resize/ResizeSlidesModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

using namespace zuvo;

namespace {

using Call = std::tuple<int32_t, double, double, int32_t, int32_t>;
// Log of every callback call in order; the Apply fixture clears it in SetUp, so each test compares
// only the calls it caused itself.
std::vector<Call> calls;

// Takes the callback's five arguments in order: raw size type, width, height, then the two option
// flags as integers.
void Record(int32_t type, double width, double height, int32_t aspect, int32_t colors)
{
    calls.emplace_back(type, width, height, aspect, colors);
}

constexpr auto Custom = PpSlideSizeType::ppSlideSizeCustom;
constexpr auto A4 = PpSlideSizeType::ppSlideSizeA4Paper;
constexpr auto Letter = PpSlideSizeType::ppSlideSizeLetterPaper;

TEST(PpSlideSizeType, ThePickerOrderAndCaptions)
{
    // The picker order as raw type values; the loop reports the failing index, so moving one entry
    // in AllSlideSizes fails at that position.
    const std::vector<int32_t> raw{4, 9, 3, 10, 12, 11, 13, 6, 7, 14, 8, 2, 1, 5};
    ASSERT_EQ(AllSlideSizes.size(), raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        EXPECT_EQ(static_cast<int32_t>(AllSlideSizes[i]), raw[i]) << i;
    EXPECT_EQ(Description(AllSlideSizes[0]), QStringLiteral("35MM"));
    EXPECT_EQ(Description(A4), QStringLiteral("A4 Paper (210x297 mm)"));
    EXPECT_EQ(Description(PpSlideSizeType::ppSlideSizeB5JISPaper), QStringLiteral("B5 JIS Paper (182x257 mm)"));
    EXPECT_EQ(Description(PpSlideSizeType::ppSlideSizeLedgerPaper), QStringLiteral("Ledger Paper (432x279 mm)"));
    EXPECT_EQ(Description(Letter), QStringLiteral("Letter Paper (8.5x11 in)"));
    EXPECT_EQ(Description(PpSlideSizeType::ppSlideSizeHagakiCard), QStringLiteral("Hagaki Card (100x148 mm)"));
    // Values below, just above, negative and far outside the known set give no type, while 14
    // still maps to a size.
    for (int32_t bad : {0, 15, -1, 1000})
        EXPECT_FALSE(PpSlideSizeTypeFromRaw(bad).has_value()) << bad;
    EXPECT_EQ(PpSlideSizeTypeFromRaw(14), PpSlideSizeType::ppSlideSizeHagakiCard);
}

// One table row: the picked size with the fields as shown, then the presentation's current type
// and dimensions, and whether Apply must refuse.
struct RuleCase {
    const char* name;
    PpSlideSizeType selected;
    double width;
    double height;
    PpSlideSizeType old;
    double oldWidth;
    double oldHeight;
    bool current;
};

class RefusalRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RefusalRule, RefusesOnlyTheCurrentSize)
{
    const RuleCase c = GetParam();
    EXPECT_EQ(ResizeSlidesModel::IsCurrentSize(c.selected, c.width, c.height, c.old, c.oldWidth, c.oldHeight),
              c.current);
}

// Custom sizes are in inches and compared in points (inches times 72): 13.34 against 13.333 is
// 0.007 in, or 0.504 pt, so it counts as a change; 13.339 is 0.006 in, or 0.432 pt, which is under
// half a point and so counts as the same size.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusalRule,
    ::testing::Values(RuleCase{"SameStandardSize", A4, 8.27, 11.69, A4, 8.27, 11.69, true},
                      // A standard size counts by its type, whatever the fields hold.
                      RuleCase{"SameStandardSizeEditedFields", A4, 20, 30, A4, 8.27, 11.69, true},
                      RuleCase{"OtherStandardSize", Letter, 8.27, 11.69, A4, 8.27, 11.69, false},
                      RuleCase{"CustomUnchanged", Custom, 13.333, 7.5, Custom, 13.333, 7.5, true},
                      RuleCase{"CustomWidthBy0504Pt", Custom, 13.34, 7.5, Custom, 13.333, 7.5, false},
                      RuleCase{"CustomWidthBy0432Pt", Custom, 13.339, 7.5, Custom, 13.333, 7.5, true},
                      RuleCase{"CustomHeightAloneByAnInch", Custom, 13.333, 8.5, Custom, 13.333, 7.5, false},
                      RuleCase{"CustomWidthAloneByAnInch", Custom, 14.333, 7.5, Custom, 13.333, 7.5, false},
                      // Exactly half a point is a change: the comparison is strict.
                      RuleCase{"CustomWidthByExactlyHalfAPoint", Custom, 7.5 + 0.5 / 72, 7.5, Custom, 7.5, 7.5,
                               false},
                      RuleCase{"CustomHeightByExactlyHalfAPoint", Custom, 10, 10.0 + 0.5 / 72, Custom, 10, 10,
                               false},
                      // Switching from a standard size to Custom without editing.
                      RuleCase{"StandardToCustomUnedited", Custom, 11, 8.5, Letter, 11, 8.5, true},
                      RuleCase{"CustomToStandard", A4, 13.333, 7.5, Custom, 13.333, 7.5, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// If rounding left these a hair under 0.5, the two boundary rows would fall under the same-size
// case and would no longer test that the comparison is strict.
TEST(RefusalRule, TheHalfPointCasesComputeToExactlyHalfAPoint)
{
    // What the two boundary rows rely on.
    EXPECT_EQ(std::abs(7.5 * 72 - (7.5 + 0.5 / 72) * 72), 0.5);
    EXPECT_EQ(std::abs(10.0 * 72 - (10.0 + 0.5 / 72) * 72), 0.5);
}

class ResizeSlidesApply : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(ResizeSlidesApply, ANewSizeReachesTheCallback)
{
    // Raw 3 opens on A4. With nothing changed, Apply refuses and nothing reaches the callback.
    ResizeSlidesModel model(3, 8.27, 11.69, Record);
    EXPECT_EQ(model.selectedItem, A4);
    EXPECT_EQ(model.apply(), ResizeSlidesModel::ApplyOutcome::Refused);
    EXPECT_TRUE(calls.empty());

    model.selectedItem = Letter;
    EXPECT_EQ(model.apply(), ResizeSlidesModel::ApplyOutcome::Applied);
    // Letter goes out as raw 2 with the untouched fields; both options start ticked and are passed
    // as 1.
    EXPECT_EQ(calls, (std::vector<Call>{{2, 8.27, 11.69, 1, 1}}));
}

TEST_F(ResizeSlidesApply, UntickedOptionsGiveZero)
{
    // Raw 7 opens on Custom. The width moves by 0.504 pt, so both applies go through, and each
    // passes the option just cleared as 0.
    ResizeSlidesModel model(7, 13.333, 7.5, Record);
    model.width = 13.34;
    model.preserveAspectInMaster = false;
    EXPECT_EQ(model.apply(), ResizeSlidesModel::ApplyOutcome::Applied);
    model.preserveAspectInMaster = true;
    model.preserveColorsAndDesign = false;
    EXPECT_EQ(model.apply(), ResizeSlidesModel::ApplyOutcome::Applied);
    EXPECT_EQ(calls, (std::vector<Call>{{7, 13.34, 7.5, 0, 1}, {7, 13.34, 7.5, 1, 0}}));
}

TEST_F(ResizeSlidesApply, AnUnknownTypeOpensOnAndCountsAs35MM)
{
    for (int32_t type : {0, 15, -1}) {
        // Raw 0, 15 and -1 are no sizes, so 35MM becomes both the selection and the current size;
        // picking 35MM is refused, while Banner goes out as raw 6 with the host's 10 by 7.5.
        ResizeSlidesModel model(type, 10, 7.5, Record);
        EXPECT_EQ(model.selectedItem, PpSlideSizeType::ppSlideSize35MM) << type;
        EXPECT_EQ(model.oldSize(), PpSlideSizeType::ppSlideSize35MM);
        EXPECT_EQ(model.apply(), ResizeSlidesModel::ApplyOutcome::Refused);
        model.selectedItem = PpSlideSizeType::ppSlideSizeBanner;
        EXPECT_EQ(model.apply(), ResizeSlidesModel::ApplyOutcome::Applied);
    }
    EXPECT_EQ(calls, (std::vector<Call>(3, Call{6, 10, 7.5, 1, 1})));
}

TEST_F(ResizeSlidesApply, KeepsTheHostsSizeOutsideTheRange)
{
    // The constructor keeps the host's dimensions as given, even outside the 1 to 150 range that
    // the UI fields clamp to, so the shown and the old values start out equal.
    const ResizeSlidesModel model(7, 200, 0.5, Record);
    EXPECT_EQ(model.width, 200);
    EXPECT_EQ(model.height, 0.5);
    EXPECT_EQ(model.OLDwidth(), 200);
    EXPECT_EQ(model.OLDheight(), 0.5);
}

TEST_F(ResizeSlidesApply, ANullCallbackIsNotCalled)
{
    // With no callback, Apply still reports Applied for a new size.
    ResizeSlidesModel model(3, 8.27, 11.69, nullptr);
    model.selectedItem = Letter;
    EXPECT_EQ(model.apply(), ResizeSlidesModel::ApplyOutcome::Applied);
}

} // namespace
