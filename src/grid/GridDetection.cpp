#include "grid/SmartHelper.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace zuvo {

namespace {

// Two shapes share a column when their projections overlap by more than
// this share of the smaller one.
constexpr float OverlapShare = 0.1f;
// A group spanning more than this share of the whole extent is a header.
constexpr float HeaderShare = 0.9f;
// How far, in points, a group may stick out of another and still lie inside.
constexpr float InsideTolerance = 25.0f;

constexpr float Infinity = std::numeric_limits<float>::infinity();

enum class InsideType { ByWidth, ByHeight };

struct AxisSpan {
    float start;
    float extent;
};

struct Rect {
    float left;
    float top;
    float width;
    float height;
};

// Division by a zero extent is deliberate: a positive overlap with a shape of
// no width counts (+inf), touching it does not (NaN).
//
// The test is not symmetric for degenerate records: std::max and std::min
// return their first argument on a tie (+0 against -0) and against a NaN,
// so the order of a and b can change the answer. A shape's set of
// overlapping shapes is always taken with the shape itself first.
bool AreOverlapping(const AxisSpan& a, const AxisSpan& b)
{
    const float start = std::max(a.start, b.start);
    const float end = std::min(a.start + a.extent, b.start + b.extent);
    return (end - start) / std::min(a.extent, b.extent) > OverlapShare;
}

// Whether the order of a test with this shape can matter at all: two
// non-zero numbers that compare equal are the same number, so without a
// zero or a NaN among its start, end and extent a shape's tests come out
// the same both ways.
bool OrderMayMatter(const AxisSpan& s)
{
    const float end = s.start + s.extent;
    return s.start == 0 || end == 0 || s.extent == 0 || std::isnan(s.start) || std::isnan(end) || std::isnan(s.extent);
}

bool IsInside(const Rect& a, const Rect& b, InsideType mode)
{
    if (mode == InsideType::ByWidth)
        return a.left >= b.left - InsideTolerance && (b.left + b.width) + InsideTolerance >= a.left + a.width;
    return a.top >= b.top - InsideTolerance && (b.top + b.height) + InsideTolerance >= a.top + a.height;
}

uint64_t SplitMix64(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Shapes that overlap exactly the same set of shapes (themselves included)
// form one cluster, in order of first appearance. The set of each shape is
// summarised by a sum of per-shape random tags and confirmed against the
// cluster's first shape, so memory stays linear in the number of shapes.
std::vector<std::vector<std::size_t>> ClustersBySameOverlaps(const std::vector<AxisSpan>& spans)
{
    const std::size_t n = spans.size();
    std::vector<uint64_t> tag(n);
    for (std::size_t i = 0; i < n; ++i)
        tag[i] = SplitMix64(i + 1);
    std::vector<uint64_t> summary(tag);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (AreOverlapping(spans[i], spans[j])) {
                summary[i] += tag[j];
                summary[j] += tag[i];
            }
        }
    }
    // That took each pair's test as the same both ways. Where it may not be,
    // the later shape's set is corrected with the test in its own order.
    std::vector<char> orderMayMatter(n);
    std::vector<std::size_t> degenerate;
    for (std::size_t i = 0; i < n; ++i) {
        orderMayMatter[i] = OrderMayMatter(spans[i]);
        if (orderMayMatter[i])
            degenerate.push_back(i);
    }
    for (std::size_t d : degenerate) {
        for (std::size_t k = 0; k < n; ++k) {
            if (k == d || (orderMayMatter[k] && k < d))
                continue; // the pair is done from k's side
            const std::size_t i = std::min(d, k), j = std::max(d, k);
            const bool forward = AreOverlapping(spans[i], spans[j]);
            const bool backward = AreOverlapping(spans[j], spans[i]);
            if (forward != backward)
                summary[j] += backward ? tag[i] : 0 - tag[i];
        }
    }

    auto sameOverlaps = [&](std::size_t a, std::size_t b) {
        // Each is in the other's set, so each overlaps the other, in its
        // own order.
        if (!AreOverlapping(spans[a], spans[b]) || !AreOverlapping(spans[b], spans[a]))
            return false;
        for (std::size_t k = 0; k < n; ++k) {
            if (k != a && k != b && AreOverlapping(spans[a], spans[k]) != AreOverlapping(spans[b], spans[k]))
                return false;
        }
        return true;
    };

    std::vector<std::vector<std::size_t>> clusters;
    std::unordered_map<uint64_t, std::vector<std::size_t>> clustersBySummary;
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<std::size_t>& candidates = clustersBySummary[summary[i]];
        bool placed = false;
        for (std::size_t c : candidates) {
            if (sameOverlaps(i, clusters[c].front())) {
                clusters[c].push_back(i);
                placed = true;
                break;
            }
        }
        if (!placed) {
            candidates.push_back(clusters.size());
            clusters.push_back({i});
        }
    }
    return clusters;
}

struct MergeRecord {
    ShapeList shapeList;
    Rect virtualShape;
};

