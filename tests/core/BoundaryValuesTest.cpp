/*
 * Tests for two small value types. VbaBool is expected to store any non-zero 16-bit value as -1
 * and to compare by truth value. PointF's text form is checked against a table of floats.
 */
#include "boundary/PointF.h"
#include "boundary/VbaBool.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
using Point = zuvo::PointF;
using Bool = zuvo::VbaBool;
} // namespace

TEST(VbaBoolValues, AnyNonZeroReadsTrueAndNormalisesToMinusOne)
{
    // 1 is normalised on construction: raw() gives -1, not the value passed in.
    EXPECT_EQ(Bool(int16_t(1)).raw(), -1);
    EXPECT_TRUE(Bool(int16_t(1)).BoolValue());
    EXPECT_TRUE(Bool(int16_t(-1)).BoolValue());
    // 0x7FFF, the largest positive 16-bit value, also reads true.
    EXPECT_TRUE(Bool(int16_t(0x7FFF)).BoolValue());
    EXPECT_FALSE(Bool(int16_t(0)).BoolValue());
    EXPECT_EQ(Bool(true).raw(), -1);
    EXPECT_EQ(Bool(false).raw(), 0);
}

TEST(VbaBoolValues, EqualityAndTextGoByTheBooleanValue)
{
    EXPECT_TRUE(Bool(int16_t(1)) == Bool(true));
    EXPECT_TRUE(Bool(int16_t(5)) == Bool(true));
    // Comparison with a plain bool goes by truth value too: stored 0 is not true.
    EXPECT_FALSE(Bool(int16_t(0)) == true);
    EXPECT_EQ(Bool(true).ToString(), "true");
    EXPECT_EQ(Bool(false).ToString(), "false");
    EXPECT_TRUE(zuvo::ReadVbaBool(1));
    EXPECT_EQ(zuvo::ToVbaBool(true), -1);
}

struct PointCase {
    float x;
    float y;
    const char* text;
};

class PointFText : public ::testing::TestWithParam<PointCase> {};

// Each coordinate is expected in its shortest round-trip form, with ".0" added to whole numbers.
// For example, 1 prints as "1.0". 16777216 stays in fixed notation, while 1e8 switches to "1e+08".
TEST_P(PointFText, ShortestRoundTripTextWithADecimalPoint)
{
    EXPECT_EQ(Point(GetParam().x, GetParam().y).ToString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, PointFText,
                         ::testing::Values(PointCase{1, 2.5f, "{1.0,2.5}"}, PointCase{0, 0, "{0.0,0.0}"},
                                           PointCase{0.1f, -3, "{0.1,-3.0}"},
                                           PointCase{16777216.0f, 1e-7f, "{16777216.0,1e-07}"},
                                           PointCase{100000.0f, 0.0001f, "{100000.0,0.0001}"},
                                           PointCase{1e8f, -2.5e-5f, "{1e+08,-2.5e-05}"}));

TEST(Point, DefaultIsOriginAndNaNNeverEquals)
{
    EXPECT_EQ(Point().ToString(), "{0.0,0.0}");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // As with float comparison, NaN coordinates make two points unequal even to a copy of
    // themselves.
    EXPECT_FALSE(Point(nan, 0) == Point(nan, 0));
    EXPECT_TRUE(Point(1, 2) == Point(1, 2));
}
