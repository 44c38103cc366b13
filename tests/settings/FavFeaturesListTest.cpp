// The favourite-commands list: its order, its filter and its checks, which
// stay in step with the window's favourites.
#include "core/SettingsHelper.h"
#include "core/Paths.h"
#include "settings/FavFeaturesList.h"
#include "settings/SettingsWindowModel.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

using Commands = QList<FavFeaturesList::Command>;

class FavList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT stops the test here if the user-data directory cannot be created, before any
        // settings are saved.
        ASSERT_TRUE(QDir().mkpath(StaticHelper::UserDataPath()));
        // Resetting to a default model and writing it to the file gives every test the same
        // starting point, so favourites set by one test cannot leak into the next.
        SettingsHelper::SetCurrent(SettingsModel());
        SettingsHelper::SaveSettings();
    }

    // Collects the ids of every row, hidden or not, in list order, so it shows the sort alone,
    // apart from any filter.
    static QStringList Ids(const FavFeaturesList& list)
    {
        QStringList ids;
        for (const CheckboxListItem& item : list.list())
            ids << item.id;
        return ids;
    }
    // Walks rows from 0 to size()-1 and keeps the labels isShown accepts, so the result follows
    // the sorted row order and not the order the commands were given in.
    static QStringList ShownLabels(const FavFeaturesList& list)
    {
        QStringList labels;
        for (int row = 0; row < list.size(); ++row) {
            if (list.isShown(row))
                labels << list.list()[static_cast<std::size_t>(row)].Label;
        }
        return labels;
    }
};

// name becomes the test's name through the lambda given to the instantiation; commands are in
// search-bar order; ids is the expected row order.
struct SortCase {
    const char* name;
    Commands commands;
    QStringList ids; // in the order listed
};

class FavListSort : public FavList, public ::testing::WithParamInterface<SortCase> {};

