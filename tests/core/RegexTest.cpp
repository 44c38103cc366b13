/*
 * Tests RegexHelper. Matches returns each match's start and length in UTF-16 units, and Replace
 * substitutes $n groups and honours backslash escapes. ReplacePattern turns a fixed set of
 * abbreviations into word-bounded literal patterns, and EscapedPattern quotes text for literal
 * matching. Matches and Replace return an empty optional, not an empty result, for an invalid or
 * empty pattern and for a search past its time limit.
 */
#include "helpers/RegexHelper.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zuvo;

namespace {

// Flattens matches to (start, length) pairs, so a whole result compares with a table row in one
// check.
std::vector<std::pair<int, int>> Pairs(const std::vector<RegexMatchStruct>& matches)
{
    std::vector<std::pair<int, int>> pairs;
    for (const auto& m : matches)
        pairs.emplace_back(m.start, m.length);
    return pairs;
}

// Building from char16_t literals lets a case hold an unpaired surrogate, which valid UTF-8 cannot
// encode.
QString Q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

struct MatchCase {
    const char* name;
    const char16_t* text;
    const char16_t* pattern;
    bool caseSensitive;
    std::vector<std::pair<int, int>> expected;
};

class RegexMatches : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegexMatches, RangesInUtf16Units)
{
    const auto& c = GetParam();
    const auto matches = RegexHelper::Matches(Q(c.text), Q(c.pattern), c.caseSensitive);
    ASSERT_TRUE(matches) << c.name;
    EXPECT_EQ(Pairs(*matches), c.expected) << c.name;
}

// Positions count UTF-16 units, so an emoji followed by a blank puts the next match at 3. An empty
// match moves the search on by one unit, giving three empty matches in "ab", and ^ matches only at
// the text's start, not after a line feed. The names are indexes because googletest names allow
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexMatches,
    ::testing::Values(
        MatchCase{"case-insensitive", u"Ab ab AB", u"ab", false, {{0, 2}, {3, 2}, {6, 2}}},
        MatchCase{"case-sensitive", u"Ab ab AB", u"ab", true, {{3, 2}}},
        // An emoji is two units: the match after it starts at 3, not 2.
        MatchCase{"after an emoji", u"\U0001F600 ab", u"ab", true, {{3, 2}}},
        MatchCase{"at the very end", u"x\U0001F600ab", u"ab$", true, {{3, 2}}},
        MatchCase{"dot takes a whole emoji", u"a\U0001F600b", u"a.b", true, {{0, 4}}},
        MatchCase{"emoji as the match", u"x\U0001F600y\U0001F600", u"\U0001F600", true, {{1, 2}, {4, 2}}},
        // An unpaired surrogate is one unit of its own, matched by a dot.
        MatchCase{"unpaired high surrogate", u"\xD800" u"ab", u"ab", true, {{1, 2}}},
        MatchCase{"dot on an unpaired low surrogate", u"a\xDC00" u"b", u"a.b", true, {{0, 3}}},
        MatchCase{"no match", u"hello", u"xyz", true, {}},
        MatchCase{"empty matches advance", u"ab", u"x*", true, {{0, 0}, {1, 0}, {2, 0}}},
        MatchCase{"empty text", u"", u"a*", true, {{0, 0}}},
        MatchCase{"groups do not change the match", u"k=v; a=b", u"(\\w)=(\\w)", true, {{0, 3}, {5, 3}}},
        MatchCase{"anchors at the text's ends only", u"a\nb", u"^b", true, {}}),
    [](const auto& testInfo) { return std::to_string(testInfo.index); });

TEST(RegexMatches, InvalidOrEmptyPatternFails)
{
    EXPECT_FALSE(RegexHelper::Matches(QStringLiteral("abc"), QStringLiteral("(a"), true));
    EXPECT_FALSE(RegexHelper::Matches(QStringLiteral("abc"), QStringLiteral("[z-a]"), true));
    EXPECT_FALSE(RegexHelper::Matches(QStringLiteral("abc"), QString(), true));
}

TEST(RegexMatches, RunawayPatternStopsAtTheTimeLimit)
{
    // Catastrophic backtracking: exponential in the number of a's.
    const QString text = QString(40, QLatin1Char('a')) + QLatin1Char('b');
    // With no match possible, the nested quantifier backtracks through every split of the 40 a's;
    // the 50 ms limit makes both calls return an empty optional.
    EXPECT_FALSE(RegexHelper::Matches(text, QStringLiteral("(a+)+$"), true, std::chrono::milliseconds(50)));
    EXPECT_FALSE(RegexHelper::Replace(text, QStringLiteral("(a+)+$"), QStringLiteral("x"), std::chrono::milliseconds(50)));
}

TEST(RegexMatches, LongSearchAlongATextStopsAtTheTimeLimit)
{
    // Each attempt is cheap, but there are very many of them.
    const QString text(4'000'000, QLatin1Char('a'));
    // At each start, the lookahead scans all remaining a's for a c that never comes, so the work
    // grows with the square of the length.
    EXPECT_FALSE(RegexHelper::Matches(text, QStringLiteral("a{1,3}?(?=a*c)"), true, std::chrono::milliseconds(20)));
}

struct ReplaceCase {
    const char* name;
    const char16_t* text;
    const char16_t* find;
    const char16_t* replacement;
    const char16_t* expected;
};

class RegexReplaceTable : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(RegexReplaceTable, ReplacesEveryMatch)
{
    const auto& c = GetParam();
    const auto result = RegexHelper::Replace(Q(c.text), Q(c.find), Q(c.replacement));
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(*result, Q(c.expected)) << c.name;
}

