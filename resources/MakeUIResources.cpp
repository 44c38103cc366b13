// Draws the pictures that the add-in's windows show and writes them as PNG
// files into the folder given: the message box's info and warning icons, the
// two loader pictures, the Harvey ball example, the stamp designs, the stamp
// picker's icons (arrows, delete, tick, recycle bin, add, edit), the agenda
// panel's and numbering styles' pictures, the translation window's swap
// arrow and the outline's folder and document symbols. Run at build time;
// the install step copies the folder into the program folder as
// "UIResources".
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QStringList>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QColor Primary(70, 180, 131);
// The dark lines of the list pictures, which must read on the panel's green
// buttons as well as on white.
const QColor Ink(90, 90, 90);

bool Write(const QString& folder, const QString& name, int size, const std::function<void(QPainter&, double)>& draw)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, size);
    }
    const QString path = folder + QLatin1Char('/') + name;
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A white "i" on a blue disc.
void InfoIcon(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 141, 222));
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(s * 0.5, s * 0.29), s * 0.075, s * 0.075);
    p.drawRoundedRect(QRectF(s * 0.435, s * 0.41, s * 0.13, s * 0.36), s * 0.05, s * 0.05);
}

// A dark "!" on an amber triangle with rounded corners.
void WarningIcon(QPainter& p, double s)
{
    QPainterPath triangle;
    triangle.moveTo(s * 0.5, s * 0.08);
    triangle.lineTo(s * 0.94, s * 0.88);
    triangle.lineTo(s * 0.06, s * 0.88);
    triangle.closeSubpath();
    QPen edge(QColor(245, 185, 33), s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(edge);
    p.setBrush(QColor(245, 185, 33));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(s * 0.45, s * 0.33, s * 0.1, s * 0.3), s * 0.04, s * 0.04);
    p.drawEllipse(QPointF(s * 0.5, s * 0.74), s * 0.055, s * 0.055);
}

// Twelve dots in a ring, fading round it like a spinner caught mid-turn.
void LoaderPicture(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    const QPointF centre(s / 2, s / 2);
    const double radius = s * 0.16;
    for (int i = 0; i < 12; ++i) {
        const double angle = i * M_PI / 6;
        QColor dot = Primary;
        dot.setAlphaF(0.15 + 0.85 * i / 11.0);
        p.setBrush(dot);
        p.drawEllipse(centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius), s * 0.022, s * 0.022);
    }
}

// A parcel with an arrow going into it.
void InstallerPicture(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Primary);
    p.drawRoundedRect(QRectF(s * 0.36, s * 0.5, s * 0.28, s * 0.16), s * 0.02, s * 0.02);
    p.setBrush(Primary.lighter(130));
    p.drawRect(QRectF(s * 0.36, s * 0.47, s * 0.28, s * 0.04));
    QPainterPath arrow;
    arrow.moveTo(s * 0.48, s * 0.3);
    arrow.lineTo(s * 0.52, s * 0.3);
    arrow.lineTo(s * 0.52, s * 0.39);
    arrow.lineTo(s * 0.56, s * 0.39);
    arrow.lineTo(s * 0.5, s * 0.46);
    arrow.lineTo(s * 0.44, s * 0.39);
    arrow.lineTo(s * 0.48, s * 0.39);
    arrow.closeSubpath();
    p.setBrush(QColor(60, 60, 60));
    p.drawPath(arrow);
}

// A Harvey ball a quarter full: a ring with its first quadrant filled from
// twelve o'clock clockwise.
void HarveyBallPicture(QPainter& p, double s)
{
    const QRectF disc(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    p.setPen(QPen(QColor(40, 40, 40), s * 0.03));
    p.setBrush(Qt::white);
    p.drawEllipse(disc);
    p.setPen(Qt::NoPen);
    p.setBrush(Primary);
    p.drawPie(disc, 90 * 16, -90 * 16);
}

// The checker's buttons: a chevron in a grey circle, a bin, a bin with a
// second lid behind it, a tick in a green circle.
void Chevron(QPainter& p, double s, bool right)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    QPen pen(QColor(70, 70, 70), s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const double tip = right ? 0.62 : 0.38;
    const double back = right ? 0.44 : 0.56;
    p.drawPolyline(QPolygonF({QPointF(s * back, s * 0.3), QPointF(s * tip, s * 0.5), QPointF(s * back, s * 0.7)}));
}

void Bin(QPainter& p, double s, double shift, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(s * (0.22 + shift), s * 0.18, s * 0.56, s * 0.08), s * 0.03, s * 0.03);
    p.drawRect(QRectF(s * (0.42 + shift), s * 0.12, s * 0.16, s * 0.07));
    p.drawRoundedRect(QRectF(s * (0.28 + shift), s * 0.3, s * 0.44, s * 0.58), s * 0.06, s * 0.06);
}

