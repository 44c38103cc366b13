/*
 * Converts shape records to shared working models and back, and keeps ordered, shared ranges of
 * those models. Raw enum integers from a record are checked against their accepted ranges, and any
 * value outside them becomes the Mixed member. Duplicating a shape gives a new shape with Id -1
 * that keeps the source Id in DuplicatedFrom. A range's Duplicate copies only the members that are
 * not deleted. ToStruct writes each flag through ToVbaBool and never writes group membership back.
 */
#include "shapes/ShapeModel.h"

#include "boundary/VbaBool.h"

namespace zuvo {

std::optional<MsoShapeType> MsoShapeTypeFromRaw(int32_t raw)
{
    // Accepts only -2 and 1 to 26; for example 0 or 27 give nullopt.
    if (raw == -2 || (raw >= 1 && raw <= 26))
        return static_cast<MsoShapeType>(raw);
    return std::nullopt;
}

std::optional<MsoAutoShapeType> MsoAutoShapeTypeFromRaw(int32_t raw)
{
    // The same check with 1 to 183 as the upper range.
    if (raw == -2 || (raw >= 1 && raw <= 183))
        return static_cast<MsoAutoShapeType>(raw);
    return std::nullopt;
}

ShapeRangeModel::ShapeRangeModel(std::vector<ShapeModelRef> shapesList)
    : InternalList(std::move(shapesList))
{
}

ShapeRangeRef ShapeRangeModel::EmptyRange()
{
    return std::make_shared<ShapeRangeModel>();
}

ShapeModelRef& ShapeRangeModel::operator[](std::size_t index)
{
    // One-based. Index 0 wraps to the largest size_t and index Count()+1 is past the end, so at()
    // throws std::out_of_range for both.
    return InternalList.at(index - 1);
}

const ShapeModelRef& ShapeRangeModel::operator[](std::size_t index) const
{
    return InternalList.at(index - 1);
}

ShapeRangeRef ShapeRangeModel::Duplicate() const
{
    auto copy = EmptyRange();
    for (const auto& shape : InternalList) {
        // Deleted members are left out, so positions shift: with three members and the second
        // deleted, the copy's [2] is the original's [3].
        if (!shape->IsDeleted)
            copy->InternalList.push_back(shape->Duplicate());
    }
    return copy;
}

void ShapeRangeModel::Delete()
{
    // The members are shared, so every other holder of the same shape also sees it as deleted.
    for (const auto& shape : InternalList)
        shape->Delete();
}

void ShapeRangeModel::AddRange(const std::vector<ShapeModelRef>& shapes)
{
    // Appends without checking for duplicates, so a shape already in the range can appear twice.
    InternalList.insert(InternalList.end(), shapes.begin(), shapes.end());
}

ShapeModel::ShapeModel(int32_t Id, float Left, float Top, float Width, float Height, int32_t ZOrderPosition,
                       bool IsSelected, bool IsDeleted, bool IsGroup, ShapeRangeRef GroupItems, bool IsConnector,
                       MsoShapeType Type, MsoAutoShapeType AutoShapeType, bool ShouldPreserveAspectRatio,
                       bool LockAspectRatio, float Rotation, bool HasTextFrame, bool HasText, int32_t DuplicatedFrom)
    : Left(Left), Top(Top), Width(Width), Height(Height), ZOrderPosition(ZOrderPosition), IsSelected(IsSelected),
      IsDeleted(IsDeleted), IsGroup(IsGroup), GroupItems(GroupItems ? std::move(GroupItems) : ShapeRangeModel::EmptyRange()),
      AutoShapeType(AutoShapeType), LockAspectRatio(LockAspectRatio), Rotation(Rotation),
      DuplicatedFrom(DuplicatedFrom), Id(Id), IsConnector(IsConnector), Type(Type),
      ShouldPreserveAspectRatio(ShouldPreserveAspectRatio), HasTextFrame(HasTextFrame), HasText(HasText)
{
}

ShapeModel::ShapeModel(const ShapeModelStruct& s)
    : ShapeModel(s.Id, s.Left, s.Top, s.Width, s.Height, s.ZOrderPosition, s.IsSelected != 0, s.IsDeleted != 0,
                 s.IsGroup != 0, ShapeRangeModel::EmptyRange(), s.IsConnector != 0,
                 MsoShapeTypeFromRaw(s.Type).value_or(MsoShapeType::msoShapeTypeMixed),
                 MsoAutoShapeTypeFromRaw(s.AutoShapeType).value_or(MsoAutoShapeType::msoShapeMixed),
                 s.ShouldPreserveAspectRatio != 0, s.LockAspectRatio != 0, s.Rotation, s.HasTextFrame != 0,
                 s.HasText != 0, s.DuplicatedFrom)
{
}

ShapeModelRef ShapeModel::Duplicate() const
{
    // IsSelected and IsDeleted are carried over unchanged. With Id -1, operator== makes the copy
    // equal to no shape.
    return std::make_shared<ShapeModel>(-1, Left, Top, Width, Height, ZOrderPosition, IsSelected, IsDeleted, IsGroup,
                                        ShapeRangeModel::EmptyRange(), IsConnector, Type, AutoShapeType,
                                        ShouldPreserveAspectRatio, LockAspectRatio, Rotation, HasTextFrame, HasText,
                                        Id);
}

ShapeModelStruct ShapeModel::ToStruct() const
{
    // Value-initialised, so any field not set below is zero.
    ShapeModelStruct s{};
    s.Id = Id;
    s.Left = Left;
    s.Top = Top;
    s.Width = Width;
    s.Height = Height;
    s.ZOrderPosition = ZOrderPosition;
    s.IsSelected = ToVbaBool(IsSelected);
    s.IsDeleted = ToVbaBool(IsDeleted);
    s.IsGroup = ToVbaBool(IsGroup);
    s.IsGroupItem = 0;
    s.ParentId = 0;
    s.IsConnector = ToVbaBool(IsConnector);
    // The enum goes back as its raw integer, so an accepted raw value comes back unchanged and a
    // rejected one comes back as Mixed.
    s.Type = static_cast<int32_t>(Type);
    s.AutoShapeType = static_cast<int32_t>(AutoShapeType);
    s.ShouldPreserveAspectRatio = ToVbaBool(ShouldPreserveAspectRatio);
    s.LockAspectRatio = ToVbaBool(LockAspectRatio);
    s.Rotation = Rotation;
    s.HasTextFrame = ToVbaBool(HasTextFrame);
    s.HasText = ToVbaBool(HasText);
    s.DuplicatedFrom = DuplicatedFrom;
    return s;
}

} // namespace zuvo
