#pragma once

#include <zuvo/addin.h>

#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

// A run of text in a shape, with the font the program would report.
struct TextRun {
    QString text;
    QString family = QStringLiteral("Calibri");
    QString complexFamily; // the family of complex-script text, "" for none
    float size = 18;       // points
    int32_t color = 0x000000; // 0xRRGGBB
};

// One shape on the stand-in program's slide. A group holds its members; their
// frames are slide coordinates, as the presentation program reports them.
struct SlideShape {
    enum class Kind { Shape, TextBox, Line, Picture, Chart, Table };

    int32_t id = 0;
    QRectF frame;
    float rotation = 0;
    bool selected = false;
    std::vector<SlideShape> members; // not empty for a group
    bool isGroup() const { return !members.empty(); }

    Kind kind = Kind::Shape;
    QString name;
    // Colours are 0xRRGGBB; -1 is none (no fill, no outline).
    int32_t fill = 0x4472C4;
    int32_t outline = -1;
    float lineWeight = 0.75f; // points
    int32_t beginArrow = 0;   // arrow-head style, 0 none
    int32_t endArrow = 0;
    int32_t arrowSize = 2;    // arrow-head size code: 1 small, 2 medium, 3 large
    float transparency = 0;   // 0 opaque .. 1 clear
    double harveyPercentage = -1; // a Harvey ball's filled percentage; -1 for any other shape
    bool isHarveyBall() const { return harveyPercentage >= 0; }
    std::vector<TextRun> runs;
    // Text frame, in points.
    float marginLeft = 7.2f, marginRight = 7.2f, marginTop = 3.6f, marginBottom = 3.6f;
    float lineSpacing = 1.0f, spaceBefore = 0, spaceAfter = 0;
    float charSpacing = 0; // points added between characters
    float firstIndent = 0, leftIndent = 0;
    bool hasText() const { return !runs.empty(); }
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

    // The shape of that id, to change it in place; nullptr when none.
    SlideShape* shape(int32_t id) { return findMutable(id); }
    // Adds a whole shape as it is (its id is given here) and returns the id.
    int32_t addShape(SlideShape shape);

    // The master and layout (indices into the deck's masters) this slide
    // follows, and whether it shows the master's own shapes.
    int master = 0;
    int layout = 0;
    bool masterShapesShown = true;

private:
    SlideShape* findMutable(int32_t id);
    int32_t nextId = 1;
    std::vector<SlideShape> items;
};