void DeletePicture(QPainter& p, double s)
{
    Bin(p, s, 0, QColor(214, 69, 65));
}

void DeleteAllPicture(QPainter& p, double s)
{
    Bin(p, s, 0.1, QColor(214, 69, 65).lighter(140));
    Bin(p, s, -0.06, QColor(214, 69, 65));
}

void TickPicture(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Primary);
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    QPen pen(Qt::white, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(QPolygonF({QPointF(s * 0.3, s * 0.52), QPointF(s * 0.45, s * 0.66), QPointF(s * 0.71, s * 0.36)}));
}

// A recycle bin: a lid with its handle over a tapered body with three ribs.
void RecycleBinPicture(QPainter& p, double s)
{
    const QColor ink(70, 70, 70);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(s * 0.4, s * 0.1, s * 0.2, s * 0.08), s * 0.02, s * 0.02);
    p.drawRoundedRect(QRectF(s * 0.18, s * 0.16, s * 0.64, s * 0.08), s * 0.03, s * 0.03);
    QPainterPath body;
    body.moveTo(s * 0.24, s * 0.28);
    body.lineTo(s * 0.76, s * 0.28);
    body.lineTo(s * 0.7, s * 0.9);
    body.lineTo(s * 0.3, s * 0.9);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QPen(QColor(235, 235, 235), s * 0.045, Qt::SolidLine, Qt::RoundCap));
    for (double x : {0.38, 0.5, 0.62})
        p.drawLine(QPointF(s * x, s * 0.38), QPointF(s * x, s * 0.8));
}

// A stamp design: a rounded label with a border, one look per design.
std::function<void(QPainter&, double)> StampDesign(int number)
{
    return [number](QPainter& p, double s) {
        static const QColor colours[] = {QColor(200, 60, 60), QColor(60, 120, 200), QColor(70, 180, 131),
                                         QColor(230, 150, 40), QColor(140, 80, 190), QColor(90, 90, 90)};
        const QColor colour = colours[(number - 1) % 6];
        const QRectF body(s * 0.06, s * 0.3, s * 0.88, s * 0.4);
        p.setPen(QPen(colour, s * 0.04));
        p.setBrush(number % 2 == 0 ? colour.lighter(170) : QColor(Qt::white));
        const double radius = s * 0.04 * number;
        p.drawRoundedRect(body, radius, radius);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (int i = 0; i < number; ++i)
            p.drawEllipse(QPointF(s * (0.2 + 0.12 * i), s * 0.5), s * 0.035, s * 0.035);
    };
}

// The picker's icons: a plus (apply), a cross (delete), a pencil (edit).
void StampAddIcon(QPainter& p, double s)
{
    p.setPen(QPen(Primary, s * 0.14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.5, s * 0.18), QPointF(s * 0.5, s * 0.82));
    p.drawLine(QPointF(s * 0.18, s * 0.5), QPointF(s * 0.82, s * 0.5));
}

