#include "Deck.h"

#include <algorithm>

#include <QStringList>

namespace {

QString Hex(int32_t color)
{
    return color < 0 ? QStringLiteral("none") : QStringLiteral("#") + QStringLiteral("%1").arg(color, 6, 16, QLatin1Char('0')).toUpper();
}

QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

const char* KindName(SlideShape::Kind kind)
{
    switch (kind) {
    case SlideShape::Kind::Shape: return "shape";
    case SlideShape::Kind::TextBox: return "text box";
    case SlideShape::Kind::Line: return "line";
    case SlideShape::Kind::Picture: return "picture";
    case SlideShape::Kind::Chart: return "chart";
    case SlideShape::Kind::Table: return "table";
    }
    return "shape";
}

SlideShape Box(QRectF frame, int32_t fill, int32_t outline, const QString& text = {}, const QString& family = {},
               int32_t textColor = 0x000000, float size = 18)
{
    SlideShape shape;
    shape.frame = frame;
    shape.fill = fill;
    shape.outline = outline;
    if (!text.isEmpty()) {
        TextRun run;
        run.text = text;
        if (!family.isEmpty())
            run.family = family;
        run.color = textColor;
        run.size = size;
        shape.runs.push_back(run);
    }
    return shape;
}

SlideShape TextBox(QRectF frame, const QString& text, const QString& family, float size, int32_t color)
{
    SlideShape shape = Box(frame, -1, -1, text, family, color, size);
    shape.kind = SlideShape::Kind::TextBox;
    return shape;
}

} // namespace

Deck::Deck()
{
    reset();
}

void Deck::setCurrent(int number)
{
    if (number >= 1 && number <= slideCount())
        current = number;
}

void Deck::reset()
{
    stamps.clear();
    selectedStamp.clear();
    agendaChapters.clear();
    agendaSlide = 0;
    themeColors = {0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47};
    slideSizeType = 7;
    slideWidth = Slide::Width;
    slideHeight = Slide::Height;

    masters.clear();
    SlideMaster master;
    master.name = QStringLiteral("Office Theme");
    master.shapes.addShape(TextBox(QRectF(40, 500, 300, 24), QStringLiteral("Footer"), QStringLiteral("Calibri"), 12, 0x44546A));
    SlideLayout title{QStringLiteral("Title Slide"), {}};
    title.shapes.addShape(TextBox(QRectF(80, 160, 800, 120), QStringLiteral("Click to add title"), QStringLiteral("Calibri Light"), 44, 0x000000));
    SlideLayout content{QStringLiteral("Title and Content"), {}};
    content.shapes.addShape(TextBox(QRectF(60, 30, 840, 80), QStringLiteral("Click to add title"), QStringLiteral("Calibri Light"), 40, 0x000000));
    master.layouts.push_back(std::move(title));
    master.layouts.push_back(std::move(content));
    masters.push_back(std::move(master));

    slides.clear();
    // Slide 1: the working slide, empty until a feature lays shapes on it.
    slides.emplace_back();
    slides.back().layout = 1;

    // Slide 2: coloured shapes with text in two fonts, a line.
    Slide two;
    two.layout = 1;
    two.addShape(TextBox(QRectF(60, 30, 840, 80), QStringLiteral("Quarterly results"), QStringLiteral("Calibri Light"), 40, 0x1F3864));
    two.addShape(Box(QRectF(60, 140, 260, 160), 0x4472C4, 0x2F528F, QStringLiteral("Revenue"), QStringLiteral("Calibri"), 0xFFFFFF));
    two.addShape(Box(QRectF(350, 140, 260, 160), 0xED7D31, 0xAE5A21, QStringLiteral("Costs"), QStringLiteral("Arial"), 0xFFFFFF));
    two.addShape(Box(QRectF(640, 140, 260, 160), 0xFF0000, -1, QStringLiteral("Risks"), QStringLiteral("Arial"), 0x000000));
    SlideShape line;
    line.kind = SlideShape::Kind::Line;
    line.frame = QRectF(60, 340, 840, 0);
    line.fill = -1;
    line.outline = 0x000000;
    line.lineWeight = 2.25f;
    line.endArrow = 2;
    two.addShape(line);
    slides.push_back(std::move(two));

    // Slide 3: complex-script text, a chart, a table-coloured shape.
    Slide three;
    three.layout = 1;
    three.masterShapesShown = false;
    SlideShape arabic = TextBox(QRectF(60, 120, 400, 100), QStringLiteral("مرحبا"), QStringLiteral("Calibri"), 24, 0x000000);
    arabic.runs.front().complexFamily = QStringLiteral("Arial");
    three.addShape(arabic);
    SlideShape chart = Box(QRectF(500, 120, 400, 300), 0xFFFFFF, 0xA5A5A5, QStringLiteral("Sales by region"), QStringLiteral("Calibri"), 0x595959, 14);
    chart.kind = SlideShape::Kind::Chart;
    three.addShape(chart);
    three.addShape(Box(QRectF(60, 260, 400, 160), 0x70AD47, -1, QStringLiteral("Next steps"), QStringLiteral("Georgia"), 0xFFFFFF, 20));
    slides.push_back(std::move(three));


    current = 1;
}

