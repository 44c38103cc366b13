// The macro code's font and text-margin commands: Edit Fonts sends every
// font use of the deck with the master and layout of every slide, fetches
// the user's choice and replaces the families; Edit Margins opens on the
// selected text shape and applies each change it reports.
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <zuvo/addin.h>

#include <QSet>
#include <QStringList>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Six significant digits in 'g' form: 12.5 prints as "12.5" and 1234567 prints as "1.23457e+06".
QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

// Every font use of the deck as the macro code collects it: one per text
// run, and one more for a run's complex-script family.
struct DeckFonts {
    // This holds the UTF-16 text that each entry of uses points into. The two vectors are parallel
    // by index.
    std::vector<std::u16string> names;
    std::vector<EditFontsFontVBAStruct> uses;
    // There is one tuple per slide: its number, master, layout, and whether it shows its master's
    // shapes (-1 or 0).
    std::vector<SlideMasterLayoutVBATuple> slides;

    // Flags go out as VBA booleans, -1 for true and 0 for false. fontNameCount is the family's
    // length in UTF-16 units.
    void add(const QString& family, int32_t slide, int32_t master, int32_t layout, bool onMaster, bool chart,
             bool complex)
    {
        // The name pointer is not set here, because later push_backs can move the strings. The
        // constructor sets every pointer once all uses are added.
        names.push_back(Utf16(family));
        EditFontsFontVBAStruct use{};
        use.fontNameCount = static_cast<int32_t>(family.size());
        use.slideIndex = slide;
        use.masterIndex = master;
        use.layoutIndex = layout;
        use.isMasterOrLayout = onMaster ? -1 : 0;
        use.isChart = chart ? -1 : 0;
        use.isComplexFont = complex ? -1 : 0;
        uses.push_back(use);
    }

    // Group members are walked recursively and keep the group's slide, master and layout. Each
    // member's chart flag comes from its own kind.
    void addShape(const SlideShape& shape, int32_t slide, int32_t master, int32_t layout, bool onMaster)
    {
        const bool chart = shape.kind == SlideShape::Kind::Chart;
        for (const TextRun& run : shape.runs) {
            add(run.family, slide, master, layout, onMaster, chart, false);
            if (!run.complexFamily.isEmpty())
                add(run.complexFamily, slide, master, layout, onMaster, chart, true);
        }
        for (const SlideShape& member : shape.members)
            addShape(member, slide, master, layout, onMaster);
    }

    // Slide uses carry master 0 and layout 0. Master and layout uses carry slide 0 and the flag
    // onMaster.
    explicit DeckFonts(const Deck& deck)
    {
        for (int n = 1; n <= deck.slideCount(); ++n) {
            const Slide& slide = deck.slide(n);
            for (const SlideShape& shape : slide.shapes())
                addShape(shape, n, 0, 0, false);
            slides.push_back({n, slide.master, slide.layout, static_cast<VbaBool>(slide.masterShapesShown ? -1 : 0)});
        }
        // A master's own shapes stand at layout -1: they show only on slides
        // that show the master's shapes.
        for (std::size_t m = 0; m < deck.masters.size(); ++m) {
            for (const SlideShape& shape : deck.masters[m].shapes.shapes())
                addShape(shape, 0, int32_t(m), -1, true);
            for (std::size_t l = 0; l < deck.masters[m].layouts.size(); ++l) {
                for (const SlideShape& shape : deck.masters[m].layouts[l].shapes.shapes())
                    addShape(shape, 0, int32_t(m), int32_t(l), true);
            }
        }
        // This runs only after the last push_back, so no later growth of names can move a string
        // out from under its pointer. A DeckFonts must outlive any call that reads uses.
        for (std::size_t i = 0; i < uses.size(); ++i)
            uses[i].fontNamePtr = reinterpret_cast<const ZuvoChar*>(names[i].c_str());
    }
};

// What the user chose, as fetched.
struct Replacement {
    // from and to form an inclusive slide range. options is a bit set: 1 also covers masters and
    // layouts, 2 covers charts, and 4 switches to complex-script families.
    int32_t from = 0;
    int32_t to = 0;
    int32_t options = 0;
    QString newFont;
    // These are the families to replace, matched exactly against a run's family.
    QStringList fonts;
};

