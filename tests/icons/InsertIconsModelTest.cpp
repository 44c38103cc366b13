/*
 * Exercises InsertIconsModel, the state behind the icon-insertion view, against the loopback back
 * end: search-term handling, category fallback, suggestions, filtering of result cells, insertion
 * by download and callback, teardown while requests are in flight, and the no-results versus
 * offline text fed by connectivity checks. Make builds a model whose insertion callback appends to
 * the fixture's inserted list. Search and Insert start the asynchronous step and pump the event
 * loop until the model's loading or inserting flag drops. SetUp restores the service's defaults,
 * signs in and then clears recorded requests, so each test sees only its own traffic.
 */
#include "IconsTestEnvironment.h"

#include "core/TempFiles.h"
#include "icons/InsertIconsModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

backend::FakeBackend& Backend() { return IconsTestEnvironment::Backend(); }
backend::IconService& Service() { return IconsTestEnvironment::Icons(); }

// One call of the model's insertion callback: the downloaded file, the tag of pairs and the cell's
// position.
struct Insertion {
    QString path;
    QString tag;
    int32_t position;
};

// Compared before and after, to show that an abandoned insertion leaves no file in the icons
// folder.
int IconFileCount()
{
    return static_cast<int>(QDir(StaticHelper::TempFolder() + QStringLiteral("/icons")).entryList(QDir::Files).size());
}

class InsertIconsModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetIconService();
        SignIn();
        Backend().clearRequests();
    }
    void TearDown() override { SignOut(); }

    // Defaults: empty field, no categories, mode "S"; the callback captures the fixture, so each
    // call lands in inserted.
    std::unique_ptr<InsertIconsModel> Make(const QString& text = QString(), QStringList categories = {},
                                           const QString& mode = QStringLiteral("S"))
    {
        return std::make_unique<InsertIconsModel>(
            [this](const QString& path, const QString& tag, int32_t position) { inserted.push_back({path, tag, position}); },
            text, std::move(categories), mode);
    }

    // Returns PumpUntil's result, false on timeout, so callers can ASSERT that the search
    // finished.
    static bool Search(InsertIconsModel& model)
    {
        model.searchClicked();
        return PumpUntil([&] { return !model.isLoading(); });
    }

    // The inserting and busy flags must already be set right after insertIcon, before any event is
    // pumped.
    bool Insert(InsertIconsModel& model, int cell)
    {
        model.insertIcon(model.items()[cell]);
        EXPECT_TRUE(model.isInserting());
        EXPECT_TRUE(model.isBusy());
        return PumpUntil([&] { return !model.isInserting(); });
    }

    std::vector<Insertion> inserted;
};

TEST_F(InsertIconsModelTest, TheTrimmedTermIsSearchedAndShownInTheField)
{
    // The field's blanks and newline are trimmed before searching, and the trimmed term is written
    // back at once, while the search is still loading.
    auto model = Make(QString(), {}, QStringLiteral("L"));
    model->setSearchText(QStringLiteral(" cat\n"));
    model->searchClicked();
    EXPECT_TRUE(model->isLoading());
    EXPECT_EQ(model->searchText(), QStringLiteral("cat"));
    ASSERT_TRUE(PumpUntil([&] { return !model->isLoading(); }));
    EXPECT_TRUE(model->firstSearchMade());
    EXPECT_EQ(model->items().size(), 3);
    const auto requests = RequestsTo("/api/Icons/Search", 1);
    ASSERT_EQ(requests.size(), 1u);
    const auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["term"], "cat");
    EXPECT_EQ(body["mode"], "L");
}

TEST_F(InsertIconsModelTest, ABlankFieldSearchesThePickedCategory)
{
    // The first category is selected by default; a blank field then searches the chosen category
    // and puts its name in the field.
    auto model = Make(QString(), {QStringLiteral("Animals"), QStringLiteral("Food")});
    EXPECT_EQ(model->selection(), QStringLiteral("Animals"));
    model->setSelection(QStringLiteral("Food"));
    model->setSearchText(QStringLiteral(" \n "));
    ASSERT_TRUE(Search(*model));
    EXPECT_EQ(model->searchText(), QStringLiteral("Food"));
    EXPECT_EQ(model->items().size(), 24);
}

TEST_F(InsertIconsModelTest, ABlankFieldWithoutACategoryOnlyEmptiesTheGrid)
{
    // A single empty category leaves the selection empty, so a blank field has nothing to search.
    auto model = Make(QString(), {QString()});
    EXPECT_EQ(model->selection(), QString());
    model->setSearchText(QStringLiteral("cat"));
    ASSERT_TRUE(Search(*model));
    ASSERT_EQ(model->items().size(), 3);
    model->setSearchText(QStringLiteral("  "));
    // This search is handled synchronously: the grid empties and nothing loads, the field keeps
    // its blanks, and no second search request is sent.
    model->searchClicked();
    EXPECT_TRUE(model->items().isEmpty());
    EXPECT_FALSE(model->isLoading());
    EXPECT_TRUE(model->firstSearchMade());
    EXPECT_EQ(model->searchText(), QStringLiteral("  "));
    Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(RequestsTo("/api/Icons/Search", 1).size(), 1u);
    // The finished search found nothing to show now.
    EXPECT_EQ(model->resultText(), InsertIconsModel::NoResultsText());
}

