// The two colour-integer orders.
#include "colors/ColorIntegers.h"
#include "helpers/ColorExtensions.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Components are truncated, not rounded: 0.5 of 255 is 127.5 and gives 0x7F. ToRGBInt puts red in
// the high byte, and ToOle puts it in the low byte.
TEST(ColorIntegers, TruncateEachComponent)
{
    const QColor orange = QColor::fromRgbF(1, 0.5, 0);
    EXPECT_EQ(ToRGBInt(orange), 0xFF7F00);
    EXPECT_EQ(ToOle(orange), 0x007FFF);
    EXPECT_EQ(ToRGBInt(Qt::blue), 0x0000FF);
    EXPECT_EQ(ToOle(Qt::blue), 0xFF0000);
    EXPECT_EQ(ToRGBInt(Qt::white), 0xFFFFFF);
    EXPECT_EQ(ToOle(Qt::white), 0xFFFFFF);
}

// Alpha is ignored, and HSV and CMYK colours are read as their RGB equivalents. An invalid QColor
// gives 0 in both orders.
TEST(ColorIntegers, IgnoreAlphaAndTheColourModel)
{
    EXPECT_EQ(ToOle(QColor::fromRgbF(1, 0.5, 0, 0.5)), 0x007FFF);
    EXPECT_EQ(ToRGBInt(QColor::fromHsv(0, 255, 255)), 0xFF0000);
    EXPECT_EQ(ToRGBInt(QColor::fromCmyk(0, 0, 0, 255)), 0);
    EXPECT_EQ(ToOle(QColor()), 0);
    EXPECT_EQ(ToRGBInt(QColor()), 0);
}

// Tries all 2^24 values. ToRGBInt must undo ColorFromRgb, and ToOle must give the value with its
// red and blue bytes swapped. The loop stops at the first mismatch so a failure reports once.
TEST(ColorIntegers, EveryValueSurvivesTheRoundTrip)
{
    for (int32_t v = 0; v <= 0xFFFFFF; ++v) {
        const QColor color = ColorFromRgb(v);
        const int32_t swapped = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
        if (ToRGBInt(color) != v || ToOle(color) != swapped) {
            ADD_FAILURE() << std::hex << v << " gives " << ToRGBInt(color) << " and " << ToOle(color);
            break;
        }
    }
}

} // namespace
