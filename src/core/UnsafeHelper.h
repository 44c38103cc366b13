#pragma once

#include "shapes/ShapeModel.h"

#include <zuvo/addin.h>

#include <QString>

#include <cstring>
#include <type_traits>
#include <vector>

namespace zuvo {

// Reading from and writing into the macro code's memory. Strings stay UTF-16
// unit for unit, unpaired surrogates included, so that a length handed out is
// always the number of units then written.
class UnsafeHelper {
public:
    UnsafeHelper() = delete;

    // Units before the first 0 unit; 0 for a null pointer.
    static qsizetype LengthOfNullTerminatedString(const ZuvoChar* from);
    // The text before the first 0 unit; empty for a null pointer.
    static QString GetNullTerminatedUTF16String(const ZuvoChar* ptr);
    // Copies every unit of s, with no terminator; "" writes nothing.
    static void WriteStringToPtr(const QString& s, ZuvoChar* destPtr);

    template <class T>
    static std::vector<T> ReadArrayFromPtr(const T* arrayPtr, qsizetype arrayCount)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (arrayPtr == nullptr || arrayCount <= 0)
            return {};
        std::vector<T> result(static_cast<std::size_t>(arrayCount));
        std::memcpy(result.data(), arrayPtr, sizeof(T) * result.size());
        return result;
    }

    template <class T>
    static void WriteArrayToPtr(const std::vector<T>& arr, T* resultArrayPtr)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (resultArrayPtr == nullptr || arr.empty())
            return;
        std::memcpy(resultArrayPtr, arr.data(), sizeof(T) * arr.size());
    }

    template <class T>
    static void WriteStructToPtr(const T& item, T* resultPtr)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (resultPtr != nullptr)
            std::memcpy(resultPtr, &item, sizeof(T));
    }

    // The shapes of a flat record array, group members attached to their group.
    static std::vector<ShapeModelRef> PtrToShapeList(const ShapeModelStruct* shapesListPtr, qsizetype shapesCount);
    static ShapeRangeRef PtrToShapeRange(const ShapeModelStruct* shapesListPtr, qsizetype shapesCount);
    // The flat record array of shapes: each shape followed by its members.
    static std::vector<ShapeModelStruct> ConvertToShapeModelStruct(const std::vector<ShapeModelRef>& shapes);
};

} // namespace zuvo