// Labels are compared code point by code point after composition, and equal labels keep their
// search-bar order. For example, 'Z' (U+005A) sorts before 'a' (U+0061), which gives c, b, a, d;
// U+FF21 sorts before U+1F600 even though U+1F600's first UTF-16 unit (0xD83D) is smaller.
TEST_P(FavListSort, ListsInComposedScalarOrderKeepingTies)
{
    SettingsWindowModel window;
    FavFeaturesList list(GetParam().commands, window);
    EXPECT_EQ(Ids(list), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FavListSort,
    ::testing::Values(
        SortCase{"CapitalsBeforeSmallLetters",
                 {{"a", "align"}, {"b", "Zoom"}, {"c", "Align"}, {"d", "zebra"}},
                 {"c", "b", "a", "d"}},
        // "É" precomposed and "E" with a combining acute are one label.
        SortCase{"EqualAfterCompositionKeepSearchBarOrder",
                 {{"x", QString::fromUtf8("E\u0301cho")}, {"y", QString::fromUtf8("\u00C9cho")}, {"z", "Echo"}},
                 {"z", "x", "y"}},
        SortCase{"EqualLabelsKeepSearchBarOrder", {{"b", "Same"}, {"a", "Same"}, {"c", "Same"}}, {"b", "a", "c"}},
        // A character beyond U+FFFF after one just below it.
        SortCase{"BeyondTheBasicPlaneLast",
                 {{"emoji", QString::fromUtf8("\U0001F600 Smile")}, {"fw", QString::fromUtf8("\uFF21 Wide")}},
                 {"fw", "emoji"}},
        SortCase{"NoCommands", {}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct FilterCase {
    const char* name;
    QString word;
    QStringList shown;
};

// Sorted, these give "ALIGN centre", "Align Matrix", "Aligned", "Paste", "Smart align", "crème":
// 'L' (0x4C) sorts before 'l', and the small 'c' sorts after every capital.
const Commands FilterCommands{{"1", "Align Matrix"}, {"2", "ALIGN centre"}, {"3", "Smart align"},
                              {"4", "Paste"},        {"5", "crème"},        {"6", "Aligned"}};

class FavListFilter : public FavList, public ::testing::WithParamInterface<FilterCase> {};

// An explicit English locale keeps the case folding fixed whatever the machine's locale, and
// shownCount must agree with the rows isShown accepts.
TEST_P(FavListFilter, ShowsTheLabelsHoldingTheWordWhateverTheCase)
{
    SettingsWindowModel window;
    FavFeaturesList list(FilterCommands, window, QLocale(QLocale::English));
    list.setSearchKeyWord(GetParam().word);
    EXPECT_EQ(ShownLabels(list), GetParam().shown);
    EXPECT_EQ(list.shownCount(), GetParam().shown.size());
}

// Matching is a case-insensitive substring test on the word as typed. " " keeps only the three
// labels that contain a space. "align " drops "Smart align" because nothing follows its "align".
// "creme" finds nothing because the grave accent counts. The combining grave composes into
// "CRÈME", which matches "crème".
INSTANTIATE_TEST_SUITE_P(
    Words, FavListFilter,
    ::testing::Values(
        FilterCase{"Empty", "", {"ALIGN centre", "Align Matrix", "Aligned", "Paste", "Smart align", "crème"}},
        FilterCase{"AllCapitals", "ALIGN", {"ALIGN centre", "Align Matrix", "Aligned", "Smart align"}},
        FilterCase{"AllSmall", "align", {"ALIGN centre", "Align Matrix", "Aligned", "Smart align"}},
        FilterCase{"OneSpace", " ", {"ALIGN centre", "Align Matrix", "Smart align"}},
        FilterCase{"UntrimmedWord", "align ", {"ALIGN centre", "Align Matrix"}},
        FilterCase{"DiacriticsCount", "creme", {}},
        FilterCase{"ComposedAlike", QString::fromUtf8("CRE\u0300ME"), {"crème"}},
        FilterCase{"Nothing", "zzz", {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// SaveSettings is needed because the window model loads its copy from the file. A stored id with
// no command ("gone") checks no row and does not stop "4" from being checked.
TEST_F(FavList, RowsAreCheckedExactlyForTheStoredFavourites)
{
    SettingsHelper::Update([](SettingsModel& s) { s.FavFeatures = {"4", "gone"}; });
    SettingsHelper::SaveSettings();
    SettingsWindowModel window;
    FavFeaturesList list(FilterCommands, window);
    // Streaming the id names the row that failed.
    for (const CheckboxListItem& item : list.list())
        EXPECT_EQ(item.isChecked, item.id == QLatin1String("4")) << item.id.toStdString();
}

TEST_F(FavList, ACheckedRowHiddenByTheFilterStaysCheckedAndAFavourite)
{
    SettingsWindowModel window;
    FavFeaturesList list(FilterCommands, window);
    // The row is looked up by id because sorting puts "Paste" at index 3, not where it sits in
    // FilterCommands.
    const int paste = static_cast<int>(Ids(list).indexOf("4"));
    list.setChecked(paste, true);
    list.setSearchKeyWord(QStringLiteral("align"));
    EXPECT_FALSE(list.isShown(paste));
    // Hiding a row by the filter leaves the window's favourites unchanged.
    EXPECT_EQ(window.favFeatures(), QStringList{"4"});
    list.setSearchKeyWord(QString());
    EXPECT_TRUE(list.isShown(paste));
    EXPECT_TRUE(list.list()[static_cast<std::size_t>(paste)].isChecked);

    list.setChecked(paste, false);
    EXPECT_TRUE(window.favFeatures().isEmpty());
    // Checking an already checked row a second time adds no duplicate entry.
    list.setChecked(paste, true);
    list.setChecked(paste, true);
    EXPECT_EQ(window.favFeatures(), QStringList{"4"});
}

TEST_F(FavList, AKeystrokeReportsOnlyTheRowsWhoseVisibilityChanged)
{
    SettingsWindowModel window;
    FavFeaturesList list(FilterCommands, window);
    // setSearchKeyWord returns only the rows whose visibility changed. "a" hides "crème" alone,
    // and "al" then hides "Paste". Repeating "al" changes nothing, and clearing the word shows
    // both rows again.
    EXPECT_EQ(list.setSearchKeyWord(QStringLiteral("a")).size(), 1u); // only "crème" hides
    EXPECT_EQ(list.setSearchKeyWord(QStringLiteral("al")).size(), 1u); // "Paste" hides
    EXPECT_TRUE(list.setSearchKeyWord(QStringLiteral("al")).empty());
    EXPECT_EQ(list.setSearchKeyWord(QString()).size(), 2u);
}

TEST(FavListFilterRule, FollowsTheLocaleCaseRules)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Arguments are label, then word; the locale is optional. A trailing space in the word must
    // appear in the label, and an empty word matches any label.
    EXPECT_TRUE(FavFeaturesList::itemsFilterCondition(QStringLiteral("Align"), QStringLiteral("aLiGn")));
    EXPECT_FALSE(FavFeaturesList::itemsFilterCondition(QStringLiteral("Align"), QStringLiteral("Align ")));
    EXPECT_TRUE(FavFeaturesList::itemsFilterCondition(QStringLiteral("Anything"), QString()));
    // Dotted capital I is a small i only in Turkish.
    EXPECT_TRUE(FavFeaturesList::itemsFilterCondition(QString::fromUtf8("\u0130stanbul"), "istanbul", turkish));
}

} // namespace
