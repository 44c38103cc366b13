/*
 * Searches and replaces text with the ICU regular-expression C API under a wall-clock limit.
 * ForEachMatch compiles the pattern, installs the deadline callbacks and a step limit, and reports
 * each match with its group ranges. Matches collects the whole-match offsets. Replace first passes
 * find through ReplacePattern, then splices ExpandTemplate's output between the unmatched
 * stretches of text. Offsets and lengths are in UTF-16 code units, which is how both ICU and
 * QString count them.
 */
#include "helpers/RegexHelper.h"

#include <unicode/uregex.h>

#include <climits>
#include <memory>

namespace zuvo {

namespace {

using Clock = std::chrono::steady_clock;

// Deleter for RegexPtr, so the compiled pattern is closed on every return path of ForEachMatch.
struct RegexCloser {
    void operator()(URegularExpression* regex) const { uregex_close(regex); }
};
using RegexPtr = std::unique_ptr<URegularExpression, RegexCloser>;

const UChar* Units(const QString& text)
{
    // QString stores UTF-16 and UChar is ICU's 16-bit code unit, so the buffer is passed without
    // conversion.
    return reinterpret_cast<const UChar*>(text.utf16());
}

// Both callbacks stop the engine once the deadline has passed: the match
// callback inside one long match attempt, the progress callback between
// attempts along a long text.
UBool U_CALLCONV BeforeDeadline(const void* context, int32_t)
{
    // Returning false asks ICU to stop; the search then fails and ForEachMatch reports false.
    return Clock::now() < *static_cast<const Clock::time_point*>(context);
}

UBool U_CALLCONV BeforeDeadlineAt(const void* context, int64_t)
{
    return Clock::now() < *static_cast<const Clock::time_point*>(context);
}

// Runs onMatch for every match, with the match and its groups; false when
// the pattern does not compile or the search stopped early.
template <class OnMatch>
bool ForEachMatch(const QString& text, const QString& pattern, uint32_t flags, std::chrono::milliseconds timeLimit,
                  OnMatch&& onMatch)
{
    // ICU counts in int32_t.
    if (pattern.isEmpty() || pattern.size() > INT32_MAX || text.size() > INT32_MAX)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    RegexPtr regex(uregex_open(Units(pattern), static_cast<int32_t>(pattern.size()), flags, &where, &status));
    if (U_FAILURE(status) || !regex)
        return false;

    // Counted from after compilation. The deadline's address is the context both callbacks read,
    // so it must stay alive while the regex searches.
    const Clock::time_point deadline = Clock::now() + timeLimit;
    uregex_setMatchCallback(regex.get(), &BeforeDeadline, &deadline, &status);
    uregex_setFindProgressCallback(regex.get(), &BeforeDeadlineAt, &deadline, &status);
    // A step limit as well, which also makes the engine count its steps and
    // so call the match callback at all.
    uregex_setTimeLimit(regex.get(), 1'000'000, &status);
    // ICU calls do nothing once status holds an error, so a failure from any setter above is
    // caught by the single check below.
    uregex_setText(regex.get(), Units(text), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return false;

    const int32_t groups = uregex_groupCount(regex.get(), &status);
    // Index 0 holds the whole match, and indices 1 to groups hold the capture groups.
    std::vector<RegexHelper::Range> ranges(static_cast<std::size_t>(groups) + 1);
    while (uregex_findNext(regex.get(), &status)) {
        for (int32_t g = 0; g <= groups; ++g) {
            const int32_t start = uregex_start(regex.get(), g, &status);
            const int32_t end = uregex_end(regex.get(), g, &status);
            // A group that took no part in the match reports start -1 and is given a default
            // Range.
            ranges[static_cast<std::size_t>(g)] = start < 0 ? RegexHelper::Range{} : RegexHelper::Range{start, end - start};
        }
        if (U_FAILURE(status))
            return false;
        onMatch(ranges);
        // Checked after each callback too, so time spent in onMatch counts against the limit.
        if (Clock::now() >= deadline)
            return false;
    }
    // findNext returns false both at the end of the text and after a stop. Status tells the two
    // apart, so only a clean end counts as success.
    return U_SUCCESS(status);
}

} // namespace

std::optional<std::vector<RegexMatchStruct>> RegexHelper::Matches(const QString& text, const QString& pattern,
                                                                  bool caseSensitive,
                                                                  std::chrono::milliseconds timeLimit)
{
    std::vector<RegexMatchStruct> matches;
    const uint32_t flags = caseSensitive ? 0 : UREGEX_CASE_INSENSITIVE;
    const bool finished = ForEachMatch(text, pattern, flags, timeLimit, [&](const std::vector<Range>& ranges) {
        matches.push_back(RegexMatchStruct{ranges[0].start, ranges[0].length});
    });
    if (!finished)
        return std::nullopt;
    return matches;
}

std::optional<QString> RegexHelper::Replace(const QString& text, const QString& find, const QString& replacement,
                                            std::chrono::milliseconds timeLimit)
{
    QString result;
    qsizetype copiedUpTo = 0;
    // Replacement is always case-insensitive. Example: text "a1b2", find "\d", replacement "<$0>".
    // Each match appends the text since copiedUpTo and then the expansion, giving "a<1>b<2>".
    const bool finished = ForEachMatch(text, ReplacePattern(find), UREGEX_CASE_INSENSITIVE, timeLimit,
                                       [&](const std::vector<Range>& ranges) {
                                           result += QStringView(text).mid(copiedUpTo, ranges[0].start - copiedUpTo);
                                           result += ExpandTemplate(replacement, text, ranges);
                                           copiedUpTo = ranges[0].start + ranges[0].length;
                                       });
    if (!finished)
        return std::nullopt;
    // Appends the tail after the last match, or the whole text when nothing matched.
    result += QStringView(text).mid(copiedUpTo);
    return result;
}

QString RegexHelper::ReplacePattern(const QString& find)
{
    static const char16_t* const abbreviations[] = {u"i.e.", u"I.E.", u"e.g.", u"E.G.", u"a.m.", u"A.M.",
                                                    u"p.m.", u"P.M.", u"vs.",  u"VS.",  u"etc.", u"ETC."};
    for (const char16_t* abbreviation : abbreviations) {
        // Only an exact, case-sensitive match of a listed abbreviation is escaped, e.g. "e.g."
        // becomes "\be\.g\.\b". Any other find is used as a regular expression unchanged.
        if (find == QStringView(abbreviation))
            return QStringLiteral("\\b") + EscapedPattern(find) + QStringLiteral("\\b");
    }
    return find;
}

QString RegexHelper::EscapedPattern(const QString& text)
{
    // Each of these characters gets a backslash in front of it so that it matches itself.
    static const QStringView special = u"\\*?+[](){}^$|./-#&~ ";
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (QChar c : text) {
        if (special.contains(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString RegexHelper::ExpandTemplate(const QString& replacementTemplate, const QString& text,
                                    const std::vector<Range>& ranges)
{
    // Group numbers take as many digits as the largest group number has.
    const qsizetype rangeCount = static_cast<qsizetype>(ranges.size());
    qsizetype maxDigits = 1;
    // Example: 12 ranges allow 2 digits, since 10 < 12 but 100 is not. 10 ranges allow only 1, so
    // "$10" means group 1 followed by a literal "0".
    for (qsizetype magnitude = 10; magnitude < rangeCount && maxDigits < 20; magnitude *= 10)
        ++maxDigits;

    QString out;
    const qsizetype size = replacementTemplate.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = replacementTemplate[i];
        // A backslash copies the next character literally; a backslash at the very end is dropped.
        if (c == QLatin1Char('\\')) {
            if (i + 1 < size)
                out += replacementTemplate[i + 1];
            i += 2;
            continue;
        }
        if (c == QLatin1Char('$')) {
            qsizetype j = i + 1;
            qsizetype group = -1;
            while (j < size && j < i + 1 + maxDigits && replacementTemplate[j].unicode() >= u'0'
                   && replacementTemplate[j].unicode() <= u'9') {
                group = (group < 0 ? 0 : group * 10) + (replacementTemplate[j].unicode() - u'0');
                ++j;
            }
            // A "$" with no digits after it is kept as it is.
            if (group < 0) {
                out += c;
                ++i;
                continue;
            }
            // A group number beyond the last group consumes its digits and produces nothing.
            if (group < rangeCount) {
                const Range& range = ranges[static_cast<std::size_t>(group)];
                if (range.start >= 0)
                    out += QStringView(text).mid(range.start, range.length);
            }
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace zuvo
