// The macro code's presentation checks: it finds what each check finds in the
// deck, opens the add-in's checker with a callback pair per check, and does
// the stepping and deleting the checker asks for.
#include "../Deck.h"
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// One finding: where it is and what it is.
struct Finding {
    // The slide number, 1-based.
    int slide = 0;
    // 0 means the finding has no shape, as with the comment entries; Fix then returns without
    // doing anything.
    int32_t shapeId = 0;
    QString what;
};

// CheckCount sizes every per-check array and must stay last. CheckNames follows this order.
enum Check { DoubleWords, MultipleSpaces, EmptyPlaceholders, Comments, Stamps, OutOfWorkSpace, Titles, CheckCount };

const char* const CheckNames[CheckCount] = {"double words", "multiple spaces", "empty placeholders", "comments",
                                            "stamps", "out of workspace", "titles not following layout"};

struct State {
    // One list per check, rebuilt by RunChecks and shrunk by Delete.
    std::array<std::vector<Finding>, CheckCount> findings;
    std::array<int, CheckCount> position{}; // 1-based, 0 when there is none
    // The count of notes shown for notes. DeleteNotes sets it to 0 and nothing here restores it.
    int notes = 2;
};

// Shared by every callback. The add-in's callbacks carry no pointer back to the program, so lists
// and positions live here between RunChecks and the later Iterate and Delete calls.
State state;

HostContext& Program()
{
    // The running program's context, through which every callback below reaches the deck and the
    // report.
    return *HostMacros::CurrentContext();
}

Deck& TheDeck()
{
    return Program().window.deck();
}

