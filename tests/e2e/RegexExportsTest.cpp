// The regular-expression exports as the macro code calls them: calculate,
// then fetch into a host array; replace into a host buffer.
#include "E2E.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace zuvo::test;

namespace {

// The pointer stays valid only while the string lives. For the temporaries passed here, that lasts
// until the end of the full call expression.
const char16_t* Z(const std::u16string& s)
{
    return s.c_str();
}

int32_t Calculate(const std::u16string& text, const std::u16string& pattern, VbaBool caseSensitive)
{
    auto calculate = ZUVO_EXPORT_FN(RegexMatchCalculate);
    // Returns -2 when the export is missing, a value none of the tests expect from the export
    // itself.
    return calculate ? calculate(Z(text), Z(pattern), caseSensitive) : -2;
}

std::vector<std::pair<int, int>> Fetch(int32_t count, int32_t* result)
{
    auto fetch = ZUVO_EXPORT_FN(RegexMatchGetResult);
    // The guarded buffer holds exactly count records. Its guard shows whether the fetch wrote past
    // them.
    GuardedBuffer<RegexMatchStruct> buffer(static_cast<std::size_t>(count));
    *result = fetch(buffer.data(), count);
    EXPECT_TRUE(buffer.guardIntact());
    std::vector<std::pair<int, int>> pairs;
    // On success all count records are read back as (start, length) pairs. On failure the buffer
    // must still be in its initial state.
    if (*result == 0) {
        for (int i = 0; i < count; ++i)
            pairs.emplace_back(buffer[i].start, buffer[i].length);
    } else {
        EXPECT_TRUE(buffer.untouched());
    }
    return pairs;
}

} // namespace

TEST(RegexMatchExports, CalculateThenFetchOnce)
{
    // A flag of 0 matches without regard to case: "Ab", "ab" and "AB" at offsets 0, 3 and 6, each
    // two units long.
    ASSERT_EQ(Calculate(u"Ab ab AB", u"ab", 0), 3);
    int32_t result = 0;
    // A successful fetch must have its count equal the calculated one.
    EXPECT_EQ(Fetch(3, &result), (std::vector<std::pair<int, int>>{{0, 2}, {3, 2}, {6, 2}}));
    EXPECT_EQ(result, 0);
    // The first fetch removed the entry.
    Fetch(3, &result);
    // The first fetch consumed the result, so a second fetch with the same count fails.
    EXPECT_EQ(result, -1);
}

TEST(RegexMatchExports, CaseSensitiveWithAnyNonZeroBoolean)
{
    ASSERT_EQ(Calculate(u"Ab ab AB", u"ab", -1), 1);
    // Both -1 and 1 count as case-sensitive, so only "ab" at offset 3 matches. The second
    // calculation replaces the first.
    ASSERT_EQ(Calculate(u"Ab ab AB", u"ab", 1), 1);
    int32_t result = 0;
    EXPECT_EQ(Fetch(1, &result), (std::vector<std::pair<int, int>>{{3, 2}}));
}

TEST(RegexMatchExports, CountMismatchKeepsTheEntry)
{
    ASSERT_EQ(Calculate(u"a a a", u"a", -1), 3);
    int32_t result = 0;
    // A count of 2 or 4 against three matches fails without writing and leaves the result in
    // place. The fetch with 3 still succeeds.
    Fetch(2, &result);
    EXPECT_EQ(result, -1);
    Fetch(4, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Fetch(3, &result).size(), 3u);
    EXPECT_EQ(result, 0);
}