int Deck::appendFindingsSlide()
{
    Slide four;
    four.layout = 1;
    four.addShape(TextBox(QRectF(60, 30, 840, 80), QStringLiteral("Plan for the the next  quarter"), QStringLiteral("Calibri Light"), 40, 0x000000));
    SlideShape empty = TextBox(QRectF(60, 140, 400, 200), QString(), QStringLiteral("Calibri"), 18, 0x000000);
    empty.name = QStringLiteral("Content Placeholder 2");
    four.addShape(empty);
    SlideShape stamp = Box(QRectF(760, 20, 160, 40), 0xC00000, -1, QStringLiteral("Draft"), QStringLiteral("Arial"), 0xFFFFFF, 14);
    stamp.name = QStringLiteral("zuvoStamp Draft");
    four.addShape(stamp);
    four.addShape(Box(QRectF(1000, 200, 120, 80), 0xA5A5A5, -1));
    slides.push_back(std::move(four));
    return slideCount();
}

int Deck::appendSlide()
{
    Slide slide;
    slide.layout = 1;
    slides.push_back(std::move(slide));
    return slideCount();
}

void Deck::removeSlide(int number)
{
    slides.erase(slides.begin() + (number - 1));
    current = std::min(current, slideCount());
}

QString Deck::describeShape(const SlideShape& shape)
{
    QStringList parts;
    parts << QStringLiteral("%1 %2").arg(QString::fromLatin1(KindName(shape.kind))).arg(shape.id);
    if (!shape.name.isEmpty())
        parts << QStringLiteral("\"%1\"").arg(shape.name);
    parts << QStringLiteral("(%1, %2, %3 x %4)")
                 .arg(Number(shape.frame.left()), Number(shape.frame.top()), Number(shape.frame.width()), Number(shape.frame.height()));
    if (shape.rotation != 0)
        parts << QStringLiteral("rotated %1").arg(Number(shape.rotation));
    if (shape.kind != SlideShape::Kind::Line)
        parts << QStringLiteral("fill %1").arg(Hex(shape.fill));
    parts << QStringLiteral("outline %1 %2 pt").arg(Hex(shape.outline), Number(shape.lineWeight));
    if (shape.beginArrow != 0 || shape.endArrow != 0)
        parts << QStringLiteral("arrows %1/%2 size %3").arg(shape.beginArrow).arg(shape.endArrow).arg(shape.arrowSize);
    if (shape.isHarveyBall())
        parts << QStringLiteral("Harvey ball %1%").arg(Number(shape.harveyPercentage));
    if (shape.transparency != 0)
        parts << QStringLiteral("transparency %1").arg(Number(shape.transparency));
    for (const TextRun& run : shape.runs) {
        QString text = QStringLiteral("text \"%1\" %2 %3 pt %4").arg(run.text, run.family, Number(run.size), Hex(run.color));
        if (!run.complexFamily.isEmpty())
            text += QStringLiteral(" (complex script %1)").arg(run.complexFamily);
        parts << text;
    }
    if (shape.hasText()) {
        parts << QStringLiteral("margins %1/%2/%3/%4")
                     .arg(Number(shape.marginLeft), Number(shape.marginRight), Number(shape.marginTop), Number(shape.marginBottom));
        if (shape.firstIndent != 0 || shape.leftIndent != 0)
            parts << QStringLiteral("indents %1/%2").arg(Number(shape.firstIndent), Number(shape.leftIndent));
    }
    if (shape.selected)
        parts << QStringLiteral("selected");
    return parts.join(QStringLiteral(", "));
}

QString Deck::describe() const
{
    QStringList lines;
    lines << QStringLiteral("deck: %1 slides, size type %2, %3 x %4 pt, current slide %5")
                 .arg(slideCount())
                 .arg(slideSizeType)
                 .arg(Number(slideWidth), Number(slideHeight))
                 .arg(current);
    QStringList theme;
    for (int32_t color : themeColors)
        theme << Hex(color);
    lines << QStringLiteral("theme colours: %1").arg(theme.join(QLatin1Char(' ')));
    for (std::size_t m = 0; m < masters.size(); ++m) {
        lines << QStringLiteral("master %1 \"%2\"").arg(m).arg(masters[m].name);
        for (const SlideShape& shape : masters[m].shapes.shapes())
            lines << QStringLiteral("    %1").arg(describeShape(shape));
        for (std::size_t l = 0; l < masters[m].layouts.size(); ++l) {
            lines << QStringLiteral("  layout %1 \"%2\"").arg(l).arg(masters[m].layouts[l].name);
            for (const SlideShape& shape : masters[m].layouts[l].shapes.shapes())
                lines << QStringLiteral("    %1").arg(describeShape(shape));
        }
    }
    for (int n = 1; n <= slideCount(); ++n) {
        const Slide& s = slide(n);
        lines << QStringLiteral("slide %1 (master %2, layout %3%4)")
                     .arg(n)
                     .arg(s.master)
                     .arg(s.layout)
                     .arg(s.masterShapesShown ? QString() : QStringLiteral(", master shapes hidden"));
        for (const SlideShape& shape : s.shapes()) {
            lines << QStringLiteral("    %1").arg(describeShape(shape));
            for (const SlideShape& member : shape.members)
                lines << QStringLiteral("      %1").arg(describeShape(member));
        }
    }
    return lines.join(QLatin1Char('\n'));
}
