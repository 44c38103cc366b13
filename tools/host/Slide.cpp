#include "Slide.h"

#include <QStringList>

#include <algorithm>

namespace {

ShapeModelStruct Record(const SlideShape& shape)
{
    ShapeModelStruct r{};
    r.Id = shape.id;
    r.Left = static_cast<float>(shape.frame.left());
    r.Top = static_cast<float>(shape.frame.top());
    r.Width = static_cast<float>(shape.frame.width());
    r.Height = static_cast<float>(shape.frame.height());
    r.IsGroup = shape.isGroup() ? -1 : 0;
    r.Type = shape.isGroup() ? 6 : 1;           // a group or an auto shape
    r.AutoShapeType = shape.isGroup() ? -2 : 1; // a rectangle
    r.Rotation = shape.rotation;
    return r;
}

QRectF FrameOf(const ShapeModelStruct& r)
{
    return QRectF(r.Left, r.Top, r.Width, r.Height);
}

QRectF Bounds(const std::vector<SlideShape>& shapes)
{
    if (shapes.empty())
        return {};
    double left = shapes.front().frame.left(), top = shapes.front().frame.top();
    double right = shapes.front().frame.right(), bottom = shapes.front().frame.bottom();
    for (const auto& s : shapes) {
        left = std::min(left, s.frame.left());
        top = std::min(top, s.frame.top());
        right = std::max(right, s.frame.right());
        bottom = std::max(bottom, s.frame.bottom());
    }
    return QRectF(left, top, right - left, bottom - top);
}

// Moves and scales members from one group frame to another.
void MapMembers(std::vector<SlideShape>& members, const QRectF& from, const QRectF& to)
{
    const double sx = from.width() > 0 ? to.width() / from.width() : 1;
    const double sy = from.height() > 0 ? to.height() / from.height() : 1;
    for (auto& m : members) {
        m.frame = QRectF(to.left() + (m.frame.left() - from.left()) * sx, to.top() + (m.frame.top() - from.top()) * sy,
                         m.frame.width() * sx, m.frame.height() * sy);
    }
}

} // namespace

void Slide::clear()
{
    items.clear();
}

int32_t Slide::add(QRectF frame, float rotation)
{
    SlideShape shape;
    shape.id = nextId;
    shape.frame = frame;
    shape.rotation = rotation;
    items.push_back(std::move(shape));
    return nextId++;
}

int32_t Slide::addGroup(const std::vector<QRectF>& memberFrames)
{
    SlideShape group;
    group.id = nextId++;
    for (const QRectF& f : memberFrames) {
        SlideShape member;
        member.id = nextId++;
        member.frame = f;
        group.members.push_back(std::move(member));
    }
    group.frame = Bounds(group.members);
    items.push_back(group);
    return group.id;
}

const SlideShape* Slide::find(int32_t id) const
{
    auto it = std::find_if(items.begin(), items.end(), [id](const SlideShape& s) { return s.id == id; });
    return it == items.end() ? nullptr : &*it;
}

SlideShape* Slide::findMutable(int32_t id)
{
    return const_cast<SlideShape*>(find(id));
}

std::vector<ShapeModelStruct> Slide::records() const
{
    std::vector<ShapeModelStruct> out;
    for (const auto& shape : items) {
        out.push_back(Record(shape));
        for (const auto& member : shape.members) {
            ShapeModelStruct r = Record(member);
            r.IsGroupItem = -1;
            r.ParentId = shape.id;
            out.push_back(r);
        }
    }
    return out;
}

void Slide::apply(const ShapeModelStruct* records, std::size_t count)
{
    std::vector<int32_t> deleted;
    std::vector<SlideShape> created;
    for (std::size_t i = 0; i < count; ++i) {
        const ShapeModelStruct& r = records[i];
        if (r.IsGroupItem != 0)
            continue;
        std::vector<const ShapeModelStruct*> memberRecords;
        for (std::size_t j = i + 1; j < count && records[j].IsGroupItem != 0; ++j)
            memberRecords.push_back(&records[j]);

        if (r.Id == -1) {
            const SlideShape* source = find(r.DuplicatedFrom);
            if (source == nullptr)
                continue;
            SlideShape copy = *source;
            copy.id = nextId++;
            for (auto& m : copy.members)
                m.id = nextId++;
            MapMembers(copy.members, source->frame, FrameOf(r));
            copy.frame = FrameOf(r);
            copy.selected = r.IsSelected != 0;
            created.push_back(copy);
            continue;
        }
        SlideShape* shape = findMutable(r.Id);
        if (shape == nullptr)
            continue;
        if (r.IsDeleted != 0) {
            deleted.push_back(r.Id);
            continue;
        }
        shape->selected = r.IsSelected != 0;
        if (!shape->isGroup()) {
            shape->frame = FrameOf(r);
            continue;
        }
        bool membersChanged = false;
        for (const ShapeModelStruct* m : memberRecords) {
            for (auto& member : shape->members) {
                if (member.id == m->Id && member.frame != FrameOf(*m)) {
                    member.frame = FrameOf(*m);
                    membersChanged = true;
                }
            }
        }
        if (membersChanged) {
            shape->frame = Bounds(shape->members);
        } else if (shape->frame != FrameOf(r)) {
            MapMembers(shape->members, shape->frame, FrameOf(r));
            shape->frame = FrameOf(r);
        }
    }
    std::erase_if(items, [&](const SlideShape& s) {
        return std::find(deleted.begin(), deleted.end(), s.id) != deleted.end();
    });
    items.insert(items.end(), created.begin(), created.end());
}

int32_t Slide::addShape(SlideShape shape)
{
    shape.id = nextId++;
    for (SlideShape& member : shape.members)
        member.id = nextId++;
    items.push_back(std::move(shape));
    return items.back().id;
}

QString Slide::positions() const
{
    QStringList lines;
    for (const auto& s : items) {
        lines << QStringLiteral("%1%2: (%3, %4) %5 x %6")
                     .arg(s.isGroup() ? QStringLiteral("group ") : QString())
                     .arg(s.id)
                     .arg(s.frame.left(), 0, 'f', 1)
                     .arg(s.frame.top(), 0, 'f', 1)
                     .arg(s.frame.width(), 0, 'f', 1)
                     .arg(s.frame.height(), 0, 'f', 1);
    }
    return lines.join(QLatin1Char('\n'));
}
