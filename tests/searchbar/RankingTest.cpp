// The keyword index and the ranked search, without a window.
#include "platform/KeyCodes.h"
#include "TestSupport.h"
#include "commands/NSKey.h"
#include "searchbar/SearchBarItemsObservable.h"
#include "searchbar/SearchbarHelper.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace zuvo;

namespace {

// The MacModifier bits that Item takes as its modifiers argument. They combine with |, as Group
// does with Command | Option.
constexpr quint64 Command = MacModifier::Command;
constexpr quint64 Option = MacModifier::Option;

// A command whose shortcut is the keys (two hex digits each) with modifiers.
RibbonItemRef Item(const QString& name, const QString& keys = {}, quint64 modifiers = 0)
{
    // Without keys the shorter RibbonItem constructor is used, so the item has no shortcut. Its
    // index entry then holds only the empty secondary keyword, as the Insert Arrow check shows.
    if (keys.isEmpty())
        return std::make_shared<RibbonItem>(QStringLiteral("id ") + name, name, true);
    // The id is the name with "id " in front, so ids stay distinct as long as names do. The checks
    // here compare names only.
    return std::make_shared<RibbonItem>(QStringLiteral("id ") + name, name, keys, modifiers, nullptr, true, true);
}

// Concatenates each key's hex code in order. For {A, X}, MakeIndexItem turns the result back into
// the shortcut part "ax".
QString Keys(std::initializer_list<NSKey> keys)
{
    QString hex;
    for (NSKey key : keys)
        hex += NSKeys::Hex(key);
    return hex;
}

// Keeps the order of items. Rank returns this order for an empty or blank query, which the last
// two worked examples check.
SearchbarHelper::SearchIndex Index(const QList<RibbonItemRef>& items)
{
    SearchbarHelper::SearchIndex index;
    for (const RibbonItemRef& item : items)
        index.push_back(SearchbarHelper::MakeIndexItem(item));
    return index;
}

// Results are compared by name, so two items with the same name could not be told apart here.
QStringList Names(const QList<RibbonItemRef>& items)
{
    QStringList names;
    for (const RibbonItemRef& item : items)
        names.append(item->Name);
    return names;
}

// The three indexes of the worked examples.
QList<RibbonItemRef> FourCommands()
{
    // Add Row and Delete Row share the key 3 and differ only in their modifier. A query naming a
    // modifier therefore separates them, as TypedShortcut and TheCommandSignFindsCommandShortcuts
    // show.
    return {Item(QStringLiteral("Align Left"), Keys({NSKey::A, NSKey::L})),
            Item(QStringLiteral("Align Matrix"), Keys({NSKey::A, NSKey::X})),
            Item(QStringLiteral("Add Row"), Keys({NSKey::D3}), Command),
            Item(QStringLiteral("Delete Row"), Keys({NSKey::D3}), Option)};
}

QList<RibbonItemRef> RowCommands()
{
    // Add Row on Top has no shortcut, so only its name words can hit.
    return {Item(QStringLiteral("Add Row"), Keys({NSKey::D3}), Command), Item(QStringLiteral("Add Row on Top")),
            Item(QStringLiteral("Add Top Key Takeaway"), Keys({NSKey::D6}), Command),
            Item(QStringLiteral("Delete Row"), Keys({NSKey::D3}), Option)};
}

QList<RibbonItemRef> InsertCommands()
{
    // Group's name has no "n", yet the query "n" finds it, through the text of its Command and
    // Option modifiers.
    return {Item(QStringLiteral("New Slide"), Keys({NSKey::N})),
            Item(QStringLiteral("Group"), Keys({NSKey::G}), Command | Option),
            Item(QStringLiteral("Insert Textbox"), Keys({NSKey::T})),
            Item(QStringLiteral("Align Left"), Keys({NSKey::A, NSKey::L}))};
}

TEST(Index, HoldsTheNameWordsAndTheShortcutParts)
{
    // Name words are lower-cased into keywords. The two-key shortcut gives "ax" followed by an
    // empty entry, while the one-key N below gives only "n".
    const auto matrix = SearchbarHelper::MakeIndexItem(Item(QStringLiteral("Align Matrix"), Keys({NSKey::A, NSKey::X})));
    EXPECT_EQ(matrix.keywords, (QStringList{"align", "matrix"}));
    EXPECT_EQ(matrix.secondaryKeywords, (QStringList{"ax", ""}));

    const auto comment = SearchbarHelper::MakeIndexItem(Item(QStringLiteral("Insert Comment"), Keys({NSKey::M}),
                                                             Command | MacModifier::Shift));
    // Modifiers are written as ⌘ and shft, joined to the lower-cased key letter by +.
    EXPECT_EQ(comment.secondaryKeywords, (QStringList{QStringLiteral("⌘+shft+m"), ""}));

    const auto slide = SearchbarHelper::MakeIndexItem(Item(QStringLiteral("New Slide"), Keys({NSKey::N})));
    EXPECT_EQ(slide.secondaryKeywords, QStringList{"n"});

    // A trailing space adds no word; no shortcut gives the empty keyword.
    const auto arrow = SearchbarHelper::MakeIndexItem(Item(QStringLiteral("Insert Arrow ")));
    EXPECT_EQ(arrow.keywords, (QStringList{"insert", "arrow"}));
    EXPECT_EQ(arrow.secondaryKeywords, QStringList{""});
    // The empty secondary keyword of an item without a shortcut does not match "a", so such an
    // item is not found through a shortcut for that query.
    EXPECT_FALSE(arrow.containsKeywordSecondary(QStringLiteral("a")));
}

TEST(Index, ModifierNamesMatchOnlyAsWholeWords)
{
    // Built directly from the keyword list, the secondary list and a value. The value plays no
    // part in these checks.
    const IndexItem<int> sign({}, {QStringLiteral("⌘")}, 0);
    EXPECT_TRUE(sign.containsKeywordSecondary(QStringLiteral("⌘")));
    // A secondary keyword that is a modifier name must equal the query word. "⌘+" contains it and
    // "Sh" is a prefix of "Shft", yet both fail.
    EXPECT_FALSE(sign.containsKeywordSecondary(QStringLiteral("⌘+")));
    const IndexItem<int> shift({}, {QStringLiteral("Shft")}, 0);
    EXPECT_FALSE(shift.containsKeywordSecondary(QStringLiteral("Sh")));
    EXPECT_TRUE(shift.containsKeywordSecondary(QStringLiteral("Shft")));
    // Any other keyword matches by containment.
    const IndexItem<int> text({QStringLiteral("align")}, {QStringLiteral("⌘+3")}, 0);
    // "⌘+3" is not a bare modifier name, so containment applies and "⌘" hits it.
    EXPECT_TRUE(text.containsKeywordSecondary(QStringLiteral("⌘")));
    EXPECT_TRUE(text.containsKeyword(QStringLiteral("lig")));
    // An empty query word hits nothing, although every keyword contains the empty string.
    EXPECT_FALSE(text.containsKeyword(QString()));
}

// name becomes the gtest case name through the lambda that ends the instantiation. commands builds
// a fresh item list for each case.
struct QueryCase {
    const char* name;
    QList<RibbonItemRef> (*commands)();
    QString query;
    QStringList expected;
};

class Query : public ::testing::TestWithParam<QueryCase> {};

TEST_P(Query, RanksTheHits)
{
    // Rank returns the hits best first. The expected list fixes the exact order and leaves out
    // items without a hit.
    EXPECT_EQ(Names(SearchbarHelper::Rank(Index(GetParam().commands()), GetParam().query)), GetParam().expected);
}

// From the cases: one or two query words need one hit, and three need two. A repeated word counts
// again. A name hit and a shortcut hit do not combine. Only plain spaces split words, so
// "align\tleft" is one word that matches nothing.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Query,
    ::testing::Values(
        QueryCase{"OneWordHitsNames", FourCommands, "row", {"Add Row", "Delete Row"}},
        QueryCase{"AShortcutHitRanksFirst", FourCommands, "al", {"Align Left", "Align Matrix"}},
        QueryCase{"MixedCaseWords", FourCommands, "Align AX", {"Align Matrix", "Align Left"}},
        QueryCase{"ThreeWordsNeedTwoHits", RowCommands, "add row top",
                  {"Add Row on Top", "Add Row", "Add Top Key Takeaway"}},
        QueryCase{"ModifierTextsContainLetters", InsertCommands, "n",
                  {"New Slide", "Group", "Insert Textbox", "Align Left"}},
        QueryCase{"WordsHitInsideKeywords", FourCommands, "lig", {"Align Left", "Align Matrix"}},
        QueryCase{"SpacesAroundAndBetweenChangeNothing", FourCommands, "  align   ax ", {"Align Matrix", "Align Left"}},
        QueryCase{"ATabStaysInsideItsWord", FourCommands, "align\tleft", {}},
        QueryCase{"TwoWordsNeedOneHit", FourCommands, "delete matrix", {"Align Matrix", "Delete Row"}},
        // A name hit and a shortcut hit do not add up.
        QueryCase{"HitsOfDifferentKindsDoNotAddUp", FourCommands, "matrix ax zzz", {}},
        QueryCase{"TheCommandSignFindsCommandShortcuts", FourCommands, "⌘", {"Add Row"}},
        QueryCase{"TypedShortcut", FourCommands, "Option+3", {"Delete Row"}},
        QueryCase{"ARepeatedWordCountsTwice", RowCommands, "row row top",
                  {"Add Row on Top", "Add Row", "Delete Row"}},
        QueryCase{"NoHitLeavesNothing", FourCommands, "zzz", {}},
        QueryCase{"ABlankQueryGivesTheIndexInOrder", FourCommands, " \t ",
                  {"Align Left", "Align Matrix", "Add Row", "Delete Row"}},
        QueryCase{"AnEmptyQueryGivesTheIndexInOrder", RowCommands, "",
                  {"Add Row", "Add Row on Top", "Add Top Key Takeaway", "Delete Row"}}),
    [](const ::testing::TestParamInfo<QueryCase>& testInfo) { return std::string(testInfo.param.name); });