// Replace ignores case, and the find text goes through ReplacePattern. "i.e." becomes \bi\.e\.\b,
// which needs a word character after the final period, so "i.e.x" is replaced and "i.e. x" is not.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexReplaceTable,
    ::testing::Values(
        ReplaceCase{"abbreviation as a word", u"see i.e.x", u"i.e.", u"that is", u"see that isx"},
        // No word boundary after the final period before a blank.
        ReplaceCase{"abbreviation before a blank", u"see i.e. x", u"i.e.", u"that is", u"see i.e. x"},
        ReplaceCase{"abbreviation is literal", u"see iXeY", u"i.e.", u"that is", u"see iXeY"},
        ReplaceCase{"upper-case abbreviation, any case", u"Ax ETC.b", u"ETC.", u"and so on", u"Ax and so onb"},
        // Mixed case is not in the table: a pattern whose periods match anything.
        ReplaceCase{"mixed case is a pattern", u"IXeY", u"I.e.", u"Z", u"Z"},
        ReplaceCase{"case-insensitive", u"Cat cAT", u"cat", u"dog", u"dog dog"},
        ReplaceCase{"whole match", u"ab", u"b", u"[$0]", u"a[b]"},
        ReplaceCase{"groups swapped", u"k=v", u"(\\w)=(\\w)", u"$2=$1", u"v=k"},
        ReplaceCase{"missing group is empty", u"ab", u"(a)|(x)", u"<$2>", u"<>b"},
        ReplaceCase{"group beyond the count is empty", u"ab", u"(a)", u"<$5>", u"<>b"},
        // With fewer than ten groups a group number has one digit.
        ReplaceCase{"one digit", u"ab", u"(a)", u"$10", u"a0b"},
        ReplaceCase{"dollar without digit", u"ab", u"a", u"$x$", u"$x$b"},
        ReplaceCase{"escaped dollar", u"ab", u"a", u"\\$1", u"$1b"},
        ReplaceCase{"escaped backslash", u"ab", u"a", u"\\\\", u"\\b"},
        ReplaceCase{"final backslash dropped", u"ab", u"a", u"x\\", u"xb"},
        ReplaceCase{"empty replacement", u"a-b-c", u"-", u"", u"abc"},
        ReplaceCase{"no match leaves the text", u"abc", u"z", u"y", u"abc"},
        ReplaceCase{"empty matches", u"ab", u"x*", u"-", u"-a-b-"},
        ReplaceCase{"emoji kept whole", u"\U0001F600a\U0001F600", u"a", u"b", u"\U0001F600b\U0001F600"},
        ReplaceCase{"unpaired surrogate kept", u"\xD800" u"a", u"a", u"b", u"\xD800" u"b"},
        ReplaceCase{"group holding an emoji", u"x\U0001F600y", u"x(.)y", u"$1$1", u"\U0001F600\U0001F600"}),
    [](const auto& testInfo) { return std::to_string(testInfo.index); });

TEST(RegexReplace, TwoDigitGroupsWithTenGroupsOrMore)
{
    const QString pattern = QStringLiteral("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)");
    // With ten groups, two digits are read, so "$10$1" gives group 10 then group 1: j then a.
    EXPECT_EQ(*RegexHelper::Replace(QStringLiteral("abcdefghij"), pattern, QStringLiteral("$10$1")),
              QStringLiteral("ja"));
    // Only two digits are read: the third is a literal.
    EXPECT_EQ(*RegexHelper::Replace(QStringLiteral("abcdefghij"), pattern, QStringLiteral("$100")),
              QStringLiteral("j0"));
}

TEST(RegexReplace, InvalidPatternFailsInsteadOfEmptyingTheText)
{
    EXPECT_FALSE(RegexHelper::Replace(QStringLiteral("keep me"), QStringLiteral("(unclosed"), QStringLiteral("x")));
    EXPECT_FALSE(RegexHelper::Replace(QStringLiteral("keep me"), QString(), QStringLiteral("x")));
}

TEST(ReplacePattern, OnlyTheTwelveExactAbbreviationsAreEscapedWords)
{
    // The lower-case and all-upper-case forms of six abbreviations each become \b, the text with
    // every period escaped, then \b; for example, vs. gives \bvs\.\b.
    for (const char* abbreviation : {"i.e.", "I.E.", "e.g.", "E.G.", "a.m.", "A.M.", "p.m.", "P.M.", "vs.", "VS.",
                                     "etc.", "ETC."}) {
        const QString find = QString::fromLatin1(abbreviation);
        EXPECT_EQ(RegexHelper::ReplacePattern(find),
                  QStringLiteral("\\b") + QString(find).replace(QLatin1Char('.'), QStringLiteral("\\.")) + QStringLiteral("\\b"));
    }
    // Any other form, such as mixed case or a missing final period, is returned unchanged and so
    // is used as a pattern.
    EXPECT_EQ(RegexHelper::ReplacePattern(QStringLiteral("Etc.")), QStringLiteral("Etc."));
    EXPECT_EQ(RegexHelper::ReplacePattern(QStringLiteral("i.e")), QStringLiteral("i.e"));
}

TEST(EscapedPattern, MatchesTheTextLiterally)
{
    const QString special = QStringLiteral("a.b*c+d?e(f)g[h]i{j}k^l$m|n\\o/p-q");
    // Every metacharacter in special must be escaped for the one match to cover it whole, starting
    // after the two x's at 2.
    const auto matches = RegexHelper::Matches(QStringLiteral("xx") + special + QStringLiteral("yy"),
                                              RegexHelper::EscapedPattern(special), true);
    ASSERT_TRUE(matches);
    ASSERT_EQ(matches->size(), 1u);
    EXPECT_EQ((*matches)[0].start, 2);
    EXPECT_EQ((*matches)[0].length, special.size());
}