const QRegularExpression& RepeatedWord()
{
    // Matches a word, whitespace and the same word again, ignoring case. "the The" and "is  is"
    // match, while the word boundaries keep "this is" from matching. Static, so it is compiled
    // once.
    static const QRegularExpression re(QStringLiteral("\\b(\\w+)\\s+\\1\\b"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& SpaceRun()
{
    // Two or more plain spaces. Tabs are not matched.
    static const QRegularExpression re(QStringLiteral(" {2,}"));
    return re;
}

bool IsStamp(const SlideShape& shape)
{
    // Stamps are recognised by the name prefix alone.
    return shape.name.startsWith(QLatin1String("zuvoStamp"));
}

bool OffSlide(const SlideShape& shape, const Deck& deck)
{
    const QRectF slide(0, 0, deck.slideWidth, deck.slideHeight);
    // A frame counts unless it lies wholly inside the slide, so a shape crossing an edge is found
    // too. Lines are exempt.
    return shape.kind != SlideShape::Kind::Line && !slide.contains(shape.frame);
}

// The stand-in checks, run over the deck as it is now.
void RunChecks()
{
    Deck& deck = TheDeck();
    // Cleared first so that running the checker again does not add duplicates.
    for (auto& list : state.findings)
        list.clear();
    for (int n = 1; n <= deck.slideCount(); ++n) {
        for (const SlideShape& shape : deck.slide(n).shapes()) {
            for (const TextRun& run : shape.runs) {
                for (auto it = RepeatedWord().globalMatch(run.text); it.hasNext();)
                    state.findings[DoubleWords].push_back({n, shape.id, QStringLiteral("\"%1\"").arg(it.next().captured(0))});
                // One finding per run of spaces, each quoting the whole run's text: "a  b   c"
                // gives two.
                for (auto it = SpaceRun().globalMatch(run.text); it.hasNext();) {
                    it.next();
                    state.findings[MultipleSpaces].push_back({n, shape.id, QStringLiteral("spaces in \"%1\"").arg(run.text)});
                }
            }
            // Only text boxes are checked for emptiness.
            if (shape.kind == SlideShape::Kind::TextBox && !shape.hasText())
                state.findings[EmptyPlaceholders].push_back({n, shape.id, QStringLiteral("empty placeholder %1").arg(shape.id)});
            if (IsStamp(shape))
                state.findings[Stamps].push_back({n, shape.id, shape.name});
            if (OffSlide(shape, deck))
                state.findings[OutOfWorkSpace].push_back({n, shape.id, QStringLiteral("shape %1 beyond the slide").arg(shape.id)});
        }
    }
    // The comments list is set to two fixed entries on slides 2 and 4 whatever the deck holds.
    // Their shape id 0 makes Fix leave them alone.
    state.findings[Comments] = {{2, 0, QStringLiteral("comment \"check the figures\"")},
                                {4, 0, QStringLiteral("comment \"confidential until June\"")}};
    // Navigation starts on the first finding, or at 0 when a check found nothing. Titles is never
    // filled here, so it stays at 0.
    for (int c = 0; c < CheckCount; ++c)
        state.position[c] = state.findings[c].empty() ? 0 : 1;
}

bool LayoutUsed(const Deck& deck, int master, int layout)
{
    for (int n = 1; n <= deck.slideCount(); ++n) {
        if (deck.slide(n).master == master && deck.slide(n).layout == layout)
            return true;
    }
    return false;
}

int UnusedLayouts()
{
    const Deck& deck = TheDeck();
    int unused = 0;
    for (std::size_t m = 0; m < deck.masters.size(); ++m) {
        for (std::size_t l = 0; l < deck.masters[m].layouts.size(); ++l)
            unused += LayoutUsed(deck, static_cast<int>(m), static_cast<int>(l)) ? 0 : 1;
    }
    return unused;
}

void RemoveUnusedLayouts()
{
    Deck& deck = TheDeck();
    for (std::size_t m = 0; m < deck.masters.size(); ++m) {
        auto& layouts = deck.masters[m].layouts;
        // Walks back to front so that erasing a layout does not shift the indices still to be
        // visited.
        for (int l = static_cast<int>(layouts.size()) - 1; l >= 0; --l) {
            if (LayoutUsed(deck, static_cast<int>(m), l))
                continue;
            layouts.erase(layouts.begin() + l);
            // Slides on this master that use a later layout are shifted down by one, so they keep
            // pointing at the same layout. With layouts 0, 1, 2 and layout 1 removed, a slide on 2
            // moves to 1.
            for (int n = 1; n <= deck.slideCount(); ++n) {
                if (deck.slide(n).master == static_cast<int>(m) && deck.slide(n).layout > l)
                    --deck.slide(n).layout;
            }
        }
    }
}

// Undoes one finding in the deck.
void Fix(Check check, const Finding& finding)
{
    Deck& deck = TheDeck();
    // The shape is looked up again by id, so a finding whose shape has already gone is skipped.
    SlideShape* shape = finding.shapeId != 0 ? deck.slide(finding.slide).shape(finding.shapeId) : nullptr;
    if (shape == nullptr)
        return;
    switch (check) {
    case DoubleWords:
        // The whole shape is corrected, not just the matched text: "the the and and" becomes "the
        // and" in one pass. \1 keeps the first spelling, so "The the" becomes "The".
        for (TextRun& run : shape->runs)
            run.text.replace(RepeatedWord(), QStringLiteral("\\1"));
        break;
    case MultipleSpaces:
        for (TextRun& run : shape->runs)
            run.text.replace(SpaceRun(), QStringLiteral(" "));
        break;
    case EmptyPlaceholders:
    // These three delete the shape through the slide's model update rather than erasing it from
    // the list directly.
    case Stamps:
    case OutOfWorkSpace: {
        ShapeModelStruct gone{};
        gone.Id = finding.shapeId;
        gone.IsDeleted = -1;
        deck.slide(finding.slide).apply(&gone, 1);
        break;
    }
    // Comments and titles have nothing to undo in the deck.
    default:
        break;
    }
}

QString Cells(const int32_t* current, const int32_t* max)
{
    return QStringLiteral("(%1, %2)").arg(*current).arg(*max);
}

// A nonzero flag steps back and zero steps forward. The position stops at 1 and at the list size
// instead of wrapping, so three findings at position 3 stay at 3 on "next". Both pointers are
// written back for the caller to show.
void Iterate(Check check, int32_t* current, int32_t* max, VbaBool flag)
{
    const QString before = Cells(current, max);
    const auto& list = state.findings[check];
    int& at = state.position[check];
    if (!list.empty())
        at = flag != 0 ? std::max(1, at - 1) : std::min(static_cast<int>(list.size()), at + 1);
    *current = at;
    *max = static_cast<int32_t>(list.size());
    QString where;
    // The report names the finding only when the position is valid.
    if (at >= 1 && at <= static_cast<int>(list.size()))
        where = QStringLiteral(": slide %1, %2").arg(list[static_cast<std::size_t>(at - 1)].slide).arg(list[static_cast<std::size_t>(at - 1)].what);
    Program().report(QStringLiteral("host: %1 %2 (flag %3) %4 -> %5%6")
                         .arg(QString::fromLatin1(CheckNames[check]), flag != 0 ? QStringLiteral("previous") : QStringLiteral("next"))
                         .arg(flag)
                         .arg(before, Cells(current, max), where));
}

void Delete(Check check, int32_t* current, int32_t* max, VbaBool flag)
{
    const QString before = Cells(current, max);
    auto& list = state.findings[check];
    int& at = state.position[check];
    // A nonzero flag fixes and drops every finding. Otherwise only the finding at the caller's
    // *current is fixed, which may differ from the stored position.
    if (flag != 0) {
        for (const Finding& finding : list)
            Fix(check, finding);
        list.clear();
    } else if (*current >= 1 && *current <= static_cast<int32_t>(list.size())) {
        Fix(check, list[static_cast<std::size_t>(*current - 1)]);
        list.erase(list.begin() + (*current - 1));
    }
    // Keeps the position in range after removal. With three findings at position 3, deleting the
    // third leaves two and position 2. An empty list gives 0.
    at = list.empty() ? 0 : std::min(std::max(at, 1), static_cast<int>(list.size()));
    *current = at;
    *max = static_cast<int32_t>(list.size());
    Program().window.slideChanged();
    Program().report(QStringLiteral("host: %1 delete %2 (flag %3) %4 -> %5")
                         .arg(QString::fromLatin1(CheckNames[check]), flag != 0 ? QStringLiteral("all") : QStringLiteral("current"))
                         .arg(flag)
                         .arg(before, Cells(current, max)));
}

// Gives each check its own plain function pointer with the check fixed at compile time, because
// the callback signature has no check argument.
template <Check C>
void IterateCheck(int32_t* current, int32_t* max, VbaBool flag)
{
    Iterate(C, current, max, flag);
}

template <Check C>
void DeleteCheck(int32_t* current, int32_t* max, VbaBool flag)
{
    Delete(C, current, max, flag);
}

void DeleteNotes(int32_t* current, int32_t* max, VbaBool flag)
{
    const QString before = Cells(current, max);
    // Notes are only counted, so deleting them just zeroes the count. *current is left as it was.
    state.notes = 0;
    *max = 0;
    Program().report(QStringLiteral("host: notes delete (flag %1) %2 -> %3").arg(flag).arg(before, Cells(current, max)));
}

void DeleteProperties(int32_t* current, int32_t* max, VbaBool flag)
{
    // Properties here, and animations below, are not modelled; these callbacks only report the
    // call.
    Program().report(QStringLiteral("host: document properties removed (flag %1) %2").arg(flag).arg(Cells(current, max)));
}

void DeleteAnimations(int32_t* current, int32_t* max, VbaBool flag)
{
    Program().report(QStringLiteral("host: transitions and animations removed (flag %1) %2").arg(flag).arg(Cells(current, max)));
}

void DeleteLayouts(int32_t* current, int32_t* max, VbaBool flag)
{
    const QString before = Cells(current, max);
    RemoveUnusedLayouts();
    *max = UnusedLayouts();
    Program().report(QStringLiteral("host: unused layouts delete (flag %1) %2 -> %3").arg(flag).arg(before, Cells(current, max)));
}

void SetFontSizes(int32_t minimum, int32_t maximum)
{
    Deck& deck = TheDeck();
    int changed = 0;
    for (int n = 1; n <= deck.slideCount(); ++n) {
        for (const SlideShape& listed : deck.slide(n).shapes()) {
            // shapes() is read-only, so each run is reached through the mutable shape looked up by
            // id. With 12 to 40, a size of 8 becomes 12 and 48 becomes 40; only changed runs are
            // counted.
            for (TextRun& run : deck.slide(n).shape(listed.id)->runs) {
                const float size = std::clamp(run.size, static_cast<float>(minimum), static_cast<float>(maximum));
                changed += size != run.size ? 1 : 0;
                run.size = size;
            }
        }
    }
    Program().report(QStringLiteral("host: font sizes set into %1 to %2: %3 text runs changed").arg(minimum).arg(maximum).arg(changed));
}

void SetFooterSize(int32_t size)
{
    int footers = 0;
    for (SlideMaster& master : TheDeck().masters) {
        for (const SlideShape& listed : master.shapes.shapes()) {
            SlideShape* shape = master.shapes.shape(listed.id);
            // A master shape counts as a footer only when its first run's text is exactly
            // "Footer".
            if (shape->runs.empty() || shape->runs.front().text != QLatin1String("Footer"))
                continue;
            for (TextRun& run : shape->runs)
                run.size = static_cast<float>(size);
            ++footers;
        }
    }
    Program().report(QStringLiteral("host: footer font size set to %1 on %2 footers").arg(size).arg(footers));
}

int32_t Count(Check check)
{
    return static_cast<int32_t>(state.findings[check].size());
}

} // namespace

ZUVO_HOST_MACRO("btnChecker", "Checker")
{
    auto show = ZUVO_RESOLVE(context.addin, ShowChecker);
    if (show == nullptr) {
        context.report(QStringLiteral("host: missing export ShowChecker"));
        return;
    }
    // The checks run before the model is filled, so the counts match the lists the callbacks step
    // through.
    RunChecks();
    CheckerVBAModel r{};
    r.doubleWordsCount = Count(DoubleWords);
    r.doubleWordsIterate = IterateCheck<DoubleWords>;
    r.doubleWordsDelete = DeleteCheck<DoubleWords>;
    r.multipleSpaceCount = Count(MultipleSpaces);
    r.multipleSpaceIterate = IterateCheck<MultipleSpaces>;
    r.multipleSpaceDelete = DeleteCheck<MultipleSpaces>;
    r.emptyPlaceholdersCount = Count(EmptyPlaceholders);
    r.emptyPlaceholdersIterate = IterateCheck<EmptyPlaceholders>;
    r.emptyPlaceholdersDelete = DeleteCheck<EmptyPlaceholders>;
    r.commentsCount = Count(Comments);
    r.commentsIterate = IterateCheck<Comments>;
    r.commentsDelete = DeleteCheck<Comments>;
    // Notes, properties, animations and unused layouts get no iterate callback.
    r.notesCount = state.notes;
    r.notesDelete = DeleteNotes;
    r.ducumentPropertiesDelete = DeleteProperties;
    r.stampsCount = Count(Stamps);
    r.stampsIterate = IterateCheck<Stamps>;
    r.stampsDelete = DeleteCheck<Stamps>;
    r.outOfWorkSpaceCount = Count(OutOfWorkSpace);
    r.outOfWorkSpaceIterate = IterateCheck<OutOfWorkSpace>;
    r.outOfWorkSpaceDelete = DeleteCheck<OutOfWorkSpace>;
    r.animationsDelete = DeleteAnimations;
    r.unusedLayoutsCount = UnusedLayouts();
    r.unusedLayoutsDelete = DeleteLayouts;
    r.titleNotFollowingLayoutCount = Count(Titles);
    r.titleNotFollowingLayoutIterate = IterateCheck<Titles>;
    r.titleNotFollowingLayoutDelete = DeleteCheck<Titles>;
    r.fontSizeMinMaxSet = SetFontSizes;
    r.footerFontSizeSet = SetFooterSize;
    // The starting values shown in the add-in's font size fields.
    r.minFontSize = 12;
    r.maxFontSize = 40;
    r.footerSize = 12;
    QStringList counts;
    for (int c = 0; c < CheckCount; ++c)
        counts << QStringLiteral("%1 %2").arg(Count(static_cast<Check>(c))).arg(QString::fromLatin1(CheckNames[c]));
    context.report(QStringLiteral("host: checks found %1; %2 notes, %3 unused layouts")
                       .arg(counts.join(QStringLiteral(", ")))
                       .arg(state.notes)
                       .arg(r.unusedLayoutsCount));
    // The add-in's return value is only reported.
    context.report(QStringLiteral("host: ShowChecker() -> %1").arg(show(&r)));
}

ZUVO_SLIDE_REPORT()
{
    QStringList lines;
    for (int c = 0; c < CheckCount; ++c) {
        for (const Finding& finding : state.findings[c])
            lines << QStringLiteral("  %1: slide %2, %3").arg(QString::fromLatin1(CheckNames[c])).arg(finding.slide).arg(finding.what);
    }
    // When no findings are left, the report is empty.
    if (lines.isEmpty())
        return {};
    return QStringLiteral("host: findings left:\n") + lines.join(QLatin1Char('\n'));
}

// "findings-slide": appends the slide of findings the checks are shown on.
ZUVO_SCRIPT_ACTION("findings-slide")
{
    (void)argument;
    const int number = context.window.deck().appendFindingsSlide();
    context.window.slideChanged();
    context.report(QStringLiteral("host: slide %1 added, with what the checks find").arg(number));
    return true;
}

// "remove-slide 4": the user deletes that slide.
ZUVO_SCRIPT_ACTION("remove-slide")
{
    bool ok = false;
    const int number = argument.trimmed().toInt(&ok);
    Deck& deck = context.window.deck();
    // Fails on a non-number, an out-of-range slide, or when only one slide is left.
    if (!ok || number < 1 || number > deck.slideCount() || deck.slideCount() == 1)
        return false;
    deck.removeSlide(number);
    context.window.slideChanged();
    context.report(QStringLiteral("host: slide %1 deleted; %2 slides left").arg(number).arg(deck.slideCount()));
    return true;
}
