/*
 * Covers TranslateHelper's batching, character counting and break-tag replacement. MakeBatches
 * groups texts in their order into batches of at most 1000 texts and 5000 characters, and the
 * check joins the batches back to prove nothing is reordered, split or dropped. Characters are
 * counted by CharacterCount as grapheme clusters, not UTF-16 units. ReplaceBreakTags turns a fixed
 * set of exact spellings into vertical tabs.
 */
#include "translate/TranslateHelper.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zuvo;

namespace {

QString Repeat(const QString& unit, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

// Each length becomes a text of that many 'x' characters, so the batch limits are easy to hit
// exactly.
QStringList Texts(std::initializer_list<int> lengths)
{
    QStringList texts;
    for (int n : lengths)
        texts.push_back(QString(n, u'x'));
    return texts;
}

struct BatchCase {
    const char* name;
    QStringList texts;
    std::vector<int> batchSizes; // texts per batch
};

class Batching : public ::testing::TestWithParam<BatchCase> {};

TEST_P(Batching, CutsByCharactersAndTexts)
{
    // A single text over the limit is never split. It stays whole in a batch of its own.
    const auto batches = TranslateHelper::MakeBatches(GetParam().texts);
    std::vector<int> sizes;
    QStringList joined;
    for (const auto& batch : batches) {
        sizes.push_back(static_cast<int>(batch.size()));
        joined += batch;
    }
    EXPECT_EQ(sizes, GetParam().batchSizes);
    EXPECT_EQ(joined, GetParam().texts) << "never reordered, split or dropped";
}

QStringList Ones(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(QStringLiteral("a"));
    return texts;
}

const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80");                 // two units
const QString Accented = QStringLiteral("e\u0301");                          // two code points, one character
const QString Family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");

INSTANTIATE_TEST_SUITE_P(
    Cases, Batching,
    ::testing::Values(BatchCase{"None", {}, {}}, BatchCase{"ThousandOnes", Ones(1000), {1000}},
                      BatchCase{"ThousandAndOneOnes", Ones(1001), {1000, 1}},
                      BatchCase{"ExactlyFiveThousand", Texts({3000, 2000}), {2}},
                      BatchCase{"FiveThousandAndOne", Texts({3000, 2001}), {1, 1}},
                      BatchCase{"LongFirstTextAlone", Texts({6000, 10}), {1, 1}},
                      BatchCase{"EmptyTextJoins", Texts({10, 0, 10}), {3}},
                      BatchCase{"EmojiCountOnce", {Repeat(Emoji, 2500), Repeat(Emoji, 2500)}, {2}},
                      BatchCase{"EmojiOneOver", {Repeat(Emoji, 2500), Repeat(Emoji, 2501)}, {1, 1}},
                      BatchCase{"CombiningAccentsCountOnce", {Repeat(Accented, 2500), Repeat(Accented, 2500)}, {2}},
                      BatchCase{"ZwjFamiliesCountOnce", {Repeat(Family, 4999), Family}, {2}},
                      BatchCase{"ZwjFamiliesOneOver", {Repeat(Family, 5000), Family}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterCount, CountsGraphemeClusters)
{
    EXPECT_EQ(TranslateHelper::CharacterCount(QString()), 0);
    EXPECT_EQ(TranslateHelper::CharacterCount(QStringLiteral("abc")), 3);
    // A CR LF pair counts as one cluster.
    EXPECT_EQ(TranslateHelper::CharacterCount(QStringLiteral("a\r\nb")), 3);
    EXPECT_EQ(TranslateHelper::CharacterCount(Accented), 1);
    EXPECT_EQ(TranslateHelper::CharacterCount(QStringLiteral("a") + Accented), 2);
    EXPECT_EQ(TranslateHelper::CharacterCount(Emoji + Emoji), 2);
    EXPECT_EQ(TranslateHelper::CharacterCount(Family), 1);
    // A combining mark after a Latin-1 letter joins it.
    EXPECT_EQ(TranslateHelper::CharacterCount(QStringLiteral("\u00E9\u0301x")), 2);
}

struct TagCase {
    const char* name;
    const char* in;
    const char* out;
};

class BreakTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(BreakTags, BecomeVerticalTabsAsPlainText)
{
    // The tag spellings are matched as plain text, not as patterns. The literal pattern text is
    // replaced too, while upper case or a blank inside the tag is left alone.
    EXPECT_EQ(TranslateHelper::ReplaceBreakTags(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(Tags, BreakTags,
                         ::testing::Values(TagCase{"Closing", "a</br>b", "a\vb"}, TagCase{"SelfClosing", "a<br/>b", "a\vb"},
                                           TagCase{"LiteralClosingPattern", "a</\\s*br>b", "a\vb"},
                                           TagCase{"LiteralSelfClosingPattern", "a<\\s*br\\s*/>b", "a\vb"},
                                           TagCase{"UpperCaseStays", "a</BR>b", "a</BR>b"},
                                           TagCase{"BlankInsideStays", "a< br/>b", "a< br/>b"},
                                           TagCase{"Several", "<br/><br/></br>", "\v\v\v"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