Rect BoundingRect(const ShapeList& shapes)
{
    if (shapes.empty())
        return Rect{0, 0, 0, 0};
    float left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    for (const auto& shape : shapes) {
        left = std::min(left, shape->Left);
        top = std::min(top, shape->Top);
        right = std::max(right, shape->Left + shape->Width);
        bottom = std::max(bottom, shape->Top + shape->Height);
    }
    return Rect{left, top, right - left, bottom - top};
}

// Clusters lying inside another (within the tolerance) join it; the
// comparison follows the outer one as groups grow.
std::vector<ShapeList> getMergedShapes(const std::vector<ShapeList>& shapes, InsideType insideType)
{
    std::vector<MergeRecord> pending;
    pending.reserve(shapes.size());
    for (const auto& cluster : shapes)
        pending.push_back(MergeRecord{cluster, BoundingRect(cluster)});

    std::vector<ShapeList> result;
    std::size_t next = 0; // pending[next..] are still pending; earlier ones are taken
    while (next < pending.size()) {
        MergeRecord current = std::move(pending[next]);
        ++next;
        ShapeList group = current.shapeList;
        std::size_t i = next;
        while (i < pending.size()) {
            if (IsInside(current.virtualShape, pending[i].virtualShape, insideType)) {
                current = std::move(pending[i]);
                group.insert(group.end(), current.shapeList.begin(), current.shapeList.end());
                pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
                i = next;
            } else if (IsInside(pending[i].virtualShape, current.virtualShape, insideType)) {
                group.insert(group.end(), pending[i].shapeList.begin(), pending[i].shapeList.end());
                pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
                i = next;
            } else {
                ++i;
            }
        }
        result.push_back(std::move(group));
    }
    return result;
}

float SmallestStart(const ShapeList& shapes, bool rows)
{
    if (shapes.empty())
        return 0;
    float smallest = Infinity;
    for (const auto& shape : shapes)
        smallest = std::min(smallest, rows ? shape->Top : shape->Left);
    return smallest;
}

// A stable sort by a key per element. NaN keys (a garbage record) sort
// after every number either way, so the order stays a strict weak one.
void SortByKey(std::vector<ShapeList>& items, const std::vector<float>& keys, bool descending)
{
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const float x = keys[a], y = keys[b];
        if (std::isnan(x))
            return false;
        if (std::isnan(y))
            return true;
        return descending ? x > y : x < y;
    });
    std::vector<ShapeList> sorted;
    sorted.reserve(items.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

std::vector<ShapeList> getColsFromShapesNewMethodGroupInside(const ShapeList& shapes, bool getRowsInstead)
{
    std::vector<AxisSpan> spans;
    spans.reserve(shapes.size());
    for (const auto& shape : shapes)
        spans.push_back(getRowsInstead ? AxisSpan{shape->Top, shape->Height} : AxisSpan{shape->Left, shape->Width});

    std::vector<std::vector<std::size_t>> clusters = ClustersBySameOverlaps(spans);

    // Headers: a cluster spanning nearly the whole extent belongs to no
    // column. Spans are measured from below every coordinate, so a table
    // lying left of (or above) the slide's origin is measured truly.
    if (clusters.size() >= 2) {
        auto span = [&](const std::vector<std::size_t>& members) {
            float maximum = -Infinity, minimum = std::numeric_limits<float>::max();
            for (std::size_t i : members) {
                maximum = std::max(maximum, spans[i].start + spans[i].extent);
                minimum = std::min(minimum, spans[i].start);
            }
            return maximum - minimum;
        };
        float maximum = -Infinity, minimum = std::numeric_limits<float>::max();
        for (const AxisSpan& s : spans) {
            maximum = std::max(maximum, s.start + s.extent);
            minimum = std::min(minimum, s.start);
        }
        const float limit = HeaderShare * (maximum - minimum);
        std::erase_if(clusters, [&](const std::vector<std::size_t>& members) { return span(members) > limit; });
    }

    std::vector<ShapeList> groups;
    groups.reserve(clusters.size());
    for (const auto& members : clusters) {
        ShapeList group;
        group.reserve(members.size());
        for (std::size_t i : members)
            group.push_back(shapes[i]);
        groups.push_back(std::move(group));
    }

    // Each group is seeded by the cluster furthest right (or down) that is
    // still pending; the result then runs left to right (top to bottom).
    std::vector<float> starts;
    auto byStart = [&](std::vector<ShapeList>& list) {
        starts.clear();
        for (const auto& group : list)
            starts.push_back(SmallestStart(group, getRowsInstead));
    };
    byStart(groups);
    SortByKey(groups, starts, /*descending=*/true);
    std::vector<ShapeList> merged =
        getMergedShapes(groups, getRowsInstead ? InsideType::ByHeight : InsideType::ByWidth);
    byStart(merged);
    SortByKey(merged, starts, /*descending=*/false);
    return merged;
}

} // namespace

std::vector<ShapeList> SmartHelper::GetColsFromShapes(const ShapeList& shapes, bool GetRowsInstead)
{
    return getColsFromShapesNewMethodGroupInside(shapes, GetRowsInstead);
}

} // namespace zuvo
