/*
 * Integer hue, luminosity and saturation on a 0-240 scale, converted to and from float RGB
 * components. The constructor truncates each component to a byte and derives HLS with rounded
 * integer divisions. Lighter and Darker move only the luminosity, through NewLuma, and rebuild RGB
 * through ColorFromHLS and HueToRGB. TruncHeld and Channel clamp float products before casting, so
 * out-of-range or non-finite input still gives usable integers.
 */
#include "colors/HLSColor.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

constexpr int64_t HLSMax = 240;
constexpr int64_t RGBMax = 255;
// The hue given to greys: 160 on the 0-240 scale.
constexpr int64_t Undefined = HLSMax * 2 / 3;

// trunc(x) of a single-precision product, held to what the arithmetic
// around it can take: a non-finite product counts as 0.
int64_t TruncHeld(float x, float limit)
{
    if (std::isnan(x))
        return 0;
    // Clamping before the cast keeps the float-to-integer conversion defined for huge values.
    return static_cast<int64_t>(std::clamp(x, -limit, limit));
}

// trunc(component x 255) held to 0-255. The product, not the component, is
// held, so that every in-range component truncates exactly as unheld.
int64_t Channel(float component)
{
    // Example: 0.5 gives 127.5, then 127; 1.2 gives 306, then 255; -0.1 gives -25.5, which
    // truncates to -25 and is then raised to 0.
    return std::max<int64_t>(0, TruncHeld(component * 255.0f, 255.0f));
}

} // namespace

