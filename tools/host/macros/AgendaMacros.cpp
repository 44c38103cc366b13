// The macro code of the agenda: "Insert Agenda" opens the add-in's agenda
// panel over the deck's colours; the panel's chapter buttons run the macros
// bound here (add a chapter or a sub-chapter, promote, demote, remove the
// agenda), and the settings window's callback redraws the agenda slide from
// the preferences file, as the macro code builds it.
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariant>

#include <map>

namespace {

// The preferences file that the add-in's settings window writes. Each call reads it again, so
// nothing is kept between calls.
QString PrefsPath()
{
    return QDir::homePath()
        + QStringLiteral("/Library/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo/savedPreferences.json");
}

QByteArray PrefsText()
{
    QFile file(PrefsPath());
    // A missing or unreadable file gives empty bytes, and the callers treat that as having no
    // preferences.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject Prefs()
{
    // Empty or malformed text parses to a null document whose object is empty, so every lookup
    // below falls back to 0, false, "" or an empty array.
    return QJsonDocument::fromJson(PrefsText()).object();
}

// --- Drawing the agenda slide ---------------------------------------------

QString Roman(int n, bool upper)
{
    // Greedy subtraction from the largest value down. The subtractive pairs make 14 come out as
    // "xiv" and 1994 as "mcmxciv". Zero or a negative n gives "".
    static const std::pair<int, const char*> table[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                        {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                        {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                        {1, "i"}};
    QString out;
    for (const auto& [value, text] : table) {
        while (n >= value) {
            out += QString::fromLatin1(text);
            n -= value;
        }
    }
    return upper ? out.toUpper() : out;
}

// Bijective base 26: n is decremented before each digit, so 1 is "a", 26 is "z" and 27 is "aa".
// For 28, 27 % 26 = 1 gives "b", then 0 gives "a", which is prepended to make "ab". An n of 0 or
// less gives "".
QString Letters(int n, bool upper)
{
    QString out;
    while (n > 0) {
        --n;
        out.prepend(QChar(QLatin1Char('a').unicode() + n % 26));
        n /= 26;
    }
    return upper ? out.toUpper() : out;
}

// The number of the n-th chapter of a level in that level's style: "B.",
// "iii)", or "" for none.
QString Number(const QJsonObject& level, int n)
{
    QString number;
    // Type 1 is Arabic, 2 and 3 are upper and lower Roman, 4 and 5 are upper and lower letters.
    // Any other type means unnumbered and skips the sign too. For example, type 4 with sign 1 and
    // n 2 gives "B.".
    switch (level.value(QStringLiteral("type")).toInt()) {
    case 1: number = QString::number(n); break;
    case 2: number = Roman(n, true); break;
    case 3: number = Roman(n, false); break;
    case 4: number = Letters(n, true); break;
    case 5: number = Letters(n, false); break;
    default: return QString();
    }
    switch (level.value(QStringLiteral("sign")).toInt()) {
    case 1: return number + QStringLiteral(".");
    case 2: return number + QStringLiteral(")");
    default: return number;
    }
}

// A shape's colours, font and style from a chapter record (or the title's
// shape preferences).
void Style(SlideShape& shape, const QJsonObject& style, bool withFill)
{
    // -1 marks no fill, and the title passes false so it stays unfilled.
    shape.fill = withFill ? style.value(QStringLiteral("shapeColor")).toInt() : -1;
    // front() needs a run, and TextShape always provides exactly one.
    TextRun& run = shape.runs.front();
    run.color = style.value(QStringLiteral("shapeTextColor")).toInt();
    run.family = style.value(QStringLiteral("font")).toString();
    run.size = static_cast<float>(style.value(QStringLiteral("fontSize")).toDouble());
    // The style flags are recorded by appending them to the shape's name: "Chapter" with bold and
    // underline becomes "Chapter [bold underline]". No bracket is added when no flag is set.
    QStringList flags;
    for (const char* flag : {"bold", "italic", "underline"}) {
        if (style.value(QString::fromLatin1(flag)).toBool())
            flags << QString::fromLatin1(flag);
    }
    if (style.value(QStringLiteral("autofitTextToShape")).toBool())
        flags << QStringLiteral("autofit");
    shape.name += flags.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(flags.join(QLatin1Char(' ')));
}

// Builds a Shape-kind shape with one run holding the text, which is what Style's runs.front()
// relies on.
SlideShape TextShape(QRectF frame, const QString& text, const QString& name)
{
    SlideShape shape;
    shape.kind = SlideShape::Kind::Shape;
    shape.frame = frame;
    shape.name = name;
    TextRun run;
    run.text = text;
    shape.runs.push_back(run);
    return shape;
}

// Lays the agenda out on its slide: the title, then one shape per chapter,
// each shapeHeight high and verticalSpacing apart inside the margins,
// sub-chapters indented, numbered by their level's style. The first chapter
// is the highlighted one.
void Draw(Deck& deck)
{
    // An agendaSlide of 0 means there is no agenda. A number beyond the deck, for example after
    // slides were removed, is skipped rather than drawn.
    if (deck.agendaSlide < 1 || deck.agendaSlide > deck.slideCount())
        return;
    Slide& slide = deck.slide(deck.agendaSlide);
    // The slide is redrawn from scratch, so it ends up holding only what this pass adds.
    slide.clear();
    const QJsonObject p = Prefs();
    const QJsonObject title = p.value(QStringLiteral("titlePref")).toObject();
    // The first chapter's title replaces the fixed "title" string only when that option is on and
    // at least one chapter exists.
    const QString titleText = title.value(QStringLiteral("useChapterNameAsTitle")).toBool() && !deck.agendaChapters.empty()
        ? deck.agendaChapters.front().title
        : title.value(QStringLiteral("title")).toString();
    SlideShape heading = TextShape(QRectF(title.value(QStringLiteral("left")).toDouble(),
                                          title.value(QStringLiteral("top")).toDouble(), 600, 50),
                                   titleText, QStringLiteral("Agenda Title"));
    // The master-title option overrides the title's shape preferences with a fixed unfilled font
    // at size 36.
    if (title.value(QStringLiteral("useSlideMasterSlideTitle")).toBool()) {
        heading.fill = -1;
        heading.runs.front().family = QStringLiteral("Calibri Light");
        heading.runs.front().size = 36;
        heading.name += QStringLiteral(" (master's title)");
    } else {
        Style(heading, title.value(QStringLiteral("shapePreferences")).toObject(), false);
    }
    slide.addShape(heading);

    const double height = p.value(QStringLiteral("shapeHeight")).toDouble();
    const double spacing = p.value(QStringLiteral("verticalSpacing")).toDouble();
    const double left = p.value(QStringLiteral("marginLeft")).toDouble();
    const double right = p.value(QStringLiteral("marginRight")).toDouble();
    const QJsonObject numbering = p.value(QStringLiteral("numbering")).toObject();
    const bool numbered = numbering.value(QStringLiteral("enableNumbering")).toBool();
    const QJsonArray levels = numbering.value(QStringLiteral("levels")).toArray();
    const QJsonObject children = p.value(QStringLiteral("childrenChapters")).toObject();
    // Chapters start 60 below the top margin, which leaves room for the 50-high title.
    double y = 60 + p.value(QStringLiteral("marginTop")).toDouble();
    // Maps each level to how many chapters of that level have been met since the last shallower
    // chapter.
    std::map<int, int> counters;
    for (std::size_t i = 0; i < deck.agendaChapters.size(); ++i) {
        const AgendaChapter& chapter = deck.agendaChapters[i];
        // Levels 0,1,1,0,1 get n = 1,1,2,2,1. The second level-0 chapter resets levels 1 to 11, so
        // its sub-chapter restarts at 1. The bound 12 covers the demote cap of 11.
        const int n = ++counters[chapter.level];
        for (int deeper = chapter.level + 1; deeper < 12; ++deeper)
            counters[deeper] = 0;
        // A level without an entry in levels stays unnumbered, as does every chapter when
        // numbering is off.
        const QString number = numbered && chapter.level < levels.size()
            ? Number(levels.at(chapter.level).toObject(), n)
            : QString();
        // Each level indents 30 more and the width shrinks by the same amount, so the right edge
        // stays on the right margin.
        const double indent = 30.0 * chapter.level;
        // Index 0 is named and styled as the highlighted chapter whatever its level.
        SlideShape shape = TextShape(QRectF(left + indent, y, Slide::Width - left - right - indent, height),
                                     number.isEmpty() ? chapter.title : number + QLatin1Char(' ') + chapter.title,
                                     i == 0 ? QStringLiteral("Highlighted Chapter")
                                            : chapter.level > 0 ? QStringLiteral("Sub-chapter") : QStringLiteral("Chapter"));
        // Sub-chapters take the chapters' style until they have one of their own.
        const QJsonObject style = i == 0 ? p.value(QStringLiteral("highlightedChapter")).toObject()
            : chapter.level > 0 && children.value(QStringLiteral("customSettings")).toBool() ? children
                                                                                            : p.value(QStringLiteral("chapters")).toObject();
        Style(shape, style, true);
        slide.addShape(shape);
        // With shapeHeight 40 and verticalSpacing 10, chapters sit at y, y+50, y+100 and so on.
        y += height + spacing;
    }
}

// Every agenda change ends here: the slide is redrawn from the current preferences and the window
// is told. The report lists the titles joined by " | ", with sub-chapters prefixed by two spaces.
void Redraw(HostContext& context, const QString& why)
{
    Deck& deck = context.window.deck();
    Draw(deck);
    context.window.slideChanged();
    context.report(QStringLiteral("host: %1; the agenda on slide %2: %3")
                       .arg(why)
                       .arg(deck.agendaSlide)
                       .arg([&] {
                           QStringList titles;
                           for (const AgendaChapter& c : deck.agendaChapters)
                               titles << (c.level > 0 ? QStringLiteral("  ") : QString()) + c.title;
                           return titles.join(QStringLiteral(" | "));
                       }()));
}

// The add-in calls this back without arguments, so it finds the program through the current
// context, and does nothing when there is none.
void SettingsSaved()
{
    if (HostContext* context = HostMacros::CurrentContext())
        Redraw(*context, QStringLiteral("agenda callback: redrawn from savedPreferences.json"));
}

bool HasAgenda(HostContext& context)
{
    // 0 is the no-agenda value that RemoveAgenda sets.
    if (context.window.deck().agendaSlide > 0)
        return true;
    context.report(QStringLiteral("host: the deck has no agenda"));
    return false;
}

// Chapter and sub-chapter names share this one counter, giving "Chapter 1", "Topic 2", "Chapter
// 3". RemoveAgenda does not reset it.
int chaptersAdded = 0;

// --- The file's keys that changed since the last step ----------------------

void Flatten(const QString& path, const QJsonValue& value, std::map<QString, QString>& into)
{
    // Flattens nested JSON into path-to-text pairs, such as numbering.levels[0].type, so that two
    // snapshots can be compared key by key.
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            Flatten(path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key(), it.value(), into);
    } else if (value.isArray()) {
        const QJsonArray a = value.toArray();
        // An array also records its length under path.count, so a shrinking array shows both a
        // changed count and removed elements.
        into[path + QStringLiteral(".count")] = QString::number(a.size());
        for (qsizetype i = 0; i < a.size(); ++i)
            Flatten(path + QStringLiteral("[%1]").arg(i), a.at(i), into);
    } else if (value.isString()) {
        // Strings keep their quotes so that the text "1" and the number 1 compare as different.
        into[path] = QLatin1Char('"') + value.toString() + QLatin1Char('"');
    } else if (path.endsWith(QLatin1String("Color")) && value.isDouble()) {
        // Colours as the macro code reads them, 0xRRGGBB.
        const qint64 rgb = value.toInteger();
        // 255 gives "0x0000FF": six hex digits are uppercased, then the prefix is set back to
        // lower-case "0x". Negative colours stay decimal.
        into[path] = rgb < 0 ? QString::number(rgb) : QStringLiteral("0x%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"), QLatin1String("0x"));
    } else {
        // Other numbers, booleans and null fall through to QVariant's text.
        into[path] = value.toVariant().toString();
    }
}

// The previous step's snapshot. seen stays false until the first report has taken the baseline.
std::map<QString, QString> lastSeen;
bool seen = false;

} // namespace

namespace {

void InsertAgenda(HostContext& context)
{
    // Without the export the macro does nothing, not even a report.
    auto show = ZUVO_RESOLVE(context.addin, AgendaFunctions);
    if (show == nullptr)
        return;
    Deck& deck = context.window.deck();
    // First use creates the agenda: three default top-level chapters on a new last slide, which is
    // made current and drawn before the panel opens.
    if (deck.agendaSlide == 0) {
        deck.agendaChapters = {{QStringLiteral("Introduction"), 0}, {QStringLiteral("Market"), 0}, {QStringLiteral("Plan"), 0}};
        deck.agendaSlide = deck.appendSlide();
        deck.setCurrent(deck.agendaSlide);
        Redraw(context, QStringLiteral("an agenda slide added"));
    }
    // Only top-level shapes with a fill are sent, each as role 1 with its slide number.
    std::vector<EditColorsColorStruct> records;
    for (int n = 1; n <= deck.slideCount(); ++n) {
        for (const SlideShape& shape : deck.slide(n).shapes()) {
            if (shape.fill >= 0)
                records.push_back({shape.fill, n, 1});
        }
    }
    context.report(QStringLiteral("host: AgendaFunctions(%1 colour records)").arg(records.size()));
    // SettingsSaved is the route by which the panel's saved settings come back to redraw the
    // slide.
    show(records.data(), static_cast<int32_t>(records.size()), deck.themeColors.data(), SettingsSaved);
    context.report(QStringLiteral("host: AgendaFunctions returned"));
}

} // namespace

// The ribbon's "Insert Agenda" (not a command of the add-in's table).
ZUVO_HOST_MACRO("btnInsertAgenda", "InsertAgenda")
{
    InsertAgenda(context);
}

// "insert-agenda": the ribbon button pressed.
ZUVO_SCRIPT_ACTION("insert-agenda")
{
    InsertAgenda(context);
    return true;
}

ZUVO_HOST_MACRO("btnAddAgendaChapter", "AddAgendaChapter")
{
    if (!HasAgenda(context))
        return;
    context.window.deck().agendaChapters.push_back({QStringLiteral("Chapter %1").arg(++chaptersAdded), 0});
    Redraw(context, QStringLiteral("a chapter added"));
}

ZUVO_HOST_MACRO("btnAddAgendaSubChapter", "AddAgendaSubChapter")
{
    if (!HasAgenda(context))
        return;
    context.window.deck().agendaChapters.push_back({QStringLiteral("Topic %1").arg(++chaptersAdded), 1});
    Redraw(context, QStringLiteral("a sub-chapter added"));
}

ZUVO_HOST_MACRO("btnPromoteAgendaChapter", "PromoteAgendaChapter")
{
    if (!HasAgenda(context))
        return;
    // Promote and demote act on the last chapter only, and keep its level within 0 to 11, the
    // range Draw resets.
    AgendaChapter& last = context.window.deck().agendaChapters.back();
    last.level = std::max(0, last.level - 1);
    Redraw(context, QStringLiteral("the last chapter promoted"));
}

ZUVO_HOST_MACRO("btnDemoteAgendaChapter", "DemoteAgendaChapter")
{
    if (!HasAgenda(context))
        return;
    AgendaChapter& last = context.window.deck().agendaChapters.back();
    last.level = std::min(11, last.level + 1);
    Redraw(context, QStringLiteral("the last chapter demoted"));
}

ZUVO_HOST_MACRO("btnRemoveAgenda", "RemoveAgenda")
{
    if (!HasAgenda(context))
        return;
    Deck& deck = context.window.deck();
    // The number is kept before agendaSlide is reset so that the report can still name the removed
    // slide.
    const int number = deck.agendaSlide;
    deck.removeSlide(number);
    deck.agendaSlide = 0;
    // Clearing the chapters makes the next Insert Agenda start again from the three defaults.
    deck.agendaChapters.clear();
    context.window.slideChanged();
    context.report(QStringLiteral("host: the agenda slide %1 removed").arg(number));
}

// "prefs": the agenda preferences file as the macro code reads it.
ZUVO_SCRIPT_ACTION("prefs")
{
    const QByteArray text = PrefsText();
    context.report(QStringLiteral("host: savedPreferences.json:\n%1").arg(QString::fromUtf8(text).trimmed()));
    // Fails when the file is missing, unreadable or empty.
    return !text.isEmpty();
}

// After every step: the members of the preferences file that changed.
ZUVO_STEP_REPORT()
{
    std::map<QString, QString> now;
    // The whole file is flattened at every step, so a key that moves inside the file shows as a
    // removal plus an addition.
    Flatten(QString(), QJsonValue(Prefs()), now);
    // The first step only records the baseline and reports nothing.
    if (!seen) {
        seen = true;
        lastSeen = std::move(now);
        return QString();
    }
    QStringList changes;
    // Keys that are new since the last step print as "path = value", and changed ones as "path:
    // old -> new".
    for (const auto& [path, value] : now) {
        const auto before = lastSeen.find(path);
        if (before == lastSeen.end())
            changes << QStringLiteral("  %1 = %2").arg(path, value);
        else if (before->second != value)
            changes << QStringLiteral("  %1: %2 -> %3").arg(path, before->second, value);
    }
    // Keys that were present before but are gone now are reported as removed.
    for (const auto& [path, value] : lastSeen) {
        if (now.find(path) == now.end())
            changes << QStringLiteral("  %1 removed").arg(path);
    }
    // The snapshot is replaced at every step, so each change is reported once.
    lastSeen = std::move(now);
    if (changes.isEmpty())
        return QString();
    return QStringLiteral("host: savedPreferences.json changed:\n") + changes.join(QLatin1Char('\n'));
}
