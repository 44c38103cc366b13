#pragma once

#include <zuvo/addin.h>

#include <charconv>
#include <cmath>
#include <string>

namespace zuvo {

// A point or a size of two floats, with the boundary record's layout.
struct PointF {
    float X = 0;
    float Y = 0;

    constexpr PointF() = default;
    constexpr PointF(float x, float y) : X(x), Y(y) {}
    constexpr PointF(const ::PointF& p) : X(p.X), Y(p.Y) {}
    constexpr operator ::PointF() const { return ::PointF{X, Y}; }

    friend constexpr bool operator==(const PointF& a, const PointF& b) { return a.X == b.X && a.Y == b.Y; }

    // "{X,Y}", each the shortest text that reads back as the same float, with
    // at least one digit after the point.
    std::string ToString() const { return "{" + FloatText(X) + "," + FloatText(Y) + "}"; }

    static std::string FloatText(float value)
    {
        // Plain digits from 0.0001 up to 2^24, where every integer is still
        // exact; an exponent outside that range, as the macro code expects.
        const float magnitude = std::fabs(value);
        const bool plain = magnitude == 0 || (magnitude >= 1e-4f && magnitude <= 16777216.0f);
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       plain ? std::chars_format::fixed : std::chars_format::scientific);
        std::string text(buffer, end);
        if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
            text += ".0";
        return text;
    }
};
static_assert(sizeof(PointF) == sizeof(::PointF));

} // namespace zuvo
