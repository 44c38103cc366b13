/*
 * Exposes C entry points the host calls to add a column or row to a table of shape records, or to
 * remove the last one. Adding takes two calls: a Calculate export runs SmartHelper, converts the
 * new shapes to records and parks them under the column or row key, then the host calls the
 * matching GetResult export with its own buffer to fetch them. Removal writes the remaining shapes
 * straight back into the caller's array and returns how many it wrote. Parking and fetching both
 * go through OnMainThread, so the cache is only touched on the main thread. Each export runs
 * inside GuardedExport with -1 as its fallback.
 */
#include "bridge/ExportGuard.h"
#include "bridge/RecordParking.h"
#include "core/SettingsHelper.h"
#include "grid/SmartHelper.h"
#include "core/MainThread.h"
#include "core/UnsafeHelper.h"

#include <zuvo/addin.h>

using namespace zuvo;

namespace {

// AddColCalculate and AddColToRight both park under this key and AddColGetResult fetches from it,
// so the two column adders share one slot.
const QString ColumnKey = QStringLiteral("AddColCalculate");
// The row adder parks here and AddRowGetResult fetches from here.
const QString RowKey = QStringLiteral("AddRowCalculate");

// Touched on the main thread only; the exports arrive there.
RecordParking<ShapeModelStruct>& TimedCache()
{
    // A function-local static is built on the first call and kept for the rest of the program.
    static RecordParking<ShapeModelStruct> cache;
    return cache;
}

// The result is captured by reference, so the call must finish before the return; it stays -1 if
// work never runs.
template <class Work>
int32_t OnMainThread(Work&& work)
{
    int32_t result = -1;
    StaticHelper::ForceInvokeOnMainThread(true, [&] { result = work(); });
    return result;
}

// An empty selection (count 0) is refused like a null array, so it returns -1 rather than 0.
bool Rejected(const ShapeModelStruct* shapes, int32_t count)
{
    return shapes == nullptr || count <= 0;
}

int32_t ParkAdded(const QString& key, const AddShapesResult& added)
{
    // The conversion runs on the calling thread, and only the Park itself runs on the main thread.
    std::vector<ShapeModelStruct> records = UnsafeHelper::ConvertToShapeModelStruct(added.NewShapes);
    // The records are moved into the cache, so they must not be used after this line.
    return OnMainThread([&] { return TimedCache().Park(key, std::move(records)); });
}

int32_t FetchAdded(const QString& key, ShapeModelStruct* result, int32_t count)
{
    // The host's buffer and its capacity go to Fetch unchanged, and Fetch's return value becomes
    // the export's.
    return OnMainThread([&] { return TimedCache().Fetch(key, result, count); });
}

// The engine hands back at most the shapes it was given, so the records fit
// the host's array; the check keeps that promise whatever the input held.
int32_t WriteInPlace(const ShapeList& shapes, ShapeModelStruct* records, int32_t count)
{
    const std::vector<ShapeModelStruct> out = UnsafeHelper::ConvertToShapeModelStruct(shapes);
    // For example, with count 6, five remaining shapes write five records and return 5; seven
    // would return -1 and write nothing.
    if (out.size() > static_cast<std::size_t>(count))
        return -1;
    UnsafeHelper::WriteArrayToPtr(out, records);
    return static_cast<int32_t>(out.size());
}

} // namespace

extern "C" {

// A VbaBool counts as true when it is nonzero, so VBA True (-1) and 1 both enable resize or
// preserveAspect.
int32_t AddColCalculate(const ShapeModelStruct* shapes, int32_t count, VbaBool resize, VbaBool preserveAspect)
{
    return GuardedExport("AddColCalculate(shapesPtr:shapesCount:resize:preserveAspect:)", int32_t(-1), [&] {
        if (Rejected(shapes, count))
            return int32_t(-1);
        // With no FlipAIEditingDirection setting, or with it false, the last argument is true, the
        // same side AddColToRight picks for side 1; with it set, the side is the other one.
        const bool flip = SettingsHelper::GetSetting<bool>(QStringLiteral("FlipAIEditingDirection")).value_or(false);
        const AddShapesResult added =
            SmartHelper::AddColumn(UnsafeHelper::PtrToShapeRange(shapes, count), resize != 0, preserveAspect != 0, !flip);
        return ParkAdded(ColumnKey, added);
    });
}

// A side of 1 passes true; every other value, 0 and 2 included, passes false.
int32_t AddColToRight(const ShapeModelStruct* shapes, int32_t count, VbaBool resize, VbaBool preserveAspect,
                      int32_t side)
{
    return GuardedExport("AddColToRight(shapesPtr:shapesCount:resize:preserveAspect:side:)", int32_t(-1), [&] {
        if (Rejected(shapes, count))
            return int32_t(-1);
        const AddShapesResult added = SmartHelper::AddColumn(UnsafeHelper::PtrToShapeRange(shapes, count),
                                                             resize != 0, preserveAspect != 0, side == 1);
        return ParkAdded(ColumnKey, added);
    });
}

// This reads what the last column calculate parked, and count is the capacity of result.
int32_t AddColGetResult(ShapeModelStruct* result, int32_t count)
{
    return GuardedExport("AddColGetResult(resultPtr:count:)", int32_t(-1),
                         [&] { return FetchAdded(ColumnKey, result, count); });
}

// A nonzero toBottom passes true to AddRow.
int32_t AddRowCalculatess(const ShapeModelStruct* shapes, int32_t count, VbaBool resize, VbaBool preserveAspect,
                          VbaBool toBottom)
{
    return GuardedExport("AddRowCalculatess(shapesPtr:shapesCount:resize:preserveAspect:toBottom:)", int32_t(-1), [&] {
        if (Rejected(shapes, count))
            return int32_t(-1);
        const AddShapesResult added = SmartHelper::AddRow(UnsafeHelper::PtrToShapeRange(shapes, count), resize != 0,
                                                          preserveAspect != 0, toBottom != 0);
        return ParkAdded(RowKey, added);
    });
}

int32_t AddRowGetResult(ShapeModelStruct* result, int32_t count)
{
    return GuardedExport("AddRowGetResult(resultPtr:count:)", int32_t(-1),
                         [&] { return FetchAdded(RowKey, result, count); });
}

// The caller's array is both the input and the output: on success its first entries are
// overwritten with the remaining shapes.
int32_t RemoveColCalculate(ShapeModelStruct* shapes, int32_t count, VbaBool resize, VbaBool preserveAspect)
{
    return GuardedExport("RemoveColCalculate(shapesPtr:shapesCount:resize:preserveAspect:)", int32_t(-1), [&] {
        if (Rejected(shapes, count))
            return int32_t(-1);
        const ShapeList remaining =
            SmartHelper::RemoveLastColumn(UnsafeHelper::PtrToShapeRange(shapes, count), resize != 0, preserveAspect != 0);
        // The return value is the number of records written, or -1 if they would not fit in count.
        return WriteInPlace(remaining, shapes, count);
    });
}

int32_t RemoveRowCalculate(ShapeModelStruct* shapes, int32_t count, VbaBool resize, VbaBool preserveAspect)
{
    return GuardedExport("RemoveRowCalculate(shapesPtr:shapesCount:resize:preserveAspect:)", int32_t(-1), [&] {
        if (Rejected(shapes, count))
            return int32_t(-1);
        const ShapeList remaining =
            SmartHelper::RemoveLastRow(UnsafeHelper::PtrToShapeRange(shapes, count), resize != 0, preserveAspect != 0);
        return WriteInPlace(remaining, shapes, count);
    });
}

} // extern "C"
