#pragma once

#include <cstdint>

namespace zuvo {

// An RGB colour with components from 0 to 1, as the HLS arithmetic reads it.
struct CustomColor {
    float r = 0;
    float g = 0;
    float b = 0;

    CustomColor() = default;
    CustomColor(float r, float g, float b) : r(r), g(g), b(b) {}
    // From 0-255 integers, each divided by 255 in single precision; channels
    // outside 0-255 are held to it first.
    static CustomColor FromBytes(int32_t red, int32_t green, int32_t blue);

    // 0x00BBGGRR (red in the low byte): each component times 255, truncated,
    // and held to 0-255 (a non-finite component counts as 0).
    int32_t ToOle() const;
};

// A colour as integer hue, luminosity and saturation, each 0 to 240, and the
// lighter and darker variants derived from it by moving the luminosity.
class HLSColor {
public:
    explicit HLSColor(const CustomColor& color);

    int64_t Luminosity() const { return luminosity; }
    int64_t Hue() const { return hue; }
    int64_t Saturation() const { return saturation; }

    // percLighter 1 moves the luminosity about halfway to white; any input
    // gives a colour (the product is held to +-240, NaN counts as 0, the
    // luminosity to 0-240), and in-range input is computed as is.
    CustomColor Lighter(float percLighter) const;
    // percDarker 0 already takes a third of the luminosity away, 1 gives
    // black; held to the same limits as Lighter.
    CustomColor Darker(float percDarker) const;

    static CustomColor ColorFromHLS(int64_t hue, int64_t luminosity, int64_t saturation);

private:
    int64_t NewLuma(int64_t n, bool scale) const;
    static int64_t NewLuma(int64_t luminosity, int64_t n, bool scale);
    static int64_t HueToRGB(float n1, float n2, int64_t hue);

    int64_t hue = 0;
    int64_t saturation = 0;
    int64_t luminosity = 0;
};

} // namespace zuvo
