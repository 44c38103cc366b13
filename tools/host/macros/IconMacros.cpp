// The macro code's icon commands: Insert Icons opens the add-in's window
// (searching the selected text shape's text, when one is selected) and
// places each icon it hands over, keeping its file, tag and index; Change
// Icons sends the selected icons back and swaps each for the alternative
// that comes back.
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <zuvo/addin.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <string>
#include <vector>

namespace {

// The icon an SVG file of the icon service draws ("data-icon"), or its size.
QString IconOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened is reported as "(no file)" instead of failing.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no file)");
    const QByteArray svg = file.readAll();
    // The whole file is read as UTF-8 and the first data-icon value is taken. A file without one
    // is described by its byte count.
    const auto match = QRegularExpression(QStringLiteral("data-icon=\"([^\"]+)\"")).match(QString::fromUtf8(svg));
    return match.hasMatch() ? match.captured(1) : QStringLiteral("(%1 bytes)").arg(svg.size());
}

// Where a file lies, told without its unique name.
QString Folder(const QString& path)
{
    // Only the folder's own name is given. The suffix is compared case-sensitively, so "SVG" reads
    // as "a file in".
    const QFileInfo info(path);
    return QStringLiteral("%1 \"%2\"").arg(info.suffix() == QLatin1String("svg") ? QStringLiteral("an SVG in") : QStringLiteral("a file in"),
                                            info.dir().dirName());
}

// The shapes are edited in place, so callers can change selection without looking each one up by
// id.
std::vector<SlideShape>& Shapes(Slide& slide)
{
    // The macro code edits shapes in place through their ids.
    return const_cast<std::vector<SlideShape>&>(slide.shapes());
}

// The icon shapes of the current slide sent by the last Change Icons, by entry.
std::vector<int32_t> sentIcons;
// This is the current slide's number when Change Icons ran. Together with sentIcons, it maps a
// callback's entry to a shape: entry 2 means sentIcons[1] on this slide.
int sentSlide = 0;

void IconInserted(const ZuvoChar* path, int32_t pathLength, const ZuvoChar* tag, int32_t tagLength, int32_t index)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    // The strings arrive with explicit lengths in UTF-16 units rather than a terminating zero.
    const QString file = QString::fromUtf16(path, pathLength);
    const QString tagText = QString::fromUtf16(tag, tagLength);
    context->report(QStringLiteral("host: insert handler: %1 (%2), tag \"%3\" (%4 units), index %5")
                        .arg(IconOf(file), Folder(file), tagText)
                        .arg(tagLength)
                        .arg(index));
    Slide& slide = context->window.slide();
    int icons = 0;
    // The loop counts the existing icons and clears every selection, so the new icon ends up the
    // only selected shape.
    for (SlideShape& shape : Shapes(slide)) {
        icons += shape.isIcon() ? 1 : 0;
        shape.selected = false;
    }
    SlideShape icon;
    icon.kind = SlideShape::Kind::Picture;
    icon.name = QStringLiteral("Icon");
    // Icons line up left to right. With two icons already present, the new one goes at x 160, y
    // 470, size 48 by 48.
    icon.frame = QRectF(40 + 60 * icons, 470, 48, 48);
    icon.fill = -1;
    icon.iconPath = file;
    icon.iconTag = tagText;
    icon.iconIndex = index;
    icon.selected = true;
    // addShape hands back the new shape's id, which the report uses.
    const int32_t id = slide.addShape(icon);
    context->window.slideChanged();
    context->report(QStringLiteral("host: icon shape %1 placed on slide %2, showing %3").arg(id).arg(context->window.deck().currentNumber()).arg(IconOf(file)));
}

void IconChanged(const ZuvoChar* path, int32_t pathLength, const ZuvoChar* tag, int32_t tagLength, int32_t newIndex,
                 int32_t entry)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    const QString file = QString::fromUtf16(path, pathLength);
    context->report(QStringLiteral("host: change callback: entry %1, %2 (%3), tag of %4 units, new index %5")
                        .arg(entry)
                        .arg(IconOf(file), Folder(file))
                        .arg(tagLength)
                        .arg(newIndex));
    Q_UNUSED(tag);
    Deck& deck = context->window.deck();
    // Entries count from 1. An entry outside the sent list, or a slide that no longer exists, is
    // ignored. The tag is not applied; only the file and index change.
    if (entry < 1 || entry > static_cast<int32_t>(sentIcons.size()) || sentSlide < 1 || sentSlide > deck.slideCount())
        return;
    SlideShape* shape = deck.slide(sentSlide).shape(sentIcons[static_cast<std::size_t>(entry - 1)]);
    if (shape == nullptr)
        return;
    shape->iconPath = file;
    shape->iconIndex = newIndex;
    context->window.slideChanged();
    context->report(QStringLiteral("host: icon shape %1 now shows %2 (index %3)").arg(shape->id).arg(IconOf(file)).arg(newIndex));
}

} // namespace

