/*
 * Measures how much of a rectangular region of a shape's picture each of the shape's colours
 * covers, and for each colour that covers most of it, picks a theme index and checks whether it
 * also covers the corner blocks around the region. The picture is converted to RGBA8888 once, and
 * the region's edges come from fractions of its size. Equal input colours are folded into one
 * weighted tally, so each pixel is compared once per distinct colour. Matches decides most pixels
 * with an integer sum and uses the double-precision distance only at the one borderline sum.
 */
#include "colors/FixColorsHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zuvo {

namespace {

// Compared both with the integer sum and with ExactDistance; Matches treats MatchDistance + 1 as
// the only sum that needs the double check.
constexpr int MatchDistance = 20;
// Side in pixels of each corner block; blocks are clipped to the picture, so at a border they can
// be thinner or empty.
constexpr int BandWidth = 10;

struct Rgb {
    int r, g, b;
};

Rgb Bytes(const QColor& c)
{
    // Converting first makes colours given in any spec yield 0-255 bytes comparable with the
    // image's pixels.
    const QColor rgb = c.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

// The distance as the analysis defines it, in doubles: byte / 255 per
// component, the sum of the differences, times 255, truncated.
int ExactDistance(Rgb a, Rgb b)
{
    const double sum = std::abs(a.r / 255.0 - b.r / 255.0) + std::abs(a.g / 255.0 - b.g / 255.0)
        + std::abs(a.b / 255.0 - b.b / 255.0);
    return static_cast<int>(sum * 255.0);
}

// Whether the pixel matches: integer sums up to 20 always do, 22 and more
// never; at 21 the doubles decide (they can land just below 21).
bool Matches(Rgb a, Rgb b)
{
    // Example: pixel (110,105,100) against colour (100,100,100) sums to 15 and matches with no
    // doubles; (121,100,100) sums to 21 and goes to ExactDistance.
    const int sum = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    if (sum <= MatchDistance)
        return true;
    if (sum > MatchDistance + 1)
        return false;
    return ExactDistance(a, b) <= MatchDistance;
}

struct Tally {
    int64_t match = 0;
    int64_t total = 0;
};

// Box edge: trunc of the product held to the picture (a non-finite or huge
// product gives the nearest edge); NaN gives an empty box through the caller.
int64_t Edge(double product, int64_t size)
{
    if (std::isnan(product))
        return 0;
    // Clamping to -1..size+1 keeps the cast in range, and the caller then holds edges to 0..size.
    // Example: W 200 and left 1.5 give 300, clamped to 201, then held to 200.
    return static_cast<int64_t>(std::clamp(product, -1.0, static_cast<double>(size) + 1.0));
}

} // namespace

int FixColorsHelper::colorsDist(const QColor& color1, const QColor& color2)
{
    const QColor a = color1.toRgb(), b = color2.toRgb();
    // Same formula as ExactDistance, but read from QColor's fractional accessors instead of 0-255
    // bytes.
    const double sum = std::abs(a.redF() - b.redF()) + std::abs(a.greenF() - b.greenF())
        + std::abs(a.blueF() - b.blueF());
    return static_cast<int>(sum * 255.0);
}

std::vector<FixColorsHelper::Result> FixColorsHelper::FixColorsOfShape(
    const std::vector<QColor>& colors, const QImage& img, double leftPercent, double topPercent,
    double widthPercent, double heightPercent, const std::vector<std::pair<QColor, int>>& themeColors)
{
    // RGBA8888 fixes the byte order, so visit reads red, green and blue as bytes 0-2 of each
    // 4-byte pixel; a null image gives W = H = 0 and an empty box.
    const QImage pixels = img.isNull() ? QImage() : img.convertToFormat(QImage::Format_RGBA8888);
    const int64_t W = pixels.isNull() ? 0 : pixels.width();
    const int64_t H = pixels.isNull() ? 0 : pixels.height();

    const bool finite = std::isfinite(leftPercent) && std::isfinite(topPercent) && std::isfinite(widthPercent)
        && std::isfinite(heightPercent);
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // If any fraction is NaN or infinite, every edge stays 0, the box is empty and every result is
    // index 0 with false.
    if (finite) {
        x0 = std::max<int64_t>(0, Edge(double(W) * leftPercent, W));
        y0 = std::max<int64_t>(0, Edge(double(H) * topPercent, H));
        // The right edge is (left + width) times W: left 0.25 and width 0.5 on a 200-pixel picture
        // give x0 = 50 and x1 = 150.
        x1 = std::min<int64_t>(W, Edge((leftPercent + widthPercent) * double(W), W));
        y1 = std::min<int64_t>(H, Edge((topPercent + heightPercent) * double(H), H));
    }

    // Equal colours share one tally.
    std::vector<Rgb> distinct;
    std::vector<std::size_t> tallyOf(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Rgb c = Bytes(colors[i]);
        auto it = std::find_if(distinct.begin(), distinct.end(),
                               [&](const Rgb& d) { return d.r == c.r && d.g == c.g && d.b == c.b; });
        // The slot is taken before any push, so for a new colour it equals the old size, which is
        // the index of the new entry.
        tallyOf[i] = static_cast<std::size_t>(it - distinct.begin());
        if (it == distinct.end())
            distinct.push_back(c);
    }
    // A colour listed n times adds n per pixel to its tally.
    std::vector<int64_t> weight(distinct.size(), 0);
    for (std::size_t t : tallyOf)
        ++weight[t];
    std::vector<Tally> box(distinct.size()), band(distinct.size());

    const auto visit = [&](int64_t x, int64_t y, std::vector<Tally>& tallies) {
        const uchar* p = pixels.constScanLine(static_cast<int>(y)) + 4 * x;
        const Rgb pixel{p[0], p[1], p[2]};
        for (std::size_t t = 0; t < distinct.size(); ++t) {
            // Total grows by the same weight as match, so match/total equals the unweighted ratio.
            tallies[t].total += weight[t];
            if (Matches(pixel, distinct[t]))
                tallies[t].match += weight[t];
        }
    };

    // An empty box also skips the band, leaving its totals at zero.
    const bool boxEmpty = x0 >= x1 || y0 >= y1;
    if (!boxEmpty) {
        for (int64_t y = y0; y < y1; ++y)
            for (int64_t x = x0; x < x1; ++x)
                visit(x, y, box);
        // The band: only the corner blocks, outside the box on both axes.
        const int64_t bx0 = std::max<int64_t>(0, x0 - BandWidth), by0 = std::max<int64_t>(0, y0 - BandWidth);
        const int64_t bx1 = std::min<int64_t>(W, x1 + BandWidth), by1 = std::min<int64_t>(H, y1 + BandWidth);
        const std::pair<int64_t, int64_t> columns[] = {{bx0, x0}, {x1, bx1}};
        const std::pair<int64_t, int64_t> rows[] = {{by0, y0}, {y1, by1}};
        // Example: a box spanning x 50-150 and y 40-90 on a 200×100 picture reads x 40-50 and
        // 150-160 crossed with y 30-40 and 90-100.
        for (const auto& [ya, yb] : rows)
            for (int64_t y = ya; y < yb; ++y)
                for (const auto& [xa, xb] : columns)
                    for (int64_t x = xa; x < xb; ++x)
                        visit(x, y, band);
    }

    std::vector<Result> results;
    results.reserve(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Tally& inner = box[tallyOf[i]];
        const Tally& outer = band[tallyOf[i]];
        // No pixel in the box means no ratio exists, so the colour gets index 0 and false.
        if (inner.total == 0) {
            results.push_back({colors[i], 0, false});
            continue;
        }
        const double innerRatio = double(inner.match) / double(inner.total);
        const double outerRatio = outer.total == 0 ? 0.0 : double(outer.match) / double(outer.total);
        // Strictly more than half: exactly 50% is not dominant.
        if (innerRatio > 0.5) {
            int bestIndex = 0;
            // Starting at -1 lets the first theme colour always win its comparison, so a non-empty
            // list yields one of its indices; ties keep the earlier entry, and an empty list
            // leaves 0.
            int bestDistance = -1;
            const Rgb c = distinct[tallyOf[i]];
            for (const auto& [theme, index] : themeColors) {
                const int d = ExactDistance(Bytes(theme), c);
                if (d > bestDistance) {
                    bestIndex = index;
                    bestDistance = d;
                }
            }
            // outerRatio is 0 when the band held no pixels, as for a box filling the picture, so
            // outerCondition is then false.
            results.push_back({colors[i], bestIndex, outerRatio > 0.5});
        } else {
            results.push_back({colors[i], 0, false});
        }
    }
    return results;
}

} // namespace zuvo
