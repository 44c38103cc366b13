// The checker's record copy, model and the rows' stepping rules.
#include "checker/CheckerModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace zuvo;

namespace {

// Builds a value-initialised record with only the three font sizes set. Every count stays zero and
// every callback stays null, so each size case varies nothing else.
CheckerVBAModel Record(float minSize, float maxSize, float footer)
{
    CheckerVBAModel r{};
    r.minFontSize = minSize;
    r.maxFontSize = maxSize;
    r.footerSize = footer;
    return r;
}

// One row of the size table: the three floats put into the record, and the integers the model must
// hold once it has converted them.
struct SizesCase {
    float minSize, maxSize, footer;
    int64_t wantMin, wantMax, wantFooter;
};

class CheckerModelSizes : public ::testing::TestWithParam<SizesCase> { };

// Each case checks that the model takes its integer sizes from the record's floats by truncating
// toward zero (12.9 gives 12, -3.7 gives -3). No range or min/max ordering is applied. Values that
// are not finite or do not fit, such as NaN, the infinities and ±3e9, leave the field at its
// initial 10, 50 or 22.
TEST_P(CheckerModelSizes, TruncatesAndKeepsWhatHasNoMeaning)
{
    const SizesCase c = GetParam();
    const CheckerModel model(Record(c.minSize, c.maxSize, c.footer));
    EXPECT_EQ(model.minFontSize, c.wantMin);
    EXPECT_EQ(model.maxFontSize, c.wantMax);
    EXPECT_EQ(model.footerFontSize, c.wantFooter);
}

constexpr float Inf = std::numeric_limits<float>::infinity();
const float NaN = std::nanf("");

INSTANTIATE_TEST_SUITE_P(Table, CheckerModelSizes,
                         ::testing::Values(SizesCase{12.9f, 40.2f, 8.0f, 12, 40, 8},
                                           // Outside 1 to 1000 and the wrong way round: taken as they are.
                                           SizesCase{0, 2000, 22.5f, 0, 2000, 22},
                                           SizesCase{60, 20, 22, 60, 20, 22},
                                           SizesCase{-3.7f, 50, 22, -3, 50, 22},
                                           // No meaning as a size: the field's initial value.
                                           SizesCase{NaN, Inf, -Inf, 10, 50, 22},
                                           SizesCase{3e9f, -3e9f, 22, 10, 50, 22}));

// Counts are copied from the record unchecked. A -1 stays -1 instead of being raised to zero, and
// the row tests show a row without a counter for that value.
TEST(CheckerModel, CountsComeFromTheRecordNegativeOnesIncluded)
{
    CheckerVBAModel r = Record(10, 50, 22);
    r.notesCount = -1;
    r.unusedLayoutsCount = 12;
    const CheckerModel model(r);
    EXPECT_EQ(model.notesCount, -1);
    EXPECT_EQ(model.unusedLayoutsCount, 12);
}

// A default-constructed model is a complete record: every count is 10, the sizes are 10, 50 and
// 22, and no callback is null.
TEST(CheckerModel, DefaultModelIsThePreviewsTenEverywhere)
{
    const CheckerModel model;
    EXPECT_EQ(model.vbaModel.doubleWordsCount, 10);
    EXPECT_EQ(model.vbaModel.titleNotFollowingLayoutCount, 10);
    EXPECT_EQ(model.notesCount, 10);
    EXPECT_EQ(model.unusedLayoutsCount, 10);
    EXPECT_EQ(model.minFontSize, 10);
    EXPECT_EQ(model.maxFontSize, 50);
    EXPECT_EQ(model.footerFontSize, 22);
    ASSERT_NE(model.vbaModel.doubleWordsDelete, nullptr);
    int32_t current = 1, max = 10;
    // A call with cells 1/10 and flag -1, the flag Delete All sends, must leave both cells as they
    // were.
    model.vbaModel.doubleWordsDelete(&current, &max, -1);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(max, 10);
    // A window shown on the preview calls every callback it has without a
    // check, so none may be missing.
    const CheckerVBAModel& r = model.vbaModel;
    int i = 0;
    // Walks the eighteen step and delete callbacks. i counts them, so a failure names the index of
    // the null entry.
    for (ZuvoCheckerCallback callback :
         {r.doubleWordsIterate, r.doubleWordsDelete, r.multipleSpaceIterate, r.multipleSpaceDelete,
          r.emptyPlaceholdersIterate, r.emptyPlaceholdersDelete, r.commentsIterate, r.commentsDelete, r.notesDelete,
          r.ducumentPropertiesDelete, r.stampsIterate, r.stampsDelete, r.outOfWorkSpaceIterate, r.outOfWorkSpaceDelete,
          r.animationsDelete, r.unusedLayoutsDelete, r.titleNotFollowingLayoutIterate, r.titleNotFollowingLayoutDelete})
        EXPECT_NE(callback, nullptr) << "callback " << i++;
    // The two font setters have their own signatures, not ZuvoCheckerCallback's, so they are
    // checked outside the loop.
    EXPECT_NE(r.fontSizeMinMaxSet, nullptr);
    EXPECT_NE(r.footerFontSizeSet, nullptr);
}

// The double accessors convert the same way as the record: 17.99 reads back as 17.0, -0.5 becomes
// 0, and NaN leaves the footer at its initial 22.
TEST(CheckerModel, DoubleViewsTruncateTowardZero)
{
    CheckerModel model;
    model.setMinFontSizeDouble(17.99);
    EXPECT_EQ(model.minFontSizeDouble(), 17.0);
    model.setMaxFontSizeDouble(-0.5);
    EXPECT_EQ(model.maxFontSize, 0);
    model.setFooterFontSizeDouble(std::nan(""));
    EXPECT_EQ(model.footerFontSize, 22);
}

// The buffer holds a real record for RecordBytes and then 0xAB filler. The copy must keep the
// copied fields and have every byte after RecordBytes zero, so nothing past the record's prefix
// reaches the model.
TEST(CheckerModel, CopyReadsExactly244BytesAndZeroesTheTail)
{
    // The record's first 244 bytes followed by bytes the copy must not take.
    std::vector<unsigned char> bytes(sizeof(CheckerVBAModel), 0xAB);
    CheckerVBAModel source = Record(12, 40, 8);
    source.notesCount = 3;
    // Only the prefix of the real record is placed in the buffer, so the remaining bytes keep
    // 0xAB.
    std::memcpy(bytes.data(), &source, CheckerModel::RecordBytes);
    const CheckerVBAModel copy = CheckerModel::CopyRecord(bytes.data());
    EXPECT_EQ(copy.notesCount, 3);
    EXPECT_EQ(copy.footerSize, 8.0f);
    // Views the copy as raw bytes, starting just past the copied prefix.
    const auto* tail = reinterpret_cast<const unsigned char*>(&copy) + CheckerModel::RecordBytes;
    for (std::size_t i = 0; i < sizeof(CheckerVBAModel) - CheckerModel::RecordBytes; ++i)
        EXPECT_EQ(tail[i], 0) << "tail byte " << i;
}

// Values handed back to the host are 32-bit. ToInt32 saturates instead of wrapping: 2^40 becomes
// INT32_MAX, -2^40 becomes INT32_MIN, and in-range values such as 48 pass unchanged.
TEST(CheckerModel, SendsSaturateToInt32)
{
    EXPECT_EQ(CheckerModel::ToInt32(48), 48);
    EXPECT_EQ(CheckerModel::ToInt32(int64_t{1} << 40), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CheckerModel::ToInt32(-(int64_t{1} << 40)), std::numeric_limits<int32_t>::min());
}

// lower and upper are the bounds asked for; wantLower and wantUpper are the pair CheckerFieldRange
// must return.
struct RangeCase {
    double lower, upper, wantLower, wantUpper;
};

class CheckerFieldRanges : public ::testing::TestWithParam<RangeCase> { };

// In every listed case the result lies inside 1 to 1000 with lower no greater than upper. Each
// bound is held to 1..1000: -5 and 5000 give 1 and 1000. A lower bound above the upper one comes
// down to it: 60 and 20 give 20 and 20, and 2000 and 1000 give 1000 and 1000.
TEST_P(CheckerFieldRanges, EveryRangeIsUsable)
{
    const RangeCase c = GetParam();
    const auto [lower, upper] = CheckerFieldRange(c.lower, c.upper);
    EXPECT_EQ(lower, c.wantLower);
    EXPECT_EQ(upper, c.wantUpper);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckerFieldRanges,
                         ::testing::Values(RangeCase{1, 50, 1, 50}, RangeCase{10, 1000, 10, 1000},
                                           RangeCase{1, 0, 1, 1},          // a maximum below 1
                                           RangeCase{2000, 1000, 1000, 1000}, // a minimum above 1000
                                           RangeCase{60, 20, 20, 20},      // the wrong way round
                                           RangeCase{-5, 5000, 1, 1000}));

// max is the counter's maximum, v the value offered, want what clamp must return.
struct ClampCase {
    int64_t max, v, want;
};

class CheckerRowClamp : public ::testing::TestWithParam<ClampCase> { };

// With a positive max, clamp keeps v within 1..max: 0 rises to 1 and 6 falls to 5. With max 0 it
// returns 0 whatever v is. With a negative max it returns v unchanged, so 7 and -4 stay as they
// are.
TEST_P(CheckerRowClamp, Table)
{
    const ClampCase c = GetParam();
    CheckerRowCounter counter;
    counter.max = c.max;
    EXPECT_EQ(counter.clamp(c.v), c.want);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckerRowClamp,
                         ::testing::Values(ClampCase{5, 0, 1}, ClampCase{5, 6, 5}, ClampCase{5, 3, 3},
                                           ClampCase{0, 1, 0}, ClampCase{0, 2, 0}, ClampCase{-1, 7, 7},
                                           ClampCase{-1, -4, -4}));

// The counter text is current, a slash and max, with no padding.
TEST(CheckerRowCounter, TextIsCurrentSlashMax)
{
    CheckerRowCounter counter;
    counter.current = 3;
    counter.max = 12;
    EXPECT_EQ(counter.text(), "3/12");
}

} // namespace
