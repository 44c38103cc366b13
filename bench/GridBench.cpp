// Benchmarks of the shape grid engine by number of shapes: column detection
// on its own, and the matrix exports as the macro code calls them (records
// in, records out) through the loaded library.
#include "grid/SmartHelper.h"

#include "AddinLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace zuvo;

namespace {

// A square-ish table of shapes, 30 x 20 points on a 60 x 40 pitch, so that
// every column and row stands on its own; every tenth shape is a group of
// two members.
std::vector<ShapeModelStruct> TableRecords(int count)
{
    // The table is side columns wide with side = ceil(sqrt(count)): count 10 gives side 4, so
    // shape 5 sits at Left = (5 % 4) * 60 + 5 % 7 = 65 and Top = (5 / 4) * 40 + 5 % 5 = 40. The i
    // % 7 and i % 5 offsets move each shape a few points off the grid while staying well inside
    // its pitch.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<ShapeModelStruct> records;
    for (int i = 0; i < count; ++i) {
        ShapeModelStruct r{};
        r.Id = i + 1;
        r.Left = static_cast<float>(i % side) * 60 + static_cast<float>(i % 7);
        r.Top = static_cast<float>(i / side) * 40 + static_cast<float>(i % 5);
        r.Width = 30;
        r.Height = 20;
        r.Type = 1;
        r.AutoShapeType = 1;
        // Groups come at i % 10 == 9, and their two members follow the group in the vector. The
        // members' ids start at 1,000,000, above the group ids of 1 to count for every range run
        // here. Each member is 15 wide, at Left and Left + 15, so together they fill the group's
        // width of 30. Count 10 gives 12 records.
        const bool group = i % 10 == 9;
        r.IsGroup = group ? -1 : 0;
        records.push_back(r);
        if (group) {
            for (int m = 0; m < 2; ++m) {
                ShapeModelStruct member = r;
                member.Id = 1'000'000 + i * 2 + m;
                member.IsGroup = 0;
                member.IsGroupItem = -1;
                member.ParentId = r.Id;
                member.Width = 15;
                member.Left = r.Left + static_cast<float>(m) * 15;
                records.push_back(member);
            }
        }
    }
    return records;
}

// Only records with IsGroupItem 0 are kept, so group members are dropped and the list holds
// exactly count shapes, with each group as one shape.
ShapeList TableShapes(int count)
{
    ShapeList shapes;
    for (const ShapeModelStruct& r : TableRecords(count)) {
        if (r.IsGroupItem == 0)
            shapes.push_back(std::make_shared<ShapeModel>(r));
    }
    return shapes;
}

// The same static library is returned on every call. Loading is attempted whenever it is not
// loaded, so a failed load is retried on the next call.
AddinLibrary& Addin()
{
    static AddinLibrary library;
    if (!library.isLoaded())
        library.load(ZUVO_ADDIN_LIBRARY);
    return library;
}

void BM_DetectColumns(benchmark::State& state)
{
    // Shapes are built before the loop so that only detection is timed. SetComplexityN lets
    // Complexity() fit the timings against the shape count.
    const ShapeList shapes = TableShapes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SmartHelper::GetColsFromShapes(shapes, false));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DetectColumns)->RangeMultiplier(10)->Range(10, 10'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_AlignInMatrix(benchmark::State& state)
{
    const ShapeList shapes = TableShapes(static_cast<int>(state.range(0)));
    // The matrix is cols by cols and big enough for every shape: 1,000 shapes give ceil(31.6) =
    // 32, that is 1,024 cells.
    const auto cols = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(shapes.size()))));
    for (auto _ : state) {
        SmartHelper::AlignInMatrix(shapes, *shapes.front(), 1e6f, 1e6f, cols, cols, 10, 10);
        // ClobberMemory makes any writes to the shapes count as observed, so the call cannot be
        // optimised away.
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AlignInMatrix)->RangeMultiplier(10)->Range(10, 10'000)->Unit(benchmark::kMicrosecond)->Complexity();

// The whole export: records read, shapes aligned, records written back.
void BM_AlignMatrixExport(benchmark::State& state)
{
    auto align = ZUVO_RESOLVE(Addin(), AlignMatrix);
    if (align == nullptr) {
        state.SkipWithError("AlignMatrix not found");
        return;
    }
    const std::vector<ShapeModelStruct> records = TableRecords(static_cast<int>(state.range(0)));
    std::vector<ShapeModelStruct> array(records.size());
    // cols comes from the range, not from the record count: range 10 gives 12 records but cols =
    // ceil(sqrt(10)) = 4.
    const auto cols = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(state.range(0)))));
    for (auto _ : state) {
        state.PauseTiming();
        // The untouched records are copied back with timing paused, so every call starts from the
        // same layout and only the export is timed.
        std::memcpy(array.data(), records.data(), records.size() * sizeof(ShapeModelStruct));
        state.ResumeTiming();
        if (align(array.data(), static_cast<int32_t>(array.size()), 1, 1e6f, 1e6f, cols, cols, 10, 10) != 0)
            state.SkipWithError("AlignMatrix failed");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AlignMatrixExport)->RangeMultiplier(10)->Range(10, 10'000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_GetColsOrRowsExport(benchmark::State& state)
{
    auto group = ZUVO_RESOLVE(Addin(), GetColsOrRowsFromShapes);
    if (group == nullptr) {
        state.SkipWithError("GetColsOrRowsFromShapes not found");
        return;
    }
    const std::vector<ShapeModelStruct> records = TableRecords(static_cast<int>(state.range(0)));
    std::vector<ShapeModelStruct> array(records.size());
    std::vector<int32_t> sizes(records.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(array.data(), records.data(), records.size() * sizeof(ShapeModelStruct));
        state.ResumeTiming();
        // A result of zero or below counts as a failure, while AlignMatrix above treats any
        // non-zero result as one.
        if (group(array.data(), sizes.data(), static_cast<int32_t>(array.size()), 0) <= 0)
            state.SkipWithError("GetColsOrRowsFromShapes failed");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GetColsOrRowsExport)->RangeMultiplier(10)->Range(10, 10'000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