CustomColor CustomColor::FromBytes(int32_t red, int32_t green, int32_t blue)
{
    auto component = [](int32_t v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
    return CustomColor(component(red), component(green), component(blue));
}

int32_t CustomColor::ToOle() const
{
    // Example: (1, 0.5, 0) gives 255 + (127 << 8) = 0x7FFF.
    return static_cast<int32_t>(Channel(r) + (Channel(g) << 8) + (Channel(b) << 16));
}

HLSColor::HLSColor(const CustomColor& color)
{
    const int64_t R = Channel(color.r);
    const int64_t G = Channel(color.g);
    const int64_t B = Channel(color.b);
    const int64_t max = std::max({R, G, B});
    const int64_t min = std::min({R, G, B});
    const int64_t sum = max + min;
    // The rounded mean of max and min scaled to 240: pure red gives (255×240 + 255) / 510 = 120.
    luminosity = (sum * HLSMax + RGBMax) / (2 * RGBMax);
    if (max == min) {
        saturation = 0;
        hue = Undefined;
        return;
    }
    const int64_t delta = max - min;
    // The darker half divides delta by sum, the lighter half by 510 − sum, both rounded; pure red
    // gives (61200 + 127) / 255 = 240.
    if (luminosity <= HLSMax / 2)
        saturation = (delta * HLSMax + sum / 2) / sum;
    else
        saturation = (delta * HLSMax + (2 * RGBMax - sum) / 2) / (2 * RGBMax - sum);
    // Each channel's distance below max as a fraction of delta, in units of a sixth of the circle
    // (40), rounded.
    const int64_t Rdelta = ((max - R) * (HLSMax / 6) + delta / 2) / delta;
    const int64_t Gdelta = ((max - G) * (HLSMax / 6) + delta / 2) / delta;
    const int64_t Bdelta = ((max - B) * (HLSMax / 6) + delta / 2) / delta;
    // For pure red, Gdelta and Bdelta are both 40, so the hue is 0.
    if (R == max)
        hue = Bdelta - Gdelta;
    else if (G == max)
        hue = HLSMax / 3 + Rdelta - Bdelta;
    else
        hue = 2 * HLSMax / 3 + Gdelta - Rdelta;
    if (hue < 0)
        hue += HLSMax;
    if (hue > HLSMax)
        hue -= HLSMax;
}

int64_t HLSColor::NewLuma(int64_t n, bool scale) const
{
    return NewLuma(luminosity, n, scale);
}

int64_t HLSColor::NewLuma(int64_t L, int64_t n, bool scale)
{
    // n is in thousandths: scaled, positive n moves L toward 241, negative n shrinks it; unscaled,
    // n × 240 / 1000 is added and clamped.
    if (n == 0)
        return L;
    if (scale) {
        if (n > 0)
            return (L * (1000 - n) + n * (HLSMax + 1)) / 1000;
        return L * (n + 1000) / 1000;
    }
    return std::clamp<int64_t>(L + n * HLSMax / 1000, 0, HLSMax);
}

CustomColor HLSColor::Lighter(float percLighter) const
{
    // The target is halfway from L to 241: L 120 gives (60000 + 120500) / 1000 = 180, and
    // percLighter 0.5 gives 120 + 30 = 150.
    const int64_t one = NewLuma(500, true);
    const float product = static_cast<float>(one - luminosity) * percLighter;
    const int64_t newLuminosity = std::clamp<int64_t>(luminosity + TruncHeld(product, 240.0f), 0, HLSMax);
    return ColorFromHLS(hue, newLuminosity, saturation);
}

CustomColor HLSColor::Darker(float percDarker) const
{
    // 667 thousandths of L: L 120 gives 80, and percDarker 0.5 gives 80 − 40 = 40.
    const int64_t zero = NewLuma(-333, true);
    const float product = static_cast<float>(zero) * percDarker;
    const int64_t newLuminosity = std::clamp<int64_t>(zero - TruncHeld(product, 240.0f), 0, HLSMax);
    return ColorFromHLS(hue, newLuminosity, saturation);
}

CustomColor HLSColor::ColorFromHLS(int64_t H, int64_t L, int64_t S)
{
    int64_t red, green, blue;
    if (S == 0) {
        red = green = blue = L * RGBMax / HLSMax;
    } else {
        // magic2 is the highest channel value on the 0-240 scale and magic1 = 2L − magic2 the
        // lowest; HueToRGB interpolates between them.
        const int64_t magic2 = L <= HLSMax / 2 ? (L * (HLSMax + S) + HLSMax / 2) / HLSMax
                                               : L + S - (L * S + HLSMax / 2) / HLSMax;
        const int64_t magic1 = 2 * L - magic2;
        const auto n1 = static_cast<float>(magic1);
        const auto n2 = static_cast<float>(magic2);
        // The three channels sample the hue a third of the circle apart and are rounded back to
        // 0-255.
        red = (HueToRGB(n1, n2, H + HLSMax / 3) * RGBMax + HLSMax / 2) / HLSMax;
        green = (HueToRGB(n1, n2, H) * RGBMax + HLSMax / 2) / HLSMax;
        blue = (HueToRGB(n1, n2, H - HLSMax / 3) * RGBMax + HLSMax / 2) / HLSMax;
    }
    // In range for every luminosity and saturation of 0-240.
    auto component = [](int64_t v) { return static_cast<float>(std::clamp<int64_t>(v, 0, RGBMax)) / 255.0f; };
    return CustomColor(component(red), component(green), component(blue));
}

int64_t HLSColor::HueToRGB(float n1, float n2, int64_t hue)
{
    // The ±80 offsets from ColorFromHLS are wrapped once back into 0-240.
    if (hue < 0)
        hue += HLSMax;
    if (hue > HLSMax)
        hue -= HLSMax;
    const auto h = static_cast<float>(hue);
    // A rising ramp to a sixth, flat at n2 to a half, falling to two thirds, then n1; the float
    // result is truncated.
    if (hue < HLSMax / 6)
        return static_cast<int64_t>(n1 + ((n2 - n1) * h + static_cast<float>(HLSMax / 12)) / static_cast<float>(HLSMax / 6));
    if (hue < HLSMax / 2)
        return static_cast<int64_t>(n2);
    if (hue < HLSMax * 2 / 3)
        return static_cast<int64_t>(n1 + ((n2 - n1) * (static_cast<float>(HLSMax * 2 / 3) - h) + static_cast<float>(HLSMax / 12))
                                    / static_cast<float>(HLSMax / 6));
    return static_cast<int64_t>(n1);
}

} // namespace zuvo
