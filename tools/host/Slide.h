#pragma once

#include <zuvo/addin.h>

#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

// One shape on the stand-in program's slide. A group holds its members; their
// frames are slide coordinates, as the presentation program reports them.
struct SlideShape {
    int32_t id = 0;
    QRectF frame;
    float rotation = 0;
    bool selected = false;
    std::vector<SlideShape> members; // not empty for a group
    bool isGroup() const { return !members.empty(); }
};

// The slide's shapes, in points with y downwards, and how the macro code
// hands them to the add-in and applies what comes back.
class Slide {
public:
    static constexpr float Width = 960;
    static constexpr float Height = 540;

    const std::vector<SlideShape>& shapes() const { return items; }
    void clear();
    // Adds a shape (or a group, with members) and returns its id.
    int32_t add(QRectF frame, float rotation = 0);
    int32_t addGroup(const std::vector<QRectF>& memberFrames);
    const SlideShape* find(int32_t id) const;

    // The shape records of every shape on the slide, as the macro code sends
    // the selection: each group followed by its members.
    std::vector<ShapeModelStruct> records() const;

    // Applies records that came back: moves and resizes shapes by Id, removes
    // those marked deleted, creates the copies (Id -1) from the shape they
    // copy and selects what the records select. A group whose members came
    // back unchanged moves and scales them with its frame, as a group does.
    void apply(const ShapeModelStruct* records, std::size_t count);

    // "3: (10, 20)" for every shape, in slide order.
    QString positions() const;

private:
    SlideShape* findMutable(int32_t id);
    int32_t nextId = 1;
    std::vector<SlideShape> items;
};
