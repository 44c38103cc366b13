// The resize commands as the macro code runs them: Resize Selection over the
// selected shapes' bounding box, resizing them through the geometry exports
// from the window's answer, and Change Slide Size over the deck's size,
// applying what its callback hands back.
#include "../HostMacros.h"
#include "../HostWindow.h"
#include "../ResizeSelection.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

// Set only while showResizeSlides runs in the ResizeSlides macro, so SlideSizeApplied can reach
// the deck; a callback that comes at any other time finds null and changes nothing.
HostContext* slideSizeProgram = nullptr;

QString Number(double value)
{
    // Formats with three decimals, then strips trailing zeros and a dot left bare: 12.500 becomes
    // "12.5", 72.000 becomes "72", 100.000 becomes "100".
    return QString::number(value, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// Each selected shape is looked up again by id through slide().shape(), so the pointers returned
// are the slide's own shapes, in the order shapes() lists them.
std::vector<SlideShape*> Selection(HostContext& context)
{
    std::vector<SlideShape*> selected;
    for (const SlideShape& shape : context.window.slide().shapes()) {
        if (shape.selected)
            selected.push_back(context.window.slide().shape(shape.id));
    }
    return selected;
}

// The resize-slides window's callback: width and height arrive in inches and are stored in points,
// multiplied by 72, so 10 × 7.5 in becomes 720 × 540 pt; aspect and colors are only reported.
void SlideSizeApplied(int32_t type, double width, double height, int32_t aspect, int32_t colors)
{
    if (slideSizeProgram == nullptr)
        return;
    Deck& deck = slideSizeProgram->window.deck();
    deck.slideSizeType = type;
    deck.slideWidth = static_cast<float>(width * 72);
    deck.slideHeight = static_cast<float>(height * 72);
    slideSizeProgram->report(QStringLiteral("host: slide size callback (%1, %2, %3, %4, %5): the deck is now type %1, "
                                            "%6 x %7 pt")
                                 .arg(type)
                                 .arg(Number(width), Number(height))
                                 .arg(aspect)
                                 .arg(colors)
                                 .arg(Number(deck.slideWidth), Number(deck.slideHeight)));
}

} // namespace

// Opens the resize window on the selection's bounding box, then scales every selected shape by the
// answer; with no selection nothing opens.
ZUVO_HOST_MACRO("btnMagicResize", "MagicResize")
{
    const std::vector<SlideShape*> selected = Selection(context);
    if (selected.empty()) {
        context.report(QStringLiteral("host: Resize Selection needs a selection"));
        return;
    }
    auto show = ZUVO_RESOLVE(context.addin, ShowMagicResize);
    const ResizeSelection::Exports exports = ResizeSelection::Resolve(context.addin);
    // Both the window and the whole geometry export set are checked before anything opens, so the
    // window never shows when its answer could not be applied; the text comes from the add-in's
    // error().
    if (show == nullptr || !exports.complete()) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return;
    }
    const QRectF box = ResizeSelection::BoundingBox(selected);
    // Zeroed outputs, so the report shows 0 for any value the window does not write.
    float newValue = 0;
    int32_t type = 0, relPos = 0, options = 0;
    const int32_t result = show(&newValue, &type, &relPos, &options, static_cast<float>(box.width()),
                                static_cast<float>(box.height()));
    // A nonzero result leaves every shape untouched; only the box size and the result are
    // reported.
    if (result != 0) {
        context.report(QStringLiteral("host: ShowMagicResize(%1, %2) -> %3")
                           .arg(Number(box.width()), Number(box.height()))
                           .arg(result));
        return;
    }
    context.report(QStringLiteral("host: ShowMagicResize(%1, %2) -> 0: value %3, type %4, reference %5, options %6")
                       .arg(Number(box.width()), Number(box.height()), Number(newValue))
                       .arg(type)
                       .arg(relPos)
                       .arg(options));
    // The factor is derived from the returned value and type against the box, before any shape
    // changes; the same factor goes to every selected shape.
    const float factor = ResizeSelection::Factor(newValue, type, box);
    const QRectF after = ResizeSelection::Apply(exports, selected, factor, relPos, options);
    // Called after Apply, so the window redraws the shapes as they now are.
    context.window.slideChanged();
    context.report(QStringLiteral("host: %1 shapes resized by %2: the selection is now (%3, %4) %5 x %6")
                       .arg(selected.size())
                       .arg(Number(factor))
                       .arg(Number(after.left()), Number(after.top()), Number(after.width()), Number(after.height())));
}

ZUVO_HOST_MACRO("btnResizeSlides", "ResizeSlides")
{
    auto show = ZUVO_RESOLVE(context.addin, showResizeSlides);
    if (show == nullptr) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return;
    }
    const Deck& deck = context.window.deck();
    // Points to inches for the window: 720 × 540 pt is passed as 10 × 7.5.
    const double width = deck.slideWidth / 72.0;
    const double height = deck.slideHeight / 72.0;
    // Set just before and cleared just after the call, so only callbacks made during
    // showResizeSlides reach the deck.
    slideSizeProgram = &context;
    show(deck.slideSizeType, width, height, SlideSizeApplied);
    slideSizeProgram = nullptr;
    // deck is a reference, so the type shown is whatever the callback left, while width and height
    // are the values that were passed in.
    context.report(QStringLiteral("host: showResizeSlides(%1, %2, %3) returned")
                       .arg(deck.slideSizeType)
                       .arg(Number(width), Number(height)));
}

// "resize-sample": the slide the resize script works on: a text box, a
// rotated shape with text, and a line with arrow heads, all selected.
ZUVO_SCRIPT_ACTION("resize-sample")
{
    Slide& slide = context.window.slide();
    // The slide is emptied first, so running the action twice still gives exactly these three
    // shapes.
    slide.clear();
    SlideShape text;
    text.kind = SlideShape::Kind::TextBox;
    text.frame = QRectF(100, 100, 200, 100);
    text.runs = {TextRun{QStringLiteral("Quarterly"), QStringLiteral("Calibri"), QString(), 24, 0x000000}};
    text.firstIndent = 18;
    text.leftIndent = 9;
    text.selected = true;
    SlideShape rotated;
    rotated.frame = QRectF(400, 150, 120, 60);
    rotated.rotation = 30;
    rotated.runs = {TextRun{QStringLiteral("Growth"), QStringLiteral("Arial"), QString(), 14, 0xFFFFFF}};
    rotated.outline = 0x1F3864;
    rotated.lineWeight = 2;
    rotated.selected = true;
    SlideShape line;
    line.kind = SlideShape::Kind::Line;
    line.frame = QRectF(150, 300, 300, 0);
    line.outline = 0x000000;
    line.lineWeight = 3;
    line.endArrow = 2;
    line.arrowSize = 3;
    line.selected = true;
    // Added in the order text, rotated, line; all three are selected, so Resize Selection acts on
    // all of them.
    for (SlideShape* shape : {&text, &rotated, &line})
        slide.addShape(*shape);
    context.window.slideChanged();
    QStringList lines;
    for (const SlideShape& shape : slide.shapes())
        lines << Deck::describeShape(shape);
    context.report(QStringLiteral("host: the resize sample:\n%1").arg(lines.join(QLatin1Char('\n'))));
    // True marks the action as handled.
    return true;
}
