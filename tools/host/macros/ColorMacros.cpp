// The macro code of the colour tools: Edit Colors over the whole deck, colour
// fixing of the selected shape, and the picker, lighten and darken on its
// fill. Colours in the deck are 0xRRGGBB; the add-in answers new colours in
// the program's order 0xBBGGRR.
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Negative colours mean none. Others print as six upper-case hex digits of the low 24 bits, so 255
// gives "0000FF".
QString Hex(int32_t rgb)
{
    return rgb < 0 ? QStringLiteral("none") : QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

int32_t SwapRedBlue(int32_t color)
{
    // Exchanges the low and high bytes, turning 0x112233 into 0x332211 and back again, so one
    // function converts both ways between 0xRRGGBB and 0xBBGGRR.
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// Every shape of a slide, group members included.
template <class Visit>
void EachShape(std::vector<SlideShape>& shapes, Visit visit)
{
    // Depth first, each group before its members, so shapes inside groups are reached too.
    for (SlideShape& shape : shapes) {
        visit(shape);
        EachShape(shape.members, visit);
    }
}

std::vector<SlideShape>& Shapes(Slide& slide)
{
    // The slide hands out its shapes read-only; the macro code edits them in
    // place through their ids.
    return const_cast<std::vector<SlideShape>&>(slide.shapes());
}

// The first selected shape of the current slide in visiting order, or nullptr when none is
// selected.
SlideShape* Selected(HostContext& context)
{
    SlideShape* found = nullptr;
    EachShape(Shapes(context.window.slide()), [&](SlideShape& shape) {
        if (shape.selected && found == nullptr)
            found = &shape;
    });
    return found;
}

// Role codes are 1 for fill, 2 for outline and 4 for text colour, the same bits EditColors tests
// in the returned roles mask. Lines get no fill record, while text runs are listed whatever their
// colour.
std::vector<EditColorsColorStruct> ColourRecords(Deck& deck)
{
    std::vector<EditColorsColorStruct> records;
    for (int n = 1; n <= deck.slideCount(); ++n) {
        EachShape(Shapes(deck.slide(n)), [&](SlideShape& shape) {
            if (shape.fill >= 0 && shape.kind != SlideShape::Kind::Line)
                records.push_back({shape.fill, n, 1});
            if (shape.outline >= 0)
                records.push_back({shape.outline, n, 2});
            for (const TextRun& run : shape.runs)
                records.push_back({run.color, n, 4});
        });
    }
    return records;
}

} // namespace

ZUVO_HOST_MACRO("btnEditColors", "EditColors")
{
    auto show = ZUVO_RESOLVE(context.addin, ShowEditColor);
    auto fetch = ZUVO_RESOLVE(context.addin, EditColorGetResult);
    if (show == nullptr || fetch == nullptr)
        return;
    Deck& deck = context.window.deck();
    const std::vector<EditColorsColorStruct> records = ColourRecords(deck);
    const SlideShape* selected = Selected(context);
    // Without a filled selected shape, the dialog is preset to 0xFF0000.
    const int32_t preset = selected != nullptr && selected->fill >= 0 ? selected->fill : 0xFF0000;
    const int32_t count = show(deck.currentNumber(), deck.slideCount(), preset, records.data(),
                               static_cast<int32_t>(records.size()), deck.themeColors.data());
    context.report(QStringLiteral("host: ShowEditColor(slide %1 of %2, %3 records) -> %4")
                       .arg(deck.currentNumber())
                       .arg(deck.slideCount())
                       .arg(records.size())
                       .arg(count));
    // count is how many old colours the add-in will hand back; 0 or less means nothing to replace.
    if (count <= 0)
        return;
    int32_t from = 0, to = 0, roles = 0, newColor = 0;
    // Sized to count so that the result call has room for every old colour.
    std::vector<int32_t> colors(static_cast<std::size_t>(count));
    const int32_t fetched = fetch(&from, &to, &roles, &newColor, colors.data());
    QStringList old;
    for (int32_t c : colors)
        old << Hex(c);
    context.report(QStringLiteral("host: EditColorGetResult -> %1: slides %2 to %3, roles %4, new colour %5 (0x%6 in the "
                                  "program's order), replacing %7")
                       .arg(fetched)
                       .arg(from)
                       .arg(to)
                       .arg(roles)
                       .arg(Hex(SwapRedBlue(newColor)))
                       .arg(Hex(newColor))
                       .arg(old.join(QLatin1Char(' '))));
    // A nonzero answer from the result call ends the macro without changes.
    if (fetched != 0)
        return;
    std::set<int32_t> replace;
    for (int32_t c : colors)
        replace.insert(c & 0xFFFFFF);
    const int32_t rgb = SwapRedBlue(newColor);
    int replaced = 0;
    const auto swap = [&](int32_t& colour) {
        // Unset (negative) colours are never replaced.
        if (colour >= 0 && replace.count(colour & 0xFFFFFF) != 0) {
            colour = rgb;
            ++replaced;
        }
    };
    // The slide range is clamped to the deck: a from of 0 starts at slide 1, and a to beyond the
    // deck stops at the last slide.
    for (int n = std::max(1, from); n <= std::min(to, deck.slideCount()); ++n) {
        EachShape(Shapes(deck.slide(n)), [&](SlideShape& shape) {
            // Roles 5, for example, replaces fills and text colours but leaves outlines.
            if ((roles & 1) != 0 && shape.kind != SlideShape::Kind::Line)
                swap(shape.fill);
            if ((roles & 2) != 0)
                swap(shape.outline);
            if ((roles & 4) != 0)
                for (TextRun& run : shape.runs)
                    swap(run.color);
        });
    }
    context.window.slideChanged();
    context.report(QStringLiteral("host: %1 colours replaced").arg(replaced));
}

ZUVO_HOST_MACRO("btnFixSlideColors", "FixSlideColors")
{
    auto fix = ZUVO_RESOLVE(context.addin, FixColorsOfShape);
    if (fix == nullptr)
        return;
    SlideShape* shape = Selected(context);
    // The fix needs a filled shape with text, since the picture below uses the fill and the first
    // run.
    if (shape == nullptr || !shape->hasText() || shape->fill < 0) {
        context.report(QStringLiteral("host: select a filled shape with text first"));
        return;
    }
    // A picture of the shape, as the program exports one: its fill, with the
    // text over it.
    QImage picture(std::max(1, int(shape->frame.width())), std::max(1, int(shape->frame.height())),
                   QImage::Format_RGB32);
    // The 0xRRGGBB fill matches QRgb's colour bits. The size is at least 1 by 1, so the image is
    // never empty.
    picture.fill(QColor::fromRgb(QRgb(shape->fill)));
    {
        QPainter painter(&picture);
        painter.setPen(QColor::fromRgb(QRgb(shape->runs.front().color)));
        painter.drawText(picture.rect(), Qt::AlignCenter, shape->runs.front().text);
    }
    // The folder and the PNG in it last until the macro returns, which is after the add-in's call.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shape.png"));
    picture.save(path, "PNG");
    // The fill comes first, then one entry per text run. Only the first entry's answer is used
    // below.
    std::vector<FixColorsModelStruct> colors{{shape->fill, 0, 0, 0}};
    for (const TextRun& run : shape->runs)
        colors.push_back({run.color, 0, 0, 0});
    const Deck& deck = context.window.deck();
    std::vector<ThemeColorPair> themes;
    for (std::size_t i = 0; i < deck.themeColors.size(); ++i)
        themes.push_back({deck.themeColors[i], int32_t(i + 1)});
    const std::u16string utf16 = Utf16(path);
    // The text sits in the middle: the box is the shape's inner half.
    const int32_t result = fix(colors.data(), int32_t(colors.size()), utf16.c_str(), 0.25f, 0.25f, 0.5f, 0.5f,
                               themes.data(), int32_t(themes.size()));
    QStringList answers;
    for (const FixColorsModelStruct& c : colors)
        answers << QStringLiteral("%1 -> theme %2%3")
                       .arg(Hex(c.oldColor))
                       .arg(c.newColorIndex)
                       .arg(c.outerCondition != 0 ? QStringLiteral(" (also around)") : QString());
    context.report(QStringLiteral("host: FixColorsOfShape -> %1: %2").arg(result).arg(answers.join(QStringLiteral(", "))));
    // The dominant colour's contrasting theme colour becomes the text's.
    if (result == 0 && colors.front().newColorIndex > 0) {
        // An index of 2 picks themeColors[1], and every run of the shape gets that colour.
        const int32_t theme = deck.themeColors[std::size_t(colors.front().newColorIndex - 1)];
        for (TextRun& run : shape->runs)
            run.color = theme;
        context.window.slideChanged();
        context.report(QStringLiteral("host: text of shape %1 now %2").arg(shape->id).arg(Hex(theme)));
    }
}

// select-shape SLIDE ID: makes the slide current and selects that shape.
ZUVO_SCRIPT_ACTION("select-shape")
{
    const QStringList parts = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Exactly two words are needed: the slide number and the shape id.
    if (parts.size() != 2)
        return false;
    Deck& deck = context.window.deck();
    const int number = parts[0].toInt();
    if (number < 1 || number > deck.slideCount())
        return false;
    deck.setCurrent(number);
    const int32_t id = parts[1].toInt();
    bool found = false;
    EachShape(Shapes(deck.slide(number)), [&](SlideShape& shape) {
        // Every other shape on that slide, group members included, is deselected even when the id
        // matches nothing. The result says whether a shape was found.
        shape.selected = shape.id == id;
        found = found || shape.selected;
    });
    context.window.slideChanged();
    return found;
}

// colors: every colour of the deck, slide by slide.
ZUVO_SCRIPT_ACTION("colors")
{
    Deck& deck = context.window.deck();
    QStringList lines;
    for (int n = 1; n <= deck.slideCount(); ++n) {
        EachShape(Shapes(deck.slide(n)), [&](SlideShape& shape) {
            QStringList text;
            for (const TextRun& run : shape.runs)
                text << Hex(run.color);
            lines << QStringLiteral("  slide %1 shape %2: fill %3, outline %4%5%6")
                         .arg(n)
                         .arg(shape.id)
                         .arg(shape.kind == SlideShape::Kind::Line ? QStringLiteral("-") : Hex(shape.fill))
                         .arg(Hex(shape.outline))
                         .arg(text.isEmpty() ? QString() : QStringLiteral(", text "))
                         .arg(text.join(QLatin1Char(' ')));
        });
    }
    context.report(QStringLiteral("host: the deck's colours:\n%1").arg(lines.join(QLatin1Char('\n'))));
    return true;
}

// pick-colour: the picker's colour becomes the selected shape's fill.
ZUVO_SCRIPT_ACTION("pick-colour")
{
    auto pick = ZUVO_RESOLVE(context.addin, ShowColorPicker);
    SlideShape* shape = Selected(context);
    if (pick == nullptr || shape == nullptr)
        return false;
    // A negative answer means no colour was picked: the fill stays and the action still succeeds.
    const int32_t color = pick();
    context.report(QStringLiteral("host: ShowColorPicker() -> %1").arg(color < 0 ? QStringLiteral("-1") : QStringLiteral("0x") + Hex(color)));
    if (color >= 0) {
        shape->fill = SwapRedBlue(color);
        context.window.slideChanged();
    }
    return true;
}

namespace {

bool Shade(HostContext& context, const QString& argument, bool lighten)
{
    auto lighter = ZUVO_RESOLVE(context.addin, LightenBGRColor);
    auto darker = ZUVO_RESOLVE(context.addin, DarkenBGRColor);
    SlideShape* shape = Selected(context);
    bool ok = false;
    const float amount = argument.toFloat(&ok);
    // Fails when either export is missing, nothing filled is selected, or the amount is not a
    // number.
    if (lighter == nullptr || darker == nullptr || shape == nullptr || shape->fill < 0 || !ok)
        return false;
    // A fill of 0x336699 splits into 51, 102 and 153.
    const int32_t r = (shape->fill >> 16) & 0xFF, g = (shape->fill >> 8) & 0xFF, b = shape->fill & 0xFF;
    const int32_t answer = lighten ? lighter(r, g, b, amount) : darker(r, g, b, amount);
    context.report(QStringLiteral("host: %1(%2, %3, %4, %5) -> 0x%6")
                       .arg(lighten ? QStringLiteral("LightenBGRColor") : QStringLiteral("DarkenBGRColor"))
                       .arg(r)
                       .arg(g)
                       .arg(b)
                       .arg(amount)
                       .arg(Hex(answer)));
    // The answer comes back as 0xBBGGRR and is swapped into the deck's order.
    shape->fill = SwapRedBlue(answer);
    context.window.slideChanged();
    return true;
}

// Finds the visible widget of an add-in window with that accessible name.
QWidget* Named(const QString& name)
{
    // Top-level windows are searched in order, and the first visible match wins.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->accessibleName() == name)
                return widget;
        }
    }
    return nullptr;
}

} // namespace

// lighten AMOUNT / darken AMOUNT: on the selected shape's fill.
ZUVO_SCRIPT_ACTION("lighten")
{
    return Shade(context, argument, true);
}

ZUVO_SCRIPT_ACTION("darken")
{
    return Shade(context, argument, false);
}

// right-click NAME: the context menu of what shows that name.
ZUVO_SCRIPT_ACTION("right-click")
{
    QWidget* target = Named(argument);
    if (target == nullptr)
        return false;
    const QPoint at = target->rect().center();
    // Sent synchronously at the widget's centre as a mouse-triggered context menu event.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
    return true;
}

// menu ENTRY: picks the entry of the open context menu.
ZUVO_SCRIPT_ACTION("menu")
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(top);
        if (menu == nullptr || !menu->isVisible())
            continue;
        for (QAction* action : menu->actions()) {
            // The text must match exactly, including any & shortcut marker.
            if (action->text() == argument) {
                // The menu is closed before the action runs.
                menu->close();
                action->trigger();
                return true;
            }
        }
    }
    return false;
}