void StampDeleteIcon(QPainter& p, double s)
{
    p.setPen(QPen(QColor(200, 60, 60), s * 0.14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
    p.drawLine(QPointF(s * 0.78, s * 0.22), QPointF(s * 0.22, s * 0.78));
}

void StampEditIcon(QPainter& p, double s)
{
    p.setPen(QPen(QColor(60, 60, 60), s * 0.14, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(s * 0.25, s * 0.75), QPointF(s * 0.75, s * 0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    QPainterPath tip;
    tip.moveTo(s * 0.14, s * 0.86);
    tip.lineTo(s * 0.2, s * 0.66);
    tip.lineTo(s * 0.34, s * 0.8);
    tip.closeSubpath();
    p.drawPath(tip);
}

// Two arrows, one over the other, pointing opposite ways: swap.
void SwapArrowPicture(QPainter& p, double s)
{
    QPen pen(QColor(70, 70, 70), s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(s * 0.15, s * 0.35), QPointF(s * 0.85, s * 0.35));
    p.drawPolyline(QPolygonF({QPointF(s * 0.68, s * 0.18), QPointF(s * 0.85, s * 0.35), QPointF(s * 0.68, s * 0.52)}));
    p.drawLine(QPointF(s * 0.85, s * 0.68), QPointF(s * 0.15, s * 0.68));
    p.drawPolyline(QPolygonF({QPointF(s * 0.32, s * 0.51), QPointF(s * 0.15, s * 0.68), QPointF(s * 0.32, s * 0.85)}));
}

// The agenda panel's pictures: three lines of a list, with a pencil, a plus
// or an indented plus; and the promote and demote arrows.
void ListLines(QPainter& p, double s, double indent)
{
    p.setPen(QPen(Ink, s * 0.07, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double y = s * (0.22 + 0.22 * i);
        const double x = i == 0 ? s * 0.12 : s * 0.12 + indent;
        p.drawLine(QPointF(x, y), QPointF(s * 0.62, y));
    }
}

void PlusAt(QPainter& p, double s, QPointF centre)
{
    p.setPen(QPen(Primary, s * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre - QPointF(s * 0.14, 0), centre + QPointF(s * 0.14, 0));
    p.drawLine(centre - QPointF(0, s * 0.14), centre + QPointF(0, s * 0.14));
}

void AgendaDesignPicture(QPainter& p, double s)
{
    ListLines(p, s, 0);
    p.setPen(QPen(Primary, s * 0.1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(s * 0.55, s * 0.88), QPointF(s * 0.88, s * 0.55));
}

void AgendaAddChapterPicture(QPainter& p, double s)
{
    ListLines(p, s, 0);
    PlusAt(p, s, QPointF(s * 0.76, s * 0.76));
}

void AgendaAddSubChapterPicture(QPainter& p, double s)
{
    ListLines(p, s, s * 0.16);
    PlusAt(p, s, QPointF(s * 0.76, s * 0.76));
}

// Drawn in ink, not in the green: the panel's buttons are that green.
void ArrowPicture(QPainter& p, double s, bool down)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    QPainterPath arrow;
    if (down) {
        arrow.moveTo(s * 0.2, s * 0.32);
        arrow.lineTo(s * 0.8, s * 0.32);
        arrow.lineTo(s * 0.5, s * 0.74);
    } else {
        arrow.moveTo(s * 0.32, s * 0.2);
        arrow.lineTo(s * 0.74, s * 0.5);
        arrow.lineTo(s * 0.32, s * 0.8);
    }
    arrow.closeSubpath();
    p.drawPath(arrow);
}

// A numbering style: its first three numbers, each before a line, as the
// style writes them ("I)", "II)", "III)"); "None" shows lines alone.
std::function<void(QPainter&, double)> NumberingPicture(QStringList numbers)
{
    return [numbers](QPainter& p, double s) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(s * 0.17));
        font.setBold(true);
        p.setFont(font);
        for (int i = 0; i < 3; ++i) {
            const double y = s * (0.2 + 0.3 * i);
            p.setPen(QColor(50, 50, 50));
            const double lineStart = numbers.isEmpty() ? s * 0.1 : s * 0.42;
            if (!numbers.isEmpty())
                p.drawText(QRectF(s * 0.04, y - s * 0.12, s * 0.36, s * 0.24), Qt::AlignRight | Qt::AlignVCenter,
                           numbers[i]);
            p.setPen(QPen(QColor(150, 150, 150), s * 0.05, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(lineStart, y), QPointF(s * 0.92, y));
        }
    };
}

// A page with a folded corner in the colour, labelled: the send chooser's
// file-type buttons (red at rest, green under the pointer).
std::function<void(QPainter&, double)> DocumentGlyph(const QString& label, const QColor& color)
{
    return [label, color](QPainter& p, double s) {
        const double left = s * 0.18, top = s * 0.06, right = s * 0.82, bottom = s * 0.94, fold = s * 0.2;
        QPainterPath page;
        page.moveTo(left, top);
        page.lineTo(right - fold, top);
        page.lineTo(right, top + fold);
        page.lineTo(right, bottom);
        page.lineTo(left, bottom);
        page.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(page);
        p.setBrush(color.lighter(150));
        QPainterPath corner;
        corner.moveTo(right - fold, top);
        corner.lineTo(right - fold, top + fold);
        corner.lineTo(right, top + fold);
        corner.closeSubpath();
        p.drawPath(corner);
        QFont font;
        font.setBold(true);
        font.setPixelSize(static_cast<int>(s * 0.24));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(left, top + fold, right - left, bottom - top - fold), Qt::AlignCenter, label);
    };
}

// A small sheet: a grid of cells with a green header row (the decision
// tree's spreadsheet button).
void SheetPicture(QPainter& p, double s)
{
    const QRectF sheet(s * 0.08, s * 0.16, s * 0.84, s * 0.68);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    p.setBrush(Primary);
    p.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), sheet.height() / 4));
    p.setPen(QPen(QColor(120, 120, 120), s * 0.03));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sheet);
    for (int i = 1; i < 4; ++i) {
        const double y = sheet.top() + sheet.height() * i / 4;
        p.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
        const double x = sheet.left() + sheet.width() * i / 4;
        p.drawLine(QPointF(x, sheet.top()), QPointF(x, sheet.bottom()));
    }
}

// A folder: a tab on the back, the front a little lower (the outline's
// folder rows); with a question mark for a folder that has no parent.
void FolderSymbol(QPainter& p, double s, bool question)
{
    const QColor blue(74, 144, 226);
    QPainterPath back;
    back.moveTo(s * 0.08, s * 0.82);
    back.lineTo(s * 0.08, s * 0.2);
    back.lineTo(s * 0.38, s * 0.2);
    back.lineTo(s * 0.46, s * 0.3);
    back.lineTo(s * 0.92, s * 0.3);
    back.lineTo(s * 0.92, s * 0.82);
    back.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(blue.darker(115));
    p.drawPath(back);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.36, s * 0.84, s * 0.46), s * 0.04, s * 0.04);
    if (question) {
        QFont font;
        font.setBold(true);
        font.setPixelSize(static_cast<int>(s * 0.38));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(s * 0.08, s * 0.36, s * 0.84, s * 0.46), Qt::AlignCenter, QStringLiteral("?"));
    }
}