int ReplaceInShape(SlideShape& shape, const Replacement& r)
{
    // Without bit 2, a chart is skipped whole, group members included, and counts 0.
    if (shape.kind == SlideShape::Kind::Chart && !(r.options & 2))
        return 0;
    int replaced = 0;
    for (TextRun& run : shape.runs) {
        // Bit 4 picks the complex-script family instead of the main one. A run never has both
        // replaced in one pass.
        QString& family = (r.options & 4) ? run.complexFamily : run.family;
        // Empty families never match, so runs without a complex-script family are left alone.
        if (!family.isEmpty() && r.fonts.contains(family)) {
            family = r.newFont;
            ++replaced;
        }
    }
    for (SlideShape& member : shape.members)
        replaced += ReplaceInShape(member, r);
    return replaced;
}

int ReplaceInSlide(Slide& slide, const Replacement& r)
{
    int replaced = 0;
    // The ids are collected from the const list first, and each shape is then edited through the
    // mutable lookup slide.shape(id).
    std::vector<int32_t> ids;
    for (const SlideShape& shape : slide.shapes())
        ids.push_back(shape.id);
    for (int32_t id : ids)
        replaced += ReplaceInShape(*slide.shape(id), r);
    return replaced;
}

// The slides of the range, then the masters and layouts they use.
int Replace(Deck& deck, const Replacement& r)
{
    int replaced = 0;
    // Sets remove duplicates, so a master or layout used by several slides in the range is changed
    // only once.
    std::set<std::pair<int, int>> layouts;
    std::set<int> mastersShown;
    // The range is clamped to 1..slideCount: from 0 to 99 on a 5-slide deck covers slides 1 to 5,
    // and from greater than to covers none.
    for (int n = std::max(1, r.from); n <= std::min(deck.slideCount(), r.to); ++n) {
        Slide& slide = deck.slide(n);
        replaced += ReplaceInSlide(slide, r);
        layouts.insert({slide.master, slide.layout});
        // A master's own shapes count only if some slide in the range shows them. This matches the
        // layout -1 rule used when collecting.
        if (slide.masterShapesShown)
            mastersShown.insert(slide.master);
    }
    // Out-of-range master or layout indexes are skipped rather than read.
    if (r.options & 1) {
        for (int m : mastersShown) {
            if (m >= 0 && m < int(deck.masters.size()))
                replaced += ReplaceInSlide(deck.masters[std::size_t(m)].shapes, r);
        }
        for (const auto& [m, l] : layouts) {
            if (m >= 0 && m < int(deck.masters.size()) && l >= 0 && l < int(deck.masters[std::size_t(m)].layouts.size()))
                replaced += ReplaceInSlide(deck.masters[std::size_t(m)].layouts[std::size_t(l)].shapes, r);
        }
    }
    return replaced;
}

// The name ends at the first zero unit, or at the buffer's end if there is none. A full 256-unit
// buffer therefore yields 256 characters.
QString FromBuffer(const std::vector<char16_t>& buffer)
{
    std::size_t length = 0;
    while (length < buffer.size() && buffer[length] != 0)
        ++length;
    return QString::fromUtf16(buffer.data(), qsizetype(length));
}

} // namespace