// A decomposed "cafe" plus combining accent, and an upper-case "CAFÉ", both find only the
// precomposed name. Matching therefore ignores case and canonical form, and "Cafe Menu" does not
// match é.
TEST(Query, CanonicallyEquivalentTextsMatch)
{
    const QList<RibbonItemRef> items = {Item(QStringLiteral("Caf\u00E9 Menu")), Item(QStringLiteral("Cafe Menu"))};
    EXPECT_EQ(Names(SearchbarHelper::Rank(Index(items), QStringLiteral("cafe\u0301"))), QStringList{"Caf\u00E9 Menu"});
    EXPECT_EQ(Names(SearchbarHelper::Rank(Index(items), QStringLiteral("CAF\u00C9"))), QStringList{"Caf\u00E9 Menu"});
}

TEST(Query, ReplacesTheShownListFromTheWholeIndexEachTime)
{
    // The index and the shown list live in SearchbarHelper, not in this test, so any bar left open
    // is closed before the counts are taken.
    SearchbarHelper::CloseSearchBar();
    SearchbarHelper::createIndex(FourCommands());
    ASSERT_EQ(SearchbarHelper::indexItems().size(), 4u);
    SearchbarHelper::search(QStringLiteral("row"));
    EXPECT_EQ(Names(SearchbarHelper::searchBarItemsObservable().SearchBarItems()), (QStringList{"Add Row", "Delete Row"}));
    // Not a refinement of the last result.
    SearchbarHelper::search(QStringLiteral("align"));
    EXPECT_EQ(Names(SearchbarHelper::searchBarItemsObservable().SearchBarItems()),
              (QStringList{"Align Left", "Align Matrix"}));
    SearchbarHelper::CloseSearchBar();
    // CloseSearchBar empties both the index and the shown list.
    EXPECT_TRUE(SearchbarHelper::indexItems().empty());
    EXPECT_TRUE(SearchbarHelper::searchBarItemsObservable().SearchBarItems().isEmpty());
}

} // namespace
