#pragma once

#include "shapes/MsoTypes.h"

#include <zuvo/addin.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zuvo {

class ShapeModel;
class ShapeRangeModel;
using ShapeModelRef = std::shared_ptr<ShapeModel>;
using ShapeRangeRef = std::shared_ptr<ShapeRangeModel>;

// An ordered list of shared shapes. Ranges are shared objects themselves: a
// group's member range is held, not copied.
class ShapeRangeModel {
public:
    ShapeRangeModel() = default;
    explicit ShapeRangeModel(std::vector<ShapeModelRef> shapesList);

    // A new empty range on every call.
    static ShapeRangeRef EmptyRange();

    // One-based, as the macro language counts: range[1] is the first member.
    ShapeModelRef& operator[](std::size_t index);
    const ShapeModelRef& operator[](std::size_t index) const;

    // Copies of every member that is not deleted, in order.
    ShapeRangeRef Duplicate() const;
    // Marks every member deleted; the members stay in the range.
    void Delete();
    std::vector<ShapeModelRef> ToArray() const { return InternalList; }
    std::size_t Count() const { return InternalList.size(); }
    void AddRange(const std::vector<ShapeModelRef>& shapes);

    auto begin() const { return InternalList.begin(); }
    auto end() const { return InternalList.end(); }

private:
    std::vector<ShapeModelRef> InternalList;
};

// The working form of one shape record. Shapes are shared objects: a change
// through one holder is seen by every other.
class ShapeModel {
public:
    ShapeModel(int32_t Id, float Left, float Top, float Width, float Height, int32_t ZOrderPosition,
               bool IsSelected, bool IsDeleted, bool IsGroup, ShapeRangeRef GroupItems, bool IsConnector,
               MsoShapeType Type, MsoAutoShapeType AutoShapeType, bool ShouldPreserveAspectRatio,
               bool LockAspectRatio, float Rotation, bool HasTextFrame, bool HasText, int32_t DuplicatedFrom);

    // A new shape from a record; IsGroupItem and ParentId are not kept.
    explicit ShapeModel(const ShapeModelStruct& modelStruct);

    // A shape standing for a copy of this one: Id -1, DuplicatedFrom this Id,
    // no members.
    ShapeModelRef Duplicate() const;
    void Delete() { IsDeleted = true; }
    void Select() { IsSelected = true; }

    // The record of this shape, with IsGroupItem false and ParentId 0.
    ShapeModelStruct ToStruct() const;

    // Shapes are equal when they carry the same Id; a created shape (Id -1)
    // equals nothing, itself included.
    bool operator==(const ShapeModel& other) const { return Id != -1 && Id == other.Id; }

    int32_t id() const { return Id; }
    bool isConnector() const { return IsConnector; }
    MsoShapeType type() const { return Type; }
    bool shouldPreserveAspectRatio() const { return ShouldPreserveAspectRatio; }
    bool hasTextFrame() const { return HasTextFrame; }
    bool hasText() const { return HasText; }

    float Left;
    float Top;
    float Width;
    float Height;
    int32_t ZOrderPosition;
    bool IsSelected;
    bool IsDeleted;
    bool IsGroup;
    ShapeRangeRef GroupItems;
    MsoAutoShapeType AutoShapeType;
    bool LockAspectRatio;
    float Rotation;
    int32_t DuplicatedFrom;

private:
    int32_t Id;
    bool IsConnector;
    MsoShapeType Type;
    bool ShouldPreserveAspectRatio;
    bool HasTextFrame;
    bool HasText;
};

// Hashing by Id alone, consistent with equality.
struct ShapeModelHash {
    std::size_t operator()(const ShapeModel& shape) const { return std::hash<int32_t>()(shape.id()); }
};

} // namespace zuvo