ZUVO_HOST_MACRO("btnEditFonts", "EditFonts")
{
    // Both exports are resolved up front, so a missing one means the window never opens.
    auto show = ZUVO_RESOLVE(context.addin, ShowEditFonts);
    auto fetch = ZUVO_RESOLVE(context.addin, EditFontsGetResult);
    if (show == nullptr || fetch == nullptr) {
        context.report(QStringLiteral("host: missing export ShowEditFonts or EditFontsGetResult"));
        return;
    }
    Deck& deck = context.window.deck();
    // fonts must stay alive through show, because its uses point into its own names.
    const DeckFonts fonts(deck);
    const int32_t count = show(deck.currentNumber(), deck.slideCount(), fonts.uses.data(),
                               static_cast<int32_t>(fonts.uses.size()), fonts.slides.data(),
                               static_cast<int32_t>(fonts.slides.size()));
    context.report(QStringLiteral("host: ShowEditFonts(current slide %1, %2 slides, %3 font uses, %4 slide layouts) -> %5")
                       .arg(deck.currentNumber())
                       .arg(deck.slideCount())
                       .arg(fonts.uses.size())
                       .arg(fonts.slides.size())
                       .arg(count));
    // Only a positive count, the number of names to fetch, leads on to fetching and replacing.
    if (count <= 0)
        return;
    // The macro code zero-fills its buffers, so each name ends at its first 0.
    constexpr std::size_t Units = 256;
    std::vector<char16_t> newFont(Units, 0);
    // Each buffer holds 256 units and is zero-filled. pointers passes their addresses, in order,
    // as the array fetch fills.
    std::vector<std::vector<char16_t>> buffers(static_cast<std::size_t>(count), std::vector<char16_t>(Units, 0));
    std::vector<ZuvoChar*> pointers;
    for (auto& buffer : buffers)
        pointers.push_back(buffer.data());
    Replacement r;
    const int32_t fetched = fetch(&r.from, &r.to, &r.options, newFont.data(), pointers.data(), count);
    // Only a result of 0 counts as success. Anything else is reported and the deck is left
    // unchanged.
    if (fetched != 0) {
        context.report(QStringLiteral("host: EditFontsGetResult(%1) -> %2").arg(count).arg(fetched));
        return;
    }
    r.newFont = FromBuffer(newFont);
    for (const auto& buffer : buffers)
        r.fonts << QStringLiteral("\"%1\"").arg(FromBuffer(buffer));
    context.report(QStringLiteral("host: EditFontsGetResult(%1) -> 0: slides %2 to %3, options %4, new font \"%5\", replacing %6")
                       .arg(count)
                       .arg(r.from)
                       .arg(r.to)
                       .arg(r.options)
                       .arg(r.newFont, r.fonts.join(QStringLiteral(", "))));
    for (QString& name : r.fonts)
        name = name.mid(1, name.size() - 2);
    const int replaced = Replace(deck, r);
    // The window is told of the change once, after every replacement is done.
    context.window.slideChanged();
    context.report(QStringLiteral("host: %1 font uses replaced by \"%2\"").arg(replaced).arg(r.newFont));
}

namespace {

// The shape the open Edit Margins window changes: the macro code's handler
// is a plain function, so the last window opened decides.
struct MarginsTarget {
    // This is the slide number and shape id taken when Edit Margins opens. The callback re-finds
    // the shape from them, and each new open overwrites them.
    int slide = 0;
    int32_t shape = 0;
};
MarginsTarget marginsTarget;

QString MarginsOf(const SlideShape& shape)
{
    return QStringLiteral("margins %1/%2/%3/%4 pt, line spacing %5, char spacing %6")
        .arg(Number(shape.marginLeft), Number(shape.marginRight), Number(shape.marginTop), Number(shape.marginBottom),
             Number(shape.lineSpacing), Number(shape.charSpacing));
}

void MarginsChanged(double left, double right, double top, double bottom, double line, double chr)
{
    HostContext* context = HostMacros::CurrentContext();
    // Callbacks that arrive with no current host context are ignored.
    if (context == nullptr)
        return;
    context->report(QStringLiteral("host: margins callback (%1, %2, %3, %4, %5, %6)")
                        .arg(Number(left), Number(right), Number(top), Number(bottom), Number(line), Number(chr)));
    Deck& deck = context->window.deck();
    // The shape is re-resolved on every call, so if its slide or the shape itself is gone, the
    // callback changes nothing.
    if (marginsTarget.slide < 1 || marginsTarget.slide > deck.slideCount())
        return;
    SlideShape* shape = deck.slide(marginsTarget.slide).shape(marginsTarget.shape);
    if (shape == nullptr)
        return;
    // Margins come back in inches; the program keeps points.
    constexpr double PointsPerInch = 72;
    // A negative value leaves that setting unchanged. Margins are converted, so 0.1 inch becomes
    // 7.2 pt, while line and character spacing are stored as they come.
    if (left >= 0)
        shape->marginLeft = float(left * PointsPerInch);
    if (right >= 0)
        shape->marginRight = float(right * PointsPerInch);
    if (top >= 0)
        shape->marginTop = float(top * PointsPerInch);
    if (bottom >= 0)
        shape->marginBottom = float(bottom * PointsPerInch);
    if (line >= 0)
        shape->lineSpacing = float(line);
    if (chr >= 0)
        shape->charSpacing = float(chr);
    context->window.slideChanged();
    context->report(QStringLiteral("host: shape %1 on slide %2: %3").arg(shape->id).arg(marginsTarget.slide).arg(MarginsOf(*shape)));
}

} // namespace