TEST(RegexMatchExports, NewCalculationReplacesTheParkedOne)
{
    ASSERT_EQ(Calculate(u"a a a", u"a", -1), 3);
    // The later result of one match replaces the earlier three, so a fetch for 3 fails while a
    // fetch for 1 returns {0, 1}.
    ASSERT_EQ(Calculate(u"b", u"b", -1), 1);
    int32_t result = 0;
    Fetch(3, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Fetch(1, &result), (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST(RegexMatchExports, NoMatchesGiveNothingToFetch)
{
    ASSERT_EQ(Calculate(u"hello", u"xyz", -1), 0);
    auto fetch = ZUVO_EXPORT_FN(RegexMatchGetResult);
    GuardedBuffer<RegexMatchStruct> buffer(1);
    // With zero matches nothing is kept. Fetches with counts 0 and 1 both fail, and neither
    // writes.
    EXPECT_EQ(fetch(buffer.data(), 0), -1);
    EXPECT_EQ(fetch(buffer.data(), 1), -1);
    EXPECT_TRUE(buffer.untouched());
}

TEST(RegexMatchExports, InvalidPatternParksNothingAndKeepsTheEarlierEntry)
{
    ASSERT_EQ(Calculate(u"aa", u"a", -1), 2);
    // An unbalanced group and an empty pattern both return -1 and leave the earlier two-match
    // result ready to fetch.
    EXPECT_EQ(Calculate(u"aa", u"(a", -1), -1);
    EXPECT_EQ(Calculate(u"aa", u"", -1), -1);
    int32_t result = 0;
    EXPECT_EQ(Fetch(2, &result).size(), 2u);
    EXPECT_EQ(result, 0);
}

TEST(RegexMatchExports, OffsetsCountUtf16Units)
{
    // An emoji (two units) and an unpaired surrogate (one unit) before the matches.
    ASSERT_EQ(Calculate(u"\U0001F600ab\xD800" u"ab", u"ab", -1), 2);
    int32_t result = 0;
    EXPECT_EQ(Fetch(2, &result), (std::vector<std::pair<int, int>>{{2, 2}, {5, 2}}));
}

TEST(RegexMatchExports, NullPointersAreRejected)
{
    auto calculate = ZUVO_EXPORT_FN(RegexMatchCalculate);
    auto fetch = ZUVO_EXPORT_FN(RegexMatchGetResult);
    EXPECT_EQ(calculate(nullptr, u"a", 0), -1);
    EXPECT_EQ(calculate(u"a", nullptr, 0), -1);
    ASSERT_EQ(Calculate(u"a", u"a", 0), 1);
    // A null buffer or a negative count fails without consuming the result, as the final fetch
    // returning 0 shows.
    EXPECT_EQ(fetch(nullptr, 1), -1);
    GuardedBuffer<RegexMatchStruct> buffer(1);
    EXPECT_EQ(fetch(buffer.data(), -1), -1);
    EXPECT_TRUE(buffer.untouched());
    EXPECT_EQ(fetch(buffer.data(), 1), 0); // still parked
}

// ---- RegexReplace ----------------------------------------------------------

TEST(RegexReplaceExport, AsksForALargerBufferThenWrites)
{
    auto replace = ZUVO_EXPORT_FN(RegexReplace);
    ASSERT_NE(replace, nullptr);
    const std::u16string expected = u"see that isx"; // 12 units
    GuardedBuffer<ZuvoChar> small(11);
    // '.' matches any character, so "i.e." is replaced. 9 units minus 4 plus 7 gives 12. With room
    // for 11, the call returns the 12 it needs and writes nothing.
    EXPECT_EQ(replace(u"see i.e.x", u"i.e.", u"that is", small.data(), 11), 12);
    EXPECT_TRUE(small.untouched());
    EXPECT_TRUE(small.guardIntact());

    GuardedBuffer<ZuvoChar> exact(12);
    // With exactly 12 units it returns 0 and fills the buffer. The intact guard shows no
    // terminator was written past the text.
    EXPECT_EQ(replace(u"see i.e.x", u"i.e.", u"that is", exact.data(), 12), 0);
    EXPECT_EQ(std::u16string(exact.data(), 12), expected);
    EXPECT_TRUE(exact.guardIntact()); // no terminator written

    // Asking for the length with no buffer at all.
    EXPECT_EQ(replace(u"see i.e.x", u"i.e.", u"that is", nullptr, 0), 12);
}

TEST(RegexReplaceExport, LengthsCountUtf16Units)
{
    auto replace = ZUVO_EXPORT_FN(RegexReplace);
    // The replacement is three UTF-16 units (two for the emoji, one for the surrogate), and that
    // is both the reported and the written length.
    EXPECT_EQ(replace(u"a", u"a", u"\U0001F600\xD800", nullptr, 0), 3);
    GuardedBuffer<ZuvoChar> buffer(3);
    EXPECT_EQ(replace(u"a", u"a", u"\U0001F600\xD800", buffer.data(), 3), 0);
    EXPECT_EQ(std::u16string(buffer.data(), 3), std::u16string(u"\U0001F600\xD800"));
    EXPECT_TRUE(buffer.guardIntact());
}

TEST(RegexReplaceExport, EmptyResultWritesNothing)
{
    auto replace = ZUVO_EXPORT_FN(RegexReplace);
    GuardedBuffer<ZuvoChar> buffer(4);
    // Replacing every "a" with nothing leaves an empty result. It returns 0 and writes nothing.
    EXPECT_EQ(replace(u"aaa", u"a", u"", buffer.data(), 4), 0);
    EXPECT_TRUE(buffer.untouched());
}

TEST(RegexReplaceExport, FailureLeavesTheBufferAndSaysSo)
{
    auto replace = ZUVO_EXPORT_FN(RegexReplace);
    GuardedBuffer<ZuvoChar> buffer(32);
    // An unbalanced pattern, an empty pattern, each null input, a negative size and a null buffer
    // with a positive size all return -1 and leave the buffer untouched.
    EXPECT_EQ(replace(u"keep me", u"(unclosed", u"x", buffer.data(), 32), -1);
    EXPECT_EQ(replace(u"keep me", u"", u"x", buffer.data(), 32), -1);
    EXPECT_EQ(replace(nullptr, u"a", u"x", buffer.data(), 32), -1);
    EXPECT_EQ(replace(u"a", nullptr, u"x", buffer.data(), 32), -1);
    EXPECT_EQ(replace(u"a", u"a", nullptr, buffer.data(), 32), -1);
    EXPECT_EQ(replace(u"a", u"a", u"x", buffer.data(), -1), -1);
    EXPECT_EQ(replace(u"a", u"a", u"x", nullptr, 32), -1);
    EXPECT_TRUE(buffer.untouched());
}
