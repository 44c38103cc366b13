/*
 * These exports arrange shapes in a grid, split them into rows or columns, and open the spacing
 * window. Shape records arrive as host arrays, become shape objects through UnsafeHelper, are
 * worked on by SmartHelper, and are written back into the same arrays. AlignMatrix also records
 * its use with SelectionContext. ShowChangeMatrixSpacing gives the host's callback to a shared
 * model and flushes that model's queued reports before returning.
 */
#include "commands/SelectionContext.h"
#include "grid/ChangeMatrixSpacingModel.h"
#include "grid/ui/ChangeMatrixSpacingView.h"
#include "bridge/ExportGuard.h"
#include "core/Logger.h"
#include "grid/SmartHelper.h"
#include "core/UnsafeHelper.h"
#include "platform/View.h"
#include "platform/WindowApplication.h"

#include <zuvo/addin.h>

#include <algorithm>
#include <memory>

using namespace zuvo;

namespace {

// One text serves the guard and both error entries.
constexpr char AlignMatrixFunction[] =
    "AlignMatrix(selectedShapesPtr:shapesCount:topLeftShapeID:slideWidth:slideHeight:rows:cols:hSpacing:vSpacing:)";

} // namespace

extern "C" {

int32_t AlignMatrix(ShapeModelStruct* selectedShapesPtr, int32_t shapesCount, int32_t topLeftShapeID, float slideWidth,
                    float slideHeight, int32_t rows, int32_t cols, float hSpacing, float vSpacing)
{
    return GuardedExport(AlignMatrixFunction, int32_t(-1), [&] {
        // Rows and cols of 0 pass this check and go to AlignInMatrix as given.
        if (selectedShapesPtr == nullptr || shapesCount <= 0 || rows < 0 || cols < 0)
            return int32_t(-1);
        const ShapeList shapes = UnsafeHelper::PtrToShapeList(selectedShapesPtr, shapesCount);
        // The anchor is the first shape whose id matches; any later shape with the same id is
        // ignored.
        const auto anchor = std::find_if(shapes.begin(), shapes.end(),
                                         [&](const ShapeModelRef& shape) { return shape->id() == topLeftShapeID; });
        if (anchor == shapes.end()) {
            Logger::Error(QStringLiteral("Can't find topLeftShape with id ") + QString::number(topLeftShapeID), false,
                          QString::fromUtf8(AlignMatrixFunction));
            return int32_t(-1);
        }
        SmartHelper::AlignInMatrix(shapes, **anchor, slideWidth, slideHeight, rows, cols, hSpacing, vSpacing);
        const std::vector<ShapeModelStruct> records = UnsafeHelper::ConvertToShapeModelStruct(shapes);
        // The write-back fills exactly shapesCount records, so any other count is refused before
        // anything is written.
        if (records.size() != static_cast<std::size_t>(shapesCount)) {
            Logger::Error(QStringLiteral("Align Matrix Returned ") + QString::number(records.size())
                              + QStringLiteral(" shapes instead of ") + QString::number(shapesCount),
                          false, QString::fromUtf8(AlignMatrixFunction));
            return int32_t(-1);
        }
        UnsafeHelper::WriteArrayToPtr(records, selectedShapesPtr);
        // Its follow-up commands come first in the search bar now.
        SelectionContext::lastUsedFeature(QStringLiteral("btnAlignInMatrix"));
        return int32_t(0);
    });
}

// Rewrites shapes group after group, fills groupSizes and returns the number of groups. For
// example, five shapes split into groups of 2 and 3 come back in that order, with groupSizes 2 and
// 3 and a result of 2.
int32_t GetColsOrRowsFromShapes(ShapeModelStruct* shapes, int32_t* groupSizes, int32_t count, VbaBool rowsInstead)
{
    return GuardedExport("GetColsOrRowsFromShapes(shapesPtr:groupSizesPtr:count:rowsInstead:)", int32_t(-1), [&] {
        if (shapes == nullptr || groupSizes == nullptr || count <= 0)
            return int32_t(-1);
        const ShapeList list = UnsafeHelper::PtrToShapeRange(shapes, count)->ToArray();
        // Any nonzero VbaBool asks for rows.
        const std::vector<ShapeList> groups = SmartHelper::GetColsFromShapes(list, rowsInstead != 0);
        std::vector<ShapeModelStruct> records;
        std::vector<int32_t> sizes;
        for (const ShapeList& group : groups) {
            const std::vector<ShapeModelStruct> groupRecords = UnsafeHelper::ConvertToShapeModelStruct(group);
            records.insert(records.end(), groupRecords.begin(), groupRecords.end());
            sizes.push_back(static_cast<int32_t>(groupRecords.size()));
        }
        // Detection only leaves shapes out, so this never outgrows the host's arrays.
        if (records.size() > static_cast<std::size_t>(count) || sizes.size() > static_cast<std::size_t>(count))
            return int32_t(-1);
        UnsafeHelper::WriteArrayToPtr(records, shapes);
        UnsafeHelper::WriteArrayToPtr(sizes, groupSizes);
        // Entries past the written records and sizes keep the host's earlier values.
        return static_cast<int32_t>(groups.size());
    });
}

int32_t ShowChangeMatrixSpacing(int32_t horizontal, int32_t vertical, ZuvoMatrixSpacingCallback callback)
{
    return GuardedExport("ShowChangeMatrixSpacing(horizontal:vertical:callback:)", int32_t(-1), [&] {
        if (callback == nullptr || !CanShowWindows())
            return int32_t(-1);
        // The view and this call share the model, so the pending reports can still be delivered
        // after the window closes.
        auto model = std::make_shared<ChangeMatrixSpacingModel>(horizontal, vertical, callback);
        View::ShowWindowDialog(new ChangeMatrixSpacingView(model), ChangeMatrixSpacingView::WindowStyle);
        // A change made just before the window closed is still queued: the
        // host hears of it now, before this returns, and never afterwards.
        model->deliverPendingReports();
        return int32_t(0);
    });
}

} // extern "C"