TEST_F(InsertIconsModelTest, TheSuggestionReplacesTheFieldAndSearches)
{
    auto model = Make();
    model->setSearchText(QStringLiteral("catt"));
    ASSERT_TRUE(Search(*model));
    EXPECT_EQ(model->didYouMean(), QStringLiteral("cat"));
    EXPECT_TRUE(model->items().isEmpty());
    // Following the suggestion replaces the field and starts a search; the suggestion clears only
    // when that search ends with results.
    model->followSuggestion();
    EXPECT_EQ(model->searchText(), QStringLiteral("cat"));
    // The suggestion stays while the next search runs.
    EXPECT_EQ(model->didYouMean(), QStringLiteral("cat"));
    ASSERT_TRUE(PumpUntil([&] { return !model->isLoading(); }));
    EXPECT_EQ(model->items().size(), 3);
    EXPECT_EQ(model->didYouMean(), QString());
}

TEST_F(InsertIconsModelTest, CellsKeepEscapedSpacesAndLeaveOutOtherSchemes)
{
    // Only the first icon survives: the second has a file: SVG address and the third a data: PNG
    // address; the spaces in the first are kept as %20.
    Service().setSearchBody(std::string(R"({"SuggestedKeyword":"","Icons":[)"
                                        R"({"Id":"1","SvgUrl":"http://h/a/b c.svg","PngUrl":"http://h/p 1.png","Term":"t"},)"
                                        R"({"Id":"2","SvgUrl":"file:///etc/passwd","PngUrl":"http://h/p2.png","Term":"t"},)"
                                        R"({"Id":"3","SvgUrl":"http://h/s3.svg","PngUrl":"data:image/png;base64,AA","Term":"t"}]})"));
    auto model = Make(QStringLiteral("x"));
    ASSERT_TRUE(Search(*model));
    ASSERT_EQ(model->items().size(), 1);
    EXPECT_EQ(model->items()[0].SVG.toString(QUrl::FullyEncoded), QStringLiteral("http://h/a/b%20c.svg"));
    EXPECT_EQ(model->items()[0].PNG.toString(QUrl::FullyEncoded), QStringLiteral("http://h/p%201.png"));
}

TEST_F(InsertIconsModelTest, AnInsertionHandsOverTheFileTheTagOf21PairsAndTheCellsPosition)
{
    // With 200 icons, inserting cell 24 hands over a tag of 21 pairs (20 separators) and a file
    // holding that cell's SVG, stored under the temporary folder with the non-BMP character in its
    // path.
    Service().setIconCount(200);
    auto model = Make(QStringLiteral("anything"));
    ASSERT_TRUE(Search(*model));
    ASSERT_EQ(model->items().size(), 200);
    ASSERT_TRUE(Insert(*model, 24));
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].position, 24);
    EXPECT_EQ(inserted[0].tag.count(QLatin1Char(';')), 20);
    EXPECT_TRUE(inserted[0].tag.startsWith(QStringLiteral("ic0000,48;animals,cat-outline.svg;ic0002,48;")));
    EXPECT_TRUE(inserted[0].path.endsWith(QStringLiteral(".svg")));
    EXPECT_TRUE(inserted[0].path.contains(QStringLiteral("\U0001D11E")));
    QFile file(inserted[0].path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), backend::IconService::SvgOf("ic0024"));
    EXPECT_EQ(model->tuples().size(), 21);
    EXPECT_FALSE(model->isError());
    // Again from the same results: the same tag, the pairs replaced, not appended.
    ASSERT_TRUE(Insert(*model, 3));
    ASSERT_EQ(inserted.size(), 2u);
    EXPECT_EQ(inserted[1].tag, inserted[0].tag);
    EXPECT_EQ(inserted[1].position, 3);
    EXPECT_EQ(model->tuples().size(), 21);
}

TEST_F(InsertIconsModelTest, ACellStandingTwiceGivesThePositionOfTheFirst)
{
    // Cells 1 and 2 are the same icon; inserting cell 2 reports position 1, the first occurrence,
    // while the tag still lists both.
    Service().setSearchBody(std::string(R"({"SuggestedKeyword":"","Icons":[)"
                                        R"({"Id":"1","SvgUrl":"http://h/a/b/c/d/e.svg","PngUrl":"http://h/1.png","Term":"t"},)"
                                        R"({"Id":"2","SvgUrl":")") + Backend().baseUrl()
                            + R"(/api/Icons/DownloadIcon?resourceUrl=svg/food/apple.svg","PngUrl":"http://h/2.png","Term":"t"},)"
                            + R"({"Id":"2","SvgUrl":")" + Backend().baseUrl()
                            + R"(/api/Icons/DownloadIcon?resourceUrl=svg/food/apple.svg","PngUrl":"http://h/2.png","Term":"t"}]})");
    auto model = Make(QStringLiteral("anything"));
    ASSERT_TRUE(Search(*model));
    ASSERT_EQ(model->items().size(), 3);
    ASSERT_TRUE(Insert(*model, 2));
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].position, 1);
    EXPECT_EQ(inserted[0].tag, QStringLiteral("a,d;food,apple.svg;food,apple.svg"));
}

