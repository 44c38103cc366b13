/*
 * Copies UTF-16 strings and shape records between raw caller memory and Qt strings or shape
 * objects. PtrToShapeList rebuilds groups from a flat record array, and ConvertToShapeModelStruct
 * flattens them back in the same layout: each shape followed by its members.
 */
#include "core/UnsafeHelper.h"

#include <unordered_map>
#include <unordered_set>

namespace zuvo {

qsizetype UnsafeHelper::LengthOfNullTerminatedString(const ZuvoChar* from)
{
    if (from == nullptr)
        return 0;
    qsizetype length = 0;
    // The caller must guarantee a 0 unit; the scan has no upper bound.
    while (from[length] != 0)
        ++length;
    return length;
}

QString UnsafeHelper::GetNullTerminatedUTF16String(const ZuvoChar* ptr)
{
    const qsizetype length = LengthOfNullTerminatedString(ptr);
    // A null pointer and a string that starts with 0 both give an empty QString.
    if (length == 0)
        return QString();
    // The QChar constructor copies units verbatim; no decoding, no replacement.
    return QString(reinterpret_cast<const QChar*>(ptr), length);
}

void UnsafeHelper::WriteStringToPtr(const QString& s, ZuvoChar* destPtr)
{
    if (s.isEmpty() || destPtr == nullptr)
        return;
    std::memcpy(destPtr, s.utf16(), sizeof(ZuvoChar) * static_cast<std::size_t>(s.size()));
}

std::vector<ShapeModelRef> UnsafeHelper::PtrToShapeList(const ShapeModelStruct* shapesListPtr, qsizetype shapesCount)
{
    std::vector<ShapeModelRef> topLevel;
    std::unordered_map<int32_t, std::vector<ShapeModelRef>> pendingMembers;
    // Records with a nonzero IsGroupItem wait under their ParentId; all others become top-level
    // shapes, in array order.
    for (const ShapeModelStruct& record : ReadArrayFromPtr(shapesListPtr, shapesCount)) {
        auto shape = std::make_shared<ShapeModel>(record);
        if (record.IsGroupItem != 0)
            pendingMembers[record.ParentId].push_back(std::move(shape));
        else
            topLevel.push_back(std::move(shape));
    }
    // Members go to the first group carrying their parent's Id only, so the
    // records written back never outnumber the records read.
    std::unordered_set<int32_t> attached;
    for (const auto& shape : topLevel) {
        // Members whose ParentId matches no group are dropped. For example, group A with id 5,
        // member B with parent 5 and member C with parent 9 give [A] holding B, and C is lost.
        if (!shape->IsGroup || attached.contains(shape->id()))
            continue;
        auto members = pendingMembers.find(shape->id());
        if (members == pendingMembers.end())
            continue;
        shape->GroupItems->AddRange(members->second);
        attached.insert(shape->id());
    }
    return topLevel;
}

ShapeRangeRef UnsafeHelper::PtrToShapeRange(const ShapeModelStruct* shapesListPtr, qsizetype shapesCount)
{
    return std::make_shared<ShapeRangeModel>(PtrToShapeList(shapesListPtr, shapesCount));
}

std::vector<ShapeModelStruct> UnsafeHelper::ConvertToShapeModelStruct(const std::vector<ShapeModelRef>& shapes)
{
    std::vector<ShapeModelStruct> records;
    records.reserve(shapes.size());
    for (const auto& shape : shapes) {
        records.push_back(shape->ToStruct());
        // Only one level is written: a member's own GroupItems are not flattened.
        for (const auto& member : *shape->GroupItems) {
            ShapeModelStruct record = member->ToStruct();
            // The reader above treats any nonzero IsGroupItem as a member; -1 is what is written.
            record.IsGroupItem = -1;
            record.ParentId = shape->id();
            records.push_back(record);
        }
    }
    return records;
}

} // namespace zuvo
