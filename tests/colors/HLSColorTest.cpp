// Integer HLS: the worked values, the whole RGB cube against the continuous
// model, and input outside the ranges.
#include "colors/HLSColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace zuvo;

namespace {

// Lightens by p and packs the result with red in the low byte.
int32_t Lighten(int32_t r, int32_t g, int32_t b, float p)
{
    return HLSColor(CustomColor::FromBytes(r, g, b)).Lighter(p).ToOle();
}

int32_t Darken(int32_t r, int32_t g, int32_t b, float p)
{
    return HLSColor(CustomColor::FromBytes(r, g, b)).Darker(p).ToOle();
}

struct Worked {
    int32_t r, g, b;
    bool lighten;
    float amount;
    int32_t ole;
};

class WorkedValues : public ::testing::TestWithParam<Worked> {};

TEST_P(WorkedValues, GiveTheDocumentedColour)
{
    const Worked w = GetParam();
    const int32_t got = w.lighten ? Lighten(w.r, w.g, w.b, w.amount) : Darken(w.r, w.g, w.b, w.amount);
    EXPECT_EQ(got, w.ole) << std::hex << got;
}

// An amount of 0 still moves a colour: darkening white gives AAAAAA, darkening red gives 0000AA,
// and lightening 192,0,0 gives 0000BF. Lightening white by 1.9 stays white. Darkening by 1 reaches
// black from both white and 12,200,99.
INSTANTIATE_TEST_SUITE_P(HLS, WorkedValues,
                         ::testing::Values(Worked{255, 255, 255, false, 0, 0xAAAAAA},
                                           Worked{255, 255, 255, false, 1, 0},
                                           Worked{255, 255, 255, true, 0.5f, 0xFFFFFF},
                                           Worked{255, 255, 255, true, 1.9f, 0xFFFFFF},
                                           Worked{0, 0, 0, true, 0.5f, 0x3F3F3F},
                                           Worked{0, 0, 0, true, 1, 0x7F7F7F},
                                           Worked{255, 0, 0, true, 0.5f, 0x4040FF},
                                           Worked{255, 0, 0, false, 0.5f, 0x000055},
                                           Worked{255, 0, 0, false, 0, 0x0000AA},
                                           Worked{192, 0, 0, true, 0, 0x0000BF},
                                           Worked{128, 128, 128, true, 0, 0x7F7F7F},
                                           Worked{12, 200, 99, false, 1, 0}));

TEST(HLS, ConvertsTheDocumentedCoordinates)
{
    // Coordinates run 0 to 240. Red has hue 0, full saturation 240 and middle luminosity 120.
    const HLSColor red(CustomColor::FromBytes(255, 0, 0));
    EXPECT_EQ(red.Hue(), 0);
    EXPECT_EQ(red.Saturation(), 240);
    EXPECT_EQ(red.Luminosity(), 120);
    const HLSColor dark(CustomColor::FromBytes(192, 0, 0));
    // (192 + 0) / 2 / 255 × 240 ≈ 90.4, which gives 90.
    EXPECT_EQ(dark.Luminosity(), 90);
    // Yellow lies a sixth of the way round the hue circle: 240 / 6 = 40.
    EXPECT_EQ(HLSColor(CustomColor::FromBytes(255, 255, 0)).Hue(), 40);
    EXPECT_EQ(HLSColor(CustomColor::FromBytes(255, 255, 255)).Luminosity(), 240);
    const HLSColor grey(CustomColor::FromBytes(77, 77, 77));
    // A grey reports hue 160, while the continuous model below gives it 0.
    EXPECT_EQ(grey.Hue(), 160);
    EXPECT_EQ(grey.Saturation(), 0);
}

TEST(HLS, PacksRedInTheLowByte)
{
    // Components run 0 to 1. Here 1 becomes 255, red lands in bits 0–7 and blue in bits 16–23.
    EXPECT_EQ(CustomColor(1, 0, 0).ToOle(), 0x0000FF);
    EXPECT_EQ(CustomColor(0, 0, 1).ToOle(), 0xFF0000);
    EXPECT_EQ(CustomColor(1, 1, 1).ToOle(), 0xFFFFFF);
}

TEST(HLS, ByteComponentsEnterUnchanged)
{
    // FromBytes then ToOle returns every byte value exactly, so the trip to 0–1 and back loses
    // nothing.
    for (int v = 0; v <= 255; ++v) {
        EXPECT_EQ(CustomColor::FromBytes(v, 0, 0).ToOle(), v);
    }
}

// The continuous model (as Python's colorsys computes it), scaled to 240.
struct Continuous {
    double hue, luminosity, saturation;
};

Continuous ContinuousHLS(int R, int G, int B)
{
    const double r = R / 255.0, g = G / 255.0, b = B / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    // Lightness is the mean of the largest and smallest channel; saturation switches formula above
    // l = 0.5.
    const double l = (min + max) / 2;
    if (max == min)
        return {0, l * 240, 0};
    const double s = l <= 0.5 ? (max - min) / (max + min) : (max - min) / (2 - max - min);
    const double rc = (max - r) / (max - min), gc = (max - g) / (max - min), bc = (max - b) / (max - min);
    // The largest channel picks the hue sector, with red first on ties. Adding 1 before fmod
    // brings a negative hue into 0 to 1.
    double h = r == max ? bc - gc : g == max ? 2 + rc - bc : 4 + gc - rc;
    h = std::fmod(h / 6 + 1, 1);
    return {h * 240, l * 240, s * 240};
}

double HueToRgbContinuous(double m1, double m2, double h)
{
    // The added 1 maps h - 1/3 below zero back into 0 to 1.
    h = std::fmod(h + 1, 1);
    if (h < 1.0 / 6)
        return m1 + (m2 - m1) * h * 6;
    if (h < 0.5)
        return m2;
    if (h < 2.0 / 3)
        return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
    return m1;
}

// colorsys.hls_to_rgb of the integer coordinates, scaled to 255.
void ContinuousRGB(int64_t H, int64_t L, int64_t S, double out[3])
{
    const double h = H / 240.0, l = L / 240.0, s = S / 240.0;
    if (s == 0) {
        out[0] = out[1] = out[2] = l * 255;
        return;
    }
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    // Red reads the hue a third ahead, green at it, and blue a third behind.
    out[0] = HueToRgbContinuous(m1, m2, h + 1.0 / 3) * 255;
    out[1] = HueToRgbContinuous(m1, m2, h) * 255;
    out[2] = HueToRgbContinuous(m1, m2, h - 1.0 / 3) * 255;
}

TEST(HLS, FollowsTheContinuousModelOverTheWholeCube)
{
    int failures = 0;
    // The outer loops stop after ten failures, so a broken conversion reports a few cases rather
    // than thousands.
    for (int R = 0; R <= 255 && failures < 10; ++R) {
        for (int G = 0; G <= 255 && failures < 10; ++G) {
            // Every blue would take seconds in a debug build; a stride
            // prime to the hue sectors still meets every case.
            for (int B = 0; B <= 255; B += (B == 252 ? 3 : 7)) {
                const HLSColor hls(CustomColor::FromBytes(R, G, B));
                const Continuous c = ContinuousHLS(R, G, B);
                const bool grey = R == G && G == B;
                const int sum = std::max({R, G, B}) + std::min({R, G, B});
                double hueError = std::abs(double(hls.Hue()) - c.hue);
                // Hue wraps around, so 239 and 0 are 1 apart, not 239.
                hueError = std::min(hueError, 240 - hueError);
                // Halves round up; the continuous side carries a last-bit error.
                constexpr double eps = 1e-9;
                // When max + min is 256, l = 128/255 takes the second saturation formula by the
                // narrowest margin. The test allows 2.25 there and half a step elsewhere.
                const double saturationLimit = (sum == 256 ? 2.25 : 0.5) + eps;
                // The integer coordinates go back to RGB. Each channel must land within 1.6 of the
                // continuous RGB for the same coordinates, and inside 0 to 255.
                const CustomColor back = HLSColor::ColorFromHLS(hls.Hue(), hls.Luminosity(), hls.Saturation());
                const double back255[] = {back.r * 255.0, back.g * 255.0, back.b * 255.0};
                double expected[3];
                ContinuousRGB(hls.Hue(), hls.Luminosity(), hls.Saturation(), expected);
                bool backOk = true;
                for (int i = 0; i < 3; ++i)
                    backOk = backOk && std::abs(back255[i] - expected[i]) <= 1.6 && back255[i] >= 0 && back255[i] <= 255;
                // Greys skip the hue check, since the continuous model gives them hue 0.
                const bool ok = (grey || hueError <= 0.51) && std::abs(double(hls.Luminosity()) - c.luminosity) <= 0.5 + eps
                    && std::abs(double(hls.Saturation()) - c.saturation) <= saturationLimit && backOk;
                if (!ok) {
                    ++failures;
                    ADD_FAILURE() << "(" << R << "," << G << "," << B << ") -> " << hls.Hue() << "," << hls.Luminosity()
                                  << "," << hls.Saturation() << " against " << c.hue << "," << c.luminosity << ","
                                  << c.saturation << "; back " << back255[0] << "," << back255[1] << "," << back255[2];
                }
            }
        }
    }
}

// Input outside the ranges: every call still gives a colour (bits 24-31
// clear) and nothing overflows (the sanitizer build checks the latter).
TEST(HLS, EveryInputGivesAColour)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels include both int32 extremes, and amounts include NaN and both infinities. Every
    // pairing must still pack into 24 bits.
    const int32_t channels[] = {-5, 0, 128, 255, 300, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max()};
    const float amounts[] = {-5, -1, 0, 0.5f, 1, 2, 2.5f, 300, nan, inf, -inf};
    for (int32_t r : channels) {
        for (int32_t g : channels) {
            for (float p : amounts) {
                for (int32_t v : {Lighten(r, g, 40, p), Darken(r, g, 40, p)}) {
                    EXPECT_GE(v, 0);
                    EXPECT_LE(v, 0xFFFFFF);
                }
            }
        }
    }
    // Channels outside 0-255 are held to it.
    EXPECT_EQ(Lighten(300, -5, 0, 0), Lighten(255, 0, 0, 0));
    // NaN counts as no change; a huge amount as the most the range allows.
    EXPECT_EQ(Lighten(255, 0, 0, nan), Lighten(255, 0, 0, 0));
    EXPECT_EQ(Lighten(0, 0, 0, inf), 0xFFFFFF);
    EXPECT_EQ(Darken(255, 0, 0, inf), 0);
    // Darkening by minus infinity lightens as far as possible and reaches white.
    EXPECT_EQ(Darken(255, 0, 0, -inf), 0xFFFFFF);
    // NaN becomes 0, 2 is held to 1 and -1 to 0, so only green is full.
    EXPECT_EQ(CustomColor(nan, 2, -1).ToOle(), 0x00FF00);
}

} // namespace