TEST_F(InsertIconsModelTest, AFailedDownloadShowsTheErrorAndCallsNothing)
{
    auto model = Make(QStringLiteral("cat"));
    ASSERT_TRUE(Search(*model));
    ASSERT_TRUE(Insert(*model, 0));
    ASSERT_EQ(inserted.size(), 1u);
    const auto tuples = model->tuples();
    // With downloads failing, the second insertion calls nothing, sets the error flag and leaves
    // the pairs from the first insertion untouched until clearError.
    Service().setDownloadStatus(500);
    ASSERT_TRUE(Insert(*model, 1));
    EXPECT_EQ(inserted.size(), 1u);
    EXPECT_TRUE(model->isError());
    EXPECT_FALSE(model->isInserting());
    EXPECT_EQ(model->tuples(), tuples);
    model->clearError();
    EXPECT_FALSE(model->isError());
}

TEST_F(InsertIconsModelTest, AModelClosedMidInsertionCallsNothingAndRemovesTheFile)
{
    auto model = Make(QStringLiteral("cat"));
    ASSERT_TRUE(Search(*model));
    const int files = IconFileCount();
    // The service holds the download for 2 s: it is on its way when the
    // model closes.
    Service().setDelay(std::chrono::milliseconds(2000));
    model->insertIcon(model->items()[0]);
    Pump(std::chrono::milliseconds(200));
    model->close();
    Pump(std::chrono::milliseconds(300));
    EXPECT_TRUE(inserted.empty());
    EXPECT_EQ(IconFileCount(), files);
}

TEST_F(InsertIconsModelTest, ADestroyedModelDropsALateSearch)
{
    // The search is delayed so that its reply arrives after the model is destroyed; the test has
    // no checks and relies on the late reply touching nothing.
    Service().setDelay(std::chrono::milliseconds(2000));
    auto model = Make(QStringLiteral("cat"));
    model->searchClicked();
    Pump(std::chrono::milliseconds(200));
    model.reset();
    // Nothing touches the gone model (the sanitizer build would see it).
    Pump(std::chrono::milliseconds(300));
}

TEST_F(InsertIconsModelTest, TheNoResultsTextNeverWaitsForTheConnectivityCheck)
{
    // Both connectivity endpoints answer 502 after 1.5 s, so the check is slow and reports
    // offline.
    Backend().setConnectivity(502, 502);
    Backend().setConnectivityDelay(std::chrono::milliseconds(1500), std::chrono::milliseconds(1500));
    auto model = Make(QStringLiteral("zzzzzzzz"));
    ASSERT_TRUE(Search(*model));
    ASSERT_TRUE(model->items().isEmpty());
    QElapsedTimer timer;
    timer.start();
    // resultText answers at once with the no-results text, having started one check, instead of
    // blocking for the check's reply.
    EXPECT_EQ(model->resultText(), InsertIconsModel::NoResultsText());
    EXPECT_LT(timer.elapsed(), 50);
    EXPECT_EQ(model->connectivityChecks(), 1);
    // The check answers later and the text follows.
    ASSERT_TRUE(PumpUntil([&] { return model->resultText() == InsertIconsModel::OfflineText(); }));
    // Back on line: the next check (at most 5 s on) brings the first text back.
    Backend().setConnectivity(200, 200);
    Backend().setConnectivityDelay(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    // After recovery, the next recheck, within ConnectivityRecheckMs plus a 2 s margin, restores
    // the no-results text and counts as the second check.
    ASSERT_TRUE(PumpUntil([&] { return model->resultText() == InsertIconsModel::NoResultsText(); },
                          std::chrono::milliseconds(InsertIconsModel::ConnectivityRecheckMs + 2000)));
    EXPECT_EQ(model->connectivityChecks(), 2);
}

TEST_F(InsertIconsModelTest, AFailedSearchEndsLikeAnEmptyOne)
{
    // A 500 from the search ends like an empty result: the first search counts as made, no error
    // is shown and the no-results text appears.
    Service().setSearchStatus(500);
    auto model = Make(QStringLiteral("cat"));
    ASSERT_TRUE(Search(*model));
    EXPECT_TRUE(model->firstSearchMade());
    EXPECT_TRUE(model->items().isEmpty());
    EXPECT_FALSE(model->isError());
    EXPECT_EQ(model->resultText(), InsertIconsModel::NoResultsText());
}

} // namespace