ZUVO_HOST_MACRO("btnInsertIcons", "InsertIcons")
{
    // The selected text shape's text, as the macro code reads it.
    QString text;
    bool textSelected = false;
    for (const SlideShape& shape : context.window.slide().shapes()) {
        // Only the first selected text shape counts, and its runs are joined with no separator.
        if (shape.selected && shape.hasText() && !textSelected) {
            textSelected = true;
            for (const TextRun& run : shape.runs)
                text += run.text;
        }
    }
    if (textSelected) {
        auto show = ZUVO_RESOLVE(context.addin, ShowInsertIcons_withText);
        if (show == nullptr)
            return context.report(QStringLiteral("host: missing export ShowInsertIcons_withText"));
        const std::u16string units = Utf16(text);
        context.report(QStringLiteral("host: ShowInsertIcons_withText(\"%1\") ...").arg(text));
        // units is local, so its text is valid only while show runs.
        const int32_t result = show(IconInserted, reinterpret_cast<const ZuvoChar*>(units.c_str()));
        context.report(QStringLiteral("host: ShowInsertIcons_withText(\"%1\") -> %2").arg(text).arg(result));
        return;
    }
    auto show = ZUVO_RESOLVE(context.addin, ShowInsertIcons);
    if (show == nullptr)
        return context.report(QStringLiteral("host: missing export ShowInsertIcons"));
    // show is called while the report is being built, and its result is reported.
    context.report(QStringLiteral("host: ShowInsertIcons() -> %1").arg(show(IconInserted)));
}

ZUVO_HOST_MACRO("btnChangeIcons", "ChangeIcons")
{
    auto send = ZUVO_RESOLVE(context.addin, sendIconsInformationzas);
    if (send == nullptr)
        return context.report(QStringLiteral("host: missing export sendIconsInformationzas"));
    // The list is rebuilt on each call, so entries in later callbacks refer to this call's icons.
    sentIcons.clear();
    sentSlide = context.window.deck().currentNumber();
    std::vector<std::u16string> tags;
    std::vector<int32_t> indexes;
    for (const SlideShape& shape : context.window.slide().shapes()) {
        // Selected icons are numbered in the slide's shape order, which fixes each one's entry
        // number.
        if (shape.selected && shape.isIcon()) {
            sentIcons.push_back(shape.id);
            tags.push_back(Utf16(shape.iconTag));
            indexes.push_back(shape.iconIndex);
        }
    }
    std::vector<const ZuvoChar*> names;
    for (const auto& tag : tags)
        names.push_back(reinterpret_cast<const ZuvoChar*>(tag.c_str()));
    // The record points into names, tags and indexes, which live only until this macro returns.
    const vbaChangeIconModel record{static_cast<int32_t>(names.size()), names.data(), indexes.data(), IconChanged};
    context.report(QStringLiteral("host: sendIconsInformationzas(%1 icons) -> %2").arg(names.size()).arg(send(&record)));
}

// select-icons: selects every icon of the current slide (and nothing else).
ZUVO_SCRIPT_ACTION("select-icons")
{
    int count = 0;
    for (SlideShape& shape : Shapes(context.window.slide())) {
        // Every shape's selection is overwritten. The action fails when the slide has no icons.
        shape.selected = shape.isIcon();
        count += shape.selected ? 1 : 0;
    }
    context.window.slideChanged();
    context.report(QStringLiteral("host: %1 icons selected").arg(count));
    return count > 0;
}

// icons: every icon of the deck, with what it shows and its index.
ZUVO_SCRIPT_ACTION("icons")
{
    Deck& deck = context.window.deck();
    QStringList lines;
    for (int n = 1; n <= deck.slideCount(); ++n) {
        for (const SlideShape& shape : deck.slide(n).shapes()) {
            if (shape.isIcon())
                lines << QStringLiteral("  slide %1 icon shape %2: %3, index %4 of \"%5\"%6")
                             .arg(n)
                             .arg(shape.id)
                             .arg(IconOf(shape.iconPath))
                             .arg(shape.iconIndex)
                             .arg(shape.iconTag, shape.selected ? QStringLiteral(", selected") : QString());
        }
    }
    // An empty deck reports " none"; otherwise each icon gets its own line.
    context.report(QStringLiteral("host: the deck's icons:%1").arg(lines.isEmpty() ? QStringLiteral(" none") : QLatin1Char('\n') + lines.join(QLatin1Char('\n'))));
    return true;
}

// remove-icons: deletes every icon of the deck, as the user would.
ZUVO_SCRIPT_ACTION("remove-icons")
{
    Deck& deck = context.window.deck();
    int removed = 0;
    for (int n = 1; n <= deck.slideCount(); ++n) {
        // The ids are gathered first, because remove changes the shape list that is being
        // iterated.
        std::vector<int32_t> ids;
        for (const SlideShape& shape : deck.slide(n).shapes()) {
            if (shape.isIcon())
                ids.push_back(shape.id);
        }
        for (int32_t id : ids)
            removed += deck.slide(n).remove(id) ? 1 : 0;
    }
    context.window.slideChanged();
    context.report(QStringLiteral("host: %1 icons removed").arg(removed));
    return true;
}
