// The colour exports as the macro code calls them.
#include "E2E.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zuvo::test;

namespace {

struct Shade {
    bool lighten;
    int32_t red, green, blue;
    float amount;
    int32_t expected; // 0x00BBGGRR
};

class LightenDarken : public ::testing::TestWithParam<Shade> {};

TEST_P(LightenDarken, AnswersInTheHostsOrder)
{
    const Shade s = GetParam();
    auto fn = s.lighten ? ZUVO_EXPORT_FN(LightenBGRColor) : ZUVO_EXPORT_FN(DarkenBGRColor);
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn(s.red, s.green, s.blue, s.amount), s.expected);
}

INSTANTIATE_TEST_SUITE_P(ColorExports, LightenDarken,
                         ::testing::Values(Shade{true, 0, 0, 0, 1, 0x7F7F7F}, Shade{true, 0, 0, 0, 0.5f, 0x3F3F3F},
                                           Shade{true, 255, 255, 255, 0, 0xFFFFFF},
                                           Shade{true, 255, 255, 255, 0.37f, 0xFFFFFF},
                                           Shade{true, 255, 255, 255, 1, 0xFFFFFF},
                                           Shade{false, 255, 255, 255, 0, 0xAAAAAA},
                                           Shade{false, 255, 255, 255, 1, 0},
                                           Shade{false, 0, 112, 192, 1, 0},
                                           // red: 255 in the low byte
                                           Shade{true, 255, 0, 0, 0.5f, 0x4040FF},
                                           Shade{false, 255, 0, 0, 0.5f, 0x000055},
                                           Shade{false, 255, 0, 0, 0, 0x0000AA},
                                           Shade{true, 192, 0, 0, 0, 0x0000BF}));

TEST(ColorExports, EveryInputGivesAColour)
{
    auto lighten = ZUVO_EXPORT_FN(LightenBGRColor);
    auto darken = ZUVO_EXPORT_FN(DarkenBGRColor);
    ASSERT_TRUE(lighten && darken);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int32_t channel : {-5, 300, -1}) {
        for (float amount : {-5.0f, 300.0f, nan, inf, -inf, 2.5f, -1.0f}) {
            for (int32_t v : {lighten(channel, 128, 0, amount), darken(channel, 128, 0, amount)}) {
                EXPECT_GE(v, 0) << channel << " " << amount;
                EXPECT_LE(v, 0xFFFFFF) << channel << " " << amount;
            }
        }
    }
    EXPECT_EQ(lighten(300, -5, 0, 0), 0x0000FF);
    EXPECT_EQ(lighten(0, 0, 0, nan), 0);
    EXPECT_EQ(lighten(0, 0, 0, inf), 0xFFFFFF);
}

} // namespace
