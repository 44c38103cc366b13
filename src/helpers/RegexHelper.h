#pragma once

#include <zuvo/addin.h>

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace zuvo {

// Regular expressions in ICU syntax over UTF-16 text. Offsets and lengths
// count UTF-16 units of the text as given, unpaired surrogates included.
class RegexHelper {
public:
    RegexHelper() = delete;

    // How long one call may search before it gives up.
    static constexpr std::chrono::milliseconds DefaultTimeLimit{2000};

    // The start and length of a match or a capture group; start -1 for a
    // group that took no part in the match.
    struct Range {
        int32_t start = -1;
        int32_t length = 0;
    };

    // Every match of pattern in text, in text order, not overlapping.
    // nullopt when the pattern does not compile (or is empty) or the search
    // runs past the time limit.
    static std::optional<std::vector<RegexMatchStruct>> Matches(
        const QString& text, const QString& pattern, bool caseSensitive,
        std::chrono::milliseconds timeLimit = DefaultTimeLimit);

    // text with every case-insensitive match of ReplacePattern(find)
    // replaced by the expanded template. nullopt, and so the text left as it
    // is, when the pattern does not compile or the time limit passes.
    static std::optional<QString> Replace(const QString& text, const QString& find, const QString& replacement,
                                          std::chrono::milliseconds timeLimit = DefaultTimeLimit);

    // The pattern for a find text: one of the twelve abbreviations ("i.e.",
    // "E.G.", ...) exactly, as a whole word taken literally; anything else
    // as a regular expression.
    static QString ReplacePattern(const QString& find);
    // text with every character that has a meaning in a pattern escaped.
    static QString EscapedPattern(const QString& text);

    // A replacement template expanded for one match. "$" and digits insert
    // the match ($0) or a capture group: one digit while the pattern has
    // fewer than 10 groups, as many more as its group count has; a group
    // beyond the count, or one that took no part, inserts nothing; "$"
    // without a digit is itself. A backslash takes the next unit literally
    // and a final backslash is dropped. ranges[0] is the match.
    static QString ExpandTemplate(const QString& replacementTemplate, const QString& text,
                                  const std::vector<Range>& ranges);
};

} // namespace zuvo