ZUVO_HOST_MACRO("btnEditMargins", "EditMargins")
{
    auto open = ZUVO_RESOLVE(context.addin, EditMargins);
    if (open == nullptr) {
        context.report(QStringLiteral("host: missing export EditMargins"));
        return;
    }
    Deck& deck = context.window.deck();
    const SlideShape* selected = nullptr;
    // If several shapes with text are selected on the current slide, the last one wins.
    for (const SlideShape& shape : deck.currentSlide().shapes()) {
        if (shape.selected && shape.hasText())
            selected = &shape;
    }
    if (selected == nullptr) {
        context.report(QStringLiteral("host: Edit Margins needs a selected shape with text"));
        return;
    }
    marginsTarget = {deck.currentNumber(), selected->id};
    open(selected->marginLeft, selected->marginRight, selected->marginTop, selected->marginBottom,
         selected->lineSpacing, selected->charSpacing, MarginsChanged);
    // The values are read again from the shape, so the report shows any changes a callback applied
    // before open returned.
    context.report(QStringLiteral("host: EditMargins(%1, %2, %3, %4, %5, %6) returned")
                       .arg(Number(selected->marginLeft), Number(selected->marginRight), Number(selected->marginTop),
                            Number(selected->marginBottom), Number(selected->lineSpacing), Number(selected->charSpacing)));
}

// "goto 2": slide 2 becomes the current slide.
ZUVO_SCRIPT_ACTION("goto")
{
    bool ok = false;
    // A non-number or a slide outside 1..slideCount fails the action and leaves the current slide
    // as it was.
    const int number = argument.trimmed().toInt(&ok);
    Deck& deck = context.window.deck();
    if (!ok || number < 1 || number > deck.slideCount())
        return false;
    deck.setCurrent(number);
    context.window.slideChanged();
    context.report(QStringLiteral("host: slide %1 is the current slide").arg(number));
    return true;
}

// "fonts": the fonts and text frames of every slide, master and layout.
ZUVO_SCRIPT_ACTION("fonts")
{
    const Deck& deck = context.window.deck();
    QStringList lines;
    // Only shapes with text are listed. Each run shows its family, followed by its complex-script
    // family when one is set.
    auto shapes = [&](const QString& where, const Slide& slide) {
        for (const SlideShape& shape : slide.shapes()) {
            if (!shape.hasText())
                continue;
            QStringList runs;
            for (const TextRun& run : shape.runs) {
                runs << (run.complexFamily.isEmpty() ? run.family
                                                     : QStringLiteral("%1 (complex script %2)").arg(run.family, run.complexFamily));
            }
            lines << QStringLiteral("  %1 shape %2: %3; %4").arg(where).arg(shape.id).arg(runs.join(QStringLiteral(", ")), MarginsOf(shape));
        }
    };
    // Masters and layouts are numbered from 0, and slides from 1.
    for (std::size_t m = 0; m < deck.masters.size(); ++m) {
        shapes(QStringLiteral("master %1").arg(m), deck.masters[m].shapes);
        for (std::size_t l = 0; l < deck.masters[m].layouts.size(); ++l)
            shapes(QStringLiteral("master %1 layout %2").arg(m).arg(l), deck.masters[m].layouts[l].shapes);
    }
    for (int n = 1; n <= deck.slideCount(); ++n)
        shapes(QStringLiteral("slide %1").arg(n), deck.slide(n));
    context.report(QStringLiteral("host: the deck's fonts:\n%1").arg(lines.join(QLatin1Char('\n'))));
    return true;
}