// A page with a folded corner and lines of text (the outline's document
// rows).
void DocumentTextSymbol(QPainter& p, double s)
{
    const double left = s * 0.2, right = s * 0.8, top = s * 0.08, bottom = s * 0.92, fold = s * 0.18;
    QPainterPath page;
    page.moveTo(left, top);
    page.lineTo(right - fold, top);
    page.lineTo(right, top + fold);
    page.lineTo(right, bottom);
    page.lineTo(left, bottom);
    page.closeSubpath();
    p.setPen(QPen(QColor(110, 110, 110), s * 0.05));
    p.setBrush(Qt::white);
    p.drawPath(page);
    for (int i = 0; i < 4; ++i) {
        const double y = top + fold + s * 0.1 + i * s * 0.13;
        p.drawLine(QPointF(left + s * 0.1, y), QPointF(right - s * 0.1, y));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // The numbering pictures draw text, which needs the font database.
    QGuiApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // Drawn at twice the points they are shown at.
    const bool written = Write(folder, QStringLiteral("info_image.png"), 76, InfoIcon)
        && Write(folder, QStringLiteral("image.png"), 120, WarningIcon)
        && Write(folder, QStringLiteral("Loader_01.png"), 360, LoaderPicture)
        && Write(folder, QStringLiteral("Installer.png"), 360, InstallerPicture)
        && Write(folder, QStringLiteral("harveyBall.png"), 160, HarveyBallPicture)
        && Write(folder, QStringLiteral("LeftArrowBtn.png"), 50, [](QPainter& p, double s) { Chevron(p, s, false); })
        && Write(folder, QStringLiteral("RightArrowBtn.png"), 50, [](QPainter& p, double s) { Chevron(p, s, true); })
        && Write(folder, QStringLiteral("Delete_25.png"), 50, DeletePicture)
        && Write(folder, QStringLiteral("Delete all_25.png"), 50, DeleteAllPicture)
        && Write(folder, QStringLiteral("tickInCircle.png"), 50, TickPicture)
        && Write(folder, QStringLiteral("RecycleBin.png"), 40, RecycleBinPicture)
        && Write(folder, QStringLiteral("StampAdd.png"), 50, StampAddIcon)
        && Write(folder, QStringLiteral("StampDelete.png"), 50, StampDeleteIcon)
        && Write(folder, QStringLiteral("StampEdit.png"), 50, StampEditIcon);
    const bool agenda = written
        && Write(folder, QStringLiteral("Agenda Edit Design.png"), 60, AgendaDesignPicture)
        && Write(folder, QStringLiteral("Agenda Add chapter.png"), 60, AgendaAddChapterPicture)
        && Write(folder, QStringLiteral("Agenda Add sub-chapter.png"), 60, AgendaAddSubChapterPicture)
        && Write(folder, QStringLiteral("Arrow_Closed.png"), 60, [](QPainter& p, double s) { ArrowPicture(p, s, false); })
        && Write(folder, QStringLiteral("Arrow_Opened.png"), 60, [](QPainter& p, double s) { ArrowPicture(p, s, true); })
        && Write(folder, QStringLiteral("Numbering_None.png"), 120, NumberingPicture({}))
        && Write(folder, QStringLiteral("Numbering_NumbersDot.png"), 120, NumberingPicture({"1.", "2.", "3."}))
        && Write(folder, QStringLiteral("Numbering_NumbersParantheses.png"), 120, NumberingPicture({"1)", "2)", "3)"}))
        && Write(folder, QStringLiteral("Numbering_LLDot.png"), 120, NumberingPicture({"a.", "b.", "c."}))
        && Write(folder, QStringLiteral("Numbering_LLParantheses.png"), 120, NumberingPicture({"a)", "b)", "c)"}))
        && Write(folder, QStringLiteral("Numbering_LUDot.png"), 120, NumberingPicture({"A.", "B.", "C."}))
        && Write(folder, QStringLiteral("Numbering_RLDot.png"), 120, NumberingPicture({"i.", "ii.", "iii."}))
        && Write(folder, QStringLiteral("swap_arrow.png"), 40, SwapArrowPicture)
        && Write(folder, QStringLiteral("Numbering_RUDot.png"), 120, NumberingPicture({"I)", "II)", "III)"}));
    const bool sharing = agenda
        && Write(folder, QStringLiteral("Powerpoint Red40.png"), 80, DocumentGlyph(QStringLiteral("PPT"), QColor(200, 40, 40)))
        && Write(folder, QStringLiteral("Powerpoint Green40.png"), 80, DocumentGlyph(QStringLiteral("PPT"), QColor(30, 150, 60)))
        && Write(folder, QStringLiteral("Adobe Red40.png"), 80, DocumentGlyph(QStringLiteral("PDF"), QColor(200, 40, 40)))
        && Write(folder, QStringLiteral("Adobe Green40.png"), 80, DocumentGlyph(QStringLiteral("PDF"), QColor(30, 150, 60)));
    const bool outline = sharing && Write(folder, QStringLiteral("sheet_sample.png"), 50, SheetPicture)
        && Write(folder, QStringLiteral("folder.png"), 32, [](QPainter& p, double s) { FolderSymbol(p, s, false); })
        && Write(folder, QStringLiteral("folder.badge.questionmark.png"), 32,
                 [](QPainter& p, double s) { FolderSymbol(p, s, true); })
        && Write(folder, QStringLiteral("doc.text.png"), 32, DocumentTextSymbol);
    bool designs = outline;
    for (int number = 1; number <= 6 && designs; ++number)
        designs = Write(folder, QStringLiteral("Stamp_%1_png.png").arg(number), 100, StampDesign(number));
    return designs ? 0 : 1;
}
