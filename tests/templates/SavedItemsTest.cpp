// The saved slides and snippets scan and search: which files make entries,
// their order by creation date, and the search's matches.
#include "templates/SavedItems.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace zuvo::SavedItems;

namespace {

// Creates an empty file. A failed open stops only this helper, so the test goes on and fails later
// on a missing entry.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Lists the item names in the order ScanFolder returned them, so a test can compare the ordering.
QStringList Names(const std::vector<ListItem>& items)
{
    QStringList names;
    for (const auto& item : items)
        names << item.Name;
    return names;
}

class SavedItemScan : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, which is removed when the fixture is destroyed.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    // Creation dates the test sets, by file name; none for others.
    CreationDate dates(std::map<QString, int> hours) const
    {
        // Builds the CreationDate callback. A file named in hours gets that hour on one fixed day,
        // and any other file gets no date. This orders entries without touching real file times.
        return [hours](const QFileInfo& file) -> std::optional<QDateTime> {
            auto it = hours.find(file.fileName());
            if (it == hours.end())
                return std::nullopt;
            return QDateTime(QDate(2026, 1, 5), QTime(it->second, 0));
        };
    }
    QTemporaryDir folder;
};

TEST_F(SavedItemScan, OnlyVisiblePresentationsWithTheirPictureAreListed)
{
    // An entry needs a .pptx and a .jpg of the same stem. b lacks its picture, c its presentation,
    // .d is hidden, E.PPTX has an upper-case extension, and sub is not descended into. That leaves
    // only a.
    for (const char* name : {"a.pptx", "a.jpg", "b.pptx", "c.jpg", ".d.pptx", ".d.jpg", "E.PPTX", "E.jpg"})
        Touch(path(QString::fromLatin1(name)));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    Touch(path(QStringLiteral("sub/f.pptx")));
    Touch(path(QStringLiteral("sub/f.jpg")));
    const auto items = ScanFolder(folder.path());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Name, QStringLiteral("a"));
    EXPECT_EQ(items[0].PPTX, path(QStringLiteral("a.pptx")));
    EXPECT_EQ(items[0].JPG, path(QStringLiteral("a.jpg")));
}

TEST_F(SavedItemScan, NewestComeFirstAndOnlyTheLastExtensionGoes)
{
    for (const char* name : {"ten.pptx", "ten.jpg", "noon.pptx", "noon.jpg", "Plan.final.pptx", "Plan.final.jpg"})
        Touch(path(QString::fromLatin1(name)));
    // Dates are looked up by the .pptx name. noon at 12, Plan.final at 11 and ten at 10 give
    // newest first. Plan.final keeps its inner dot because only the last extension is removed.
    const auto items =
        ScanFolder(folder.path(), dates({{QStringLiteral("ten.pptx"), 10}, {QStringLiteral("Plan.final.pptx"), 11},
                                         {QStringLiteral("noon.pptx"), 12}}));
    EXPECT_EQ(Names(items), (QStringList{QStringLiteral("noon"), QStringLiteral("Plan.final"), QStringLiteral("ten")}));
}

TEST_F(SavedItemScan, AnEntryWithoutADateStaysListed)
{
    for (const char* name : {"x.pptx", "x.jpg", "y.pptx", "y.jpg"})
        Touch(path(QString::fromLatin1(name)));
    // y gets no date yet is still listed beside the dated x.
    const auto items = ScanFolder(folder.path(), dates({{QStringLiteral("x.pptx"), 9}}));
    EXPECT_EQ(items.size(), 2u);
}

TEST_F(SavedItemScan, AMissingFolderGivesNothingAndOneErrorLine)
{
    // Standard output is captured to check that a missing folder prints exactly one line starting
    // with "Error: " and yields no items.
    testing::internal::CaptureStdout();
    const auto items = ScanFolder(path(QStringLiteral("missing")));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(printed.rfind("Error: ", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
}

// kept is the names expected to match, in input order.
struct SearchCase {
    const char* name;
    const char* text;
    QStringList kept;
};

class SavedItemSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SavedItemSearch, KeepsNamesHoldingTheTextInAnyCase)
{
    QStringList kept;
    for (const char* name : {"Sales Deck", "DECK 2", "Budget", "Großes Ziel"}) {
        // Only Name is filled; the search is expected to look at the name alone.
        const ListItem item{QString::fromUtf8(name), {}, {}};
        if (SearchFunc(item, QString::fromUtf8(GetParam().text)))
            kept << item.Name;
    }
    EXPECT_EQ(kept, GetParam().kept);
}

// Matching is a case-insensitive substring test. Empty text keeps every name. The text is not
// trimmed, so "deck " matches only "DECK 2". Case folding does not turn ß into SS, so "GROSSES"
// matches nothing while "GROß" does.
INSTANTIATE_TEST_SUITE_P(
    Texts, SavedItemSearch,
    ::testing::Values(SearchCase{"Empty", "", {"Sales Deck", "DECK 2", "Budget", "Großes Ziel"}},
                      SearchCase{"Deck", "deck", {"Sales Deck", "DECK 2"}},
                      SearchCase{"Space", " ", {"Sales Deck", "DECK 2", "Großes Ziel"}},
                      SearchCase{"NotTrimmed", "deck ", {"DECK 2"}},
                      SearchCase{"NonAscii", "GROSSES", {}},
                      SearchCase{"Umlaut", "GROß", {"Großes Ziel"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
