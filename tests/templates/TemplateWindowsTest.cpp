// The insert-template window and the saved slides and snippets window,
// offscreen, driven by simulated clicks and keys against the loopback back
// end: what they show, what they send and what the host's handler hears.
#include "FakeBackend.h"
#include "TemplateLibrary.h"
#include "TemplatesTestEnvironment.h"
#include "TestSupport.h"
#include "auth/AccessToken.h"
#include "core/Logger.h"
#include "core/Paths.h"
#include "templates/InsertTemplateHelper.h"
#include "templates/ui/InsertTemplateUI.h"
#include "templates/ui/LazyTileGrid.h"
#include "templates/ui/SavedSlidesOrSnippetUI.h"
#include "widgets/CustomAsyncImage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

#include <map>
#include <string>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;
using zuvo::backend::FakeBackend;
using zuvo::backend::TemplateLibrary;

namespace {

// Returns the one FakeBackend the environment starts for the whole process. Its knobs and request
// logs persist from test to test, which is why each fixture's SetUp resets them.
FakeBackend& Backend()
{
    return TemplatesBackend();
}

// Registering at static initialisation makes gtest run the environment's SetUp once, before any
// test. That SetUp sets the home folder, starts the back end, sets the server addresses and
// installs the authorisation rule. False leaves developer mode off, so no DevMode marker is
// written.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TemplatesEnvironment(false));

// What the host's handler heard: the text and the length.
struct Heard {
    // The path exactly as the window passed it, read for the number of UTF-16 units the handler
    // was told.
    QString text;
    // The raw length as reported, kept apart from the text so a failure's -1 stays visible.
    int32_t length;
};
// Global because the handler is a plain function pointer with no context to carry a list. Both
// fixtures clear it in SetUp.
std::vector<Heard> heard;
void Handler(const char16_t* path, int32_t length)
{
    // A negative length means the insert failed. The window then passes the single letter "a", so
    // one unit is read instead of a negative count. For example, length -1 gives units 1 and the
    // text "a".
    const qsizetype units = length < 0 ? 1 : length;
    heard.push_back({QString::fromUtf16(path, units), length});
}

// Hidden files are listed too, so a leftover file of any kind fails the emptiness checks. Sorting
// makes the failure message stable.
QStringList TemplateFiles()
{
    QStringList names = QDir(InsertTemplateHelper::TemplatesPath()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// Picks an entry of a picker as a person does: opens it and clicks the row.
void Choose(QComboBox* picker, const QString& entry)
{
    // findText gives -1 for a missing entry. A fatal assertion in a helper only returns from the
    // helper, so the test goes on with a failure recorded. setCurrentIndex emits the same change
    // signal a person's pick would.
    const int index = picker->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    picker->setCurrentIndex(index);
}

class InsertTemplateWindow : public ::testing::Test {
protected:
    // Clears the delays and failure statuses set by earlier tests, their request logs, what the
    // handler heard and the previous downloads. Without this, one test's knobs or files would leak
    // into the next.
    void SetUp() override
    {
        Backend().templates().setSearchKnobs({});
        Backend().templates().setBookmarkKnobs({});
        Backend().templates().clearSearchRequests();
        Backend().clearRequests();
        heard.clear();
        InsertTemplateHelper::DeleteOldData();
    }

    // permission decides whether the source picker exists. The window is shown so that isVisible
    // checks on its children can be true at all.
    std::unique_ptr<InsertTemplateUI> open(bool permission = true)
    {
        // The three names become the custom source's categories after the "Click Me" entry, which
        // gives the count of 4 checked in the custom-source test.
        auto window = std::make_unique<InsertTemplateUI>(
            &Handler, permission,
            QStringList{QStringLiteral("Finance"), QStringLiteral("Strategy"), QStringLiteral("Team Pages")});
        window->show();
        return window;
    }

    static TemplateTile* Tile(InsertTemplateUI& window, int index)
    {
        // qobject_cast gives null when there is no tile at that index.
        return qobject_cast<TemplateTile*>(window.grid()->tileAt(index));
    }

    // Waits for the tiles and their pictures.
    static bool TilesReady(InsertTemplateUI& window, int count)
    {
        // The count alone is not enough because tiles appear before they can be used. The first
        // tile being enabled is the readiness signal, and PumpUntil keeps the event loop running
        // until it holds or gives up.
        return PumpUntil([&] {
            if (window.grid()->count() != count)
                return false;
            TemplateTile* first = Tile(window, 0);
            return first != nullptr && first->isEnabled();
        });
    }
};

// The built-in source starts on the "Click Me" placeholder among its 16 entries. No search is sent
// until a real category is picked. The 100 ms pump gives any stray request time to show up in the
// log.
TEST_F(InsertTemplateWindow, OpensOnTheBuiltInListWithoutSearching)
{
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Insert Templates"));
    ASSERT_NE(window->sourcePicker(), nullptr);
    EXPECT_EQ(window->sourcePicker()->currentText(), QStringLiteral("zuvo Templates"));
    EXPECT_EQ(window->categoryPicker()->count(), 16);
    EXPECT_EQ(window->categoryPicker()->currentText(), QStringLiteral("Click Me"));
    Pump(100ms);
    EXPECT_TRUE(Backend().templates().searchRequests().empty());
    EXPECT_FALSE(window->loadingIndicator()->isVisible());
    EXPECT_FALSE(window->noConnectionText()->isVisible());
    EXPECT_EQ(window->property("zuvoState").toString(), QStringLiteral("no tiles"));
}

// Without the permission there is no source choice, so the category picker is the only combo box.
TEST_F(InsertTemplateWindow, WithoutThePermissionTheCategoryPickerComesFirst)
{
    auto window = open(false);
    EXPECT_EQ(window->sourcePicker(), nullptr);
    EXPECT_EQ(window->findChildren<QComboBox*>().size(), 1);
}

TEST_F(InsertTemplateWindow, ACategoryShowsTheSpinnerThenItsTilesWithThumbnails)
{
    TemplateLibrary::SearchKnobs knobs;
    // A 200 ms delay keeps the search pending, so the spinner and the disabled picker can be
    // checked right after the pick.
    knobs.selectDelay = 200ms;
    Backend().templates().setSearchKnobs(knobs);
    auto window = open();
    Choose(window->categoryPicker(), QStringLiteral("Chart"));
    EXPECT_TRUE(window->loadingIndicator()->isVisible());
    EXPECT_FALSE(window->categoryPicker()->isEnabled());
    // Chart holds 003, 018 and 033.
    ASSERT_TRUE(TilesReady(*window, 3));
    EXPECT_TRUE(window->categoryPicker()->isEnabled());
    EXPECT_EQ(Tile(*window, 0)->toolTip(), QStringLiteral("003"));
    EXPECT_EQ(Tile(*window, 0)->item().JPG.toString(),
              QString::fromStdString(Backend().searchServerUrl()) + QStringLiteral("/thumbs/003.png"));
    const auto selects = Backend().templates().searchRequestsTo("/solr/zuvotemplates/select");
    ASSERT_EQ(selects.size(), 1u);
    // The query asks for 30 rows from 0, sorted by id ascending, with the category in ppt_type.
    // %20 is an escaped space.
    EXPECT_EQ(selects[0].target,
              "/solr/zuvotemplates/select?rows=30&start=0&sort=id%20asc&q=ppt_type:Chart%20AND%20slidetags:**");
    EXPECT_EQ(window->property("zuvoState").toString(), QStringLiteral("tiles 1-3 of 3"));
    // Click Me keeps the tiles.
    Choose(window->categoryPicker(), QStringLiteral("Click Me"));
    Pump(100ms);
    EXPECT_EQ(window->grid()->count(), 3);
}

// The back end's thumbnails are 320 x 240: in a 300 x 250 tile, 30 points
// clear above and below, the picture is 253 x 190, centred, not stretched to
// the tile's width.
TEST_F(InsertTemplateWindow, ThumbnailsKeepTheirProportionsCentredBetweenTheMargins)
{
    auto window = open();
    Choose(window->categoryPicker(), QStringLiteral("Chart"));
    ASSERT_TRUE(TilesReady(*window, 3));
    for (int i = 0; i < 3; ++i) {
        TemplateTile* tile = Tile(*window, i);
        ASSERT_TRUE(PumpUntil([&] { return tile->thumbnail()->showsPicture(); }));
        EXPECT_EQ(tile->size(), QSize(300, 250));
        const QRect picture = tile->thumbnail()->geometry();
        // The worked numbers: 250 minus two 30-point margins leaves 190 in height. Scaling 320 x
        // 240 to that height gives 320 * 190 / 240 = 253.3, which is drawn 253 wide.
        EXPECT_EQ(picture.size(), QSize(253, 190)) << i;
        EXPECT_EQ(picture.top(), 30);
        // QRect::bottom() is top + height - 1, so height - 1 - bottom is the gap below the
        // picture.
        EXPECT_EQ(tile->height() - 1 - picture.bottom(), 30);
        // The horizontal slack is 300 - 253 = 47 points, which cannot split evenly. The two sides
        // may differ by one.
        EXPECT_LE(std::abs(picture.left() - (tile->width() - 1 - picture.right())), 1) << "centred";
    }
}

TEST_F(InsertTemplateWindow, AFailedSearchShowsTheRedTextUntilTheNextPick)
{
    TemplateLibrary::SearchKnobs knobs;
    // A 500 status makes the search fail. The red text then appears and the picker is enabled
    // again for another try.
    knobs.selectStatus = 500;
    Backend().templates().setSearchKnobs(knobs);
    auto window = open();
    Choose(window->categoryPicker(), QStringLiteral("Venn"));
    ASSERT_TRUE(PumpUntil([&] { return window->noConnectionText()->isVisible(); }));
    EXPECT_TRUE(window->categoryPicker()->isEnabled());
    Backend().templates().setSearchKnobs({});
    // The knobs are cleared first so this pick succeeds. The pick itself hides the red text and
    // shows the spinner at once.
    Choose(window->categoryPicker(), QStringLiteral("Table"));
    EXPECT_FALSE(window->noConnectionText()->isVisible());
    EXPECT_TRUE(window->loadingIndicator()->isVisible());
    ASSERT_TRUE(TilesReady(*window, 2));
}

// A custom source category fetches from the back end. Each tile's download and thumbnail addresses
// are built from the back end's base address and the bookmark id. The tile's name comes from the
// download path's last segment.
TEST_F(InsertTemplateWindow, TheCustomSourceListsItsCategoriesAndBuildsTilesFromTheBackEnd)
{
    auto window = open();
    Choose(window->sourcePicker(), QStringLiteral("Custom Templates"));
    EXPECT_EQ(window->categoryPicker()->count(), 4);
    EXPECT_EQ(window->categoryPicker()->itemText(0), QStringLiteral("Click Me"));
    Choose(window->categoryPicker(), QStringLiteral("Team Pages"));
    ASSERT_TRUE(TilesReady(*window, 3));
    const QString base = QString::fromStdString(Backend().baseUrl());
    EXPECT_EQ(Tile(*window, 0)->item().PPTX.toString(), base + QStringLiteral("/api/Bookmarks/DownloadBookmark?id=21"));
    EXPECT_EQ(Tile(*window, 0)->item().JPG.toString(), base + QStringLiteral("/api/Bookmarks/Thumbnail?id=21"));
    EXPECT_EQ(Tile(*window, 0)->item().Name, QStringLiteral("DownloadBookmark"));
    // Back to the built-in source: empty grid, the built-in list.
    Choose(window->sourcePicker(), QStringLiteral("zuvo Templates"));
    EXPECT_EQ(window->grid()->count(), 0);
    EXPECT_EQ(window->categoryPicker()->count(), 16);
    EXPECT_EQ(window->categoryPicker()->currentText(), QStringLiteral("Click Me"));
}

TEST_F(InsertTemplateWindow, AResultArrivingAfterASourceChangeIsDropped)
{
    TemplateLibrary::SearchKnobs knobs;
    // The 300 ms delay lets the source change happen while the Chart search is still in flight.
    // The 600 ms pump then lets the late reply arrive, and the reply must fill neither the grid
    // nor the model.
    knobs.selectDelay = 300ms;
    Backend().templates().setSearchKnobs(knobs);
    auto window = open();
    Choose(window->categoryPicker(), QStringLiteral("Chart"));
    Choose(window->sourcePicker(), QStringLiteral("Custom Templates"));
    EXPECT_FALSE(window->model()->isLoading()) << "the source change ends the loading state";
    Pump(600ms);
    EXPECT_EQ(window->grid()->count(), 0);
    EXPECT_TRUE(window->model()->items().empty());
}

TEST_F(InsertTemplateWindow, AClickOnThePlainRouteInsertsTheDownloadedFile)
{
    auto window = open();
    Choose(window->categoryPicker(), QStringLiteral("Chart"));
    ASSERT_TRUE(TilesReady(*window, 3));
    // The plain route downloads from the search server into the templates folder, under the
    // address's last segment. The handler gets the full path and its length in UTF-16 units. The
    // column is disabled while inserting, so a second click cannot start a second insert.
    Click(Tile(*window, 0));
    EXPECT_TRUE(window->model()->isInserting());
    EXPECT_FALSE(window->column()->isEnabled());
    ASSERT_TRUE(PumpUntil([] { return !heard.empty(); }));
    const QString path = InsertTemplateHelper::TemplatesPath() + QStringLiteral("/003.pptx");
    EXPECT_EQ(heard[0].text, path);
    EXPECT_EQ(heard[0].length, path.size());
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_TRUE(PumpUntil([&] { return !window->model()->isInserting(); }));
    EXPECT_TRUE(window->column()->isEnabled());
    const auto downloads = Backend().templates().searchRequestsTo("/presentations/003.pptx");
    ASSERT_EQ(downloads.size(), 1u);
    // The plain route sends no credentials to the search server.
    EXPECT_FALSE(downloads[0].hasHeader("Authorization"));
}

TEST_F(InsertTemplateWindow, AFailedDownloadReportsTheLetterAAndMinusOne)
{
    auto window = open();
    Choose(window->categoryPicker(), QStringLiteral("Chart"));
    ASSERT_TRUE(TilesReady(*window, 3));
    TemplateLibrary::SearchKnobs knobs;
    // A 204 reply carries no body and counts as a failed download. The handler hears "a" with -1,
    // the inserting state ends and no file is left behind.
    knobs.fileStatus = 204;
    Backend().templates().setSearchKnobs(knobs);
    Click(Tile(*window, 0));
    ASSERT_TRUE(PumpUntil([] { return !heard.empty(); }));
    EXPECT_EQ(heard[0].text, QStringLiteral("a"));
    EXPECT_EQ(heard[0].length, -1);
    EXPECT_FALSE(window->model()->isInserting());
    EXPECT_FALSE(TemplateFiles().contains(QStringLiteral("003.pptx")));
}

TEST_F(InsertTemplateWindow, TheAuthorisedRouteSendsTheTokenOnlyToTheBackEnd)
{
    auto window = open();
    Choose(window->sourcePicker(), QStringLiteral("Custom Templates"));
    Choose(window->categoryPicker(), QStringLiteral("Finance"));
    ASSERT_TRUE(TilesReady(*window, 3));
    Click(Tile(*window, 0));
    ASSERT_TRUE(PumpUntil([] { return !heard.empty(); }));
    EXPECT_EQ(heard[0].text, InsertTemplateHelper::TemplatesPath() + QStringLiteral("/DownloadBookmark.pptx"));
    Backend().waitForRequest("/api/Bookmarks/DownloadBookmark", 1s);
    const auto downloads = Backend().requestsTo("/api/Bookmarks/DownloadBookmark");
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].header("Authorization"), "Bearer test-token");
}

TEST_F(InsertTemplateWindow, ATileOnAnotherOriginGetsTheBareBearer)
{
    // The model is driven directly, with no window. The item has a bookmark path on the search
    // server's origin, so it is authorised by its path yet outside the origins the rule gives a
    // token to.
    InsertTemplateModel model(true, {});
    const QString foreign = QString::fromStdString(Backend().searchServerUrl());
    const auto item = TemplateItemModel::Make(foreign + QStringLiteral("/api/Bookmarks/DownloadBookmark?id=4"),
                                              foreign + QStringLiteral("/thumbs/004.png"));
    ASSERT_TRUE(item.has_value());
    EXPECT_TRUE(item->isAuthorisedRoute());
    model.insert(*item, &Handler);
    ASSERT_TRUE(PumpUntil([] { return !heard.empty(); }));
    // The search server requires a token too, so the download fails.
    EXPECT_EQ(heard[0].length, -1);
    Pump(50ms);
    const auto requests = Backend().templates().searchRequestsTo("/api/Bookmarks/DownloadBookmark");
    ASSERT_EQ(requests.size(), 1u);
    // The header carries the scheme alone because the rule adds the token only where SendsBearerTo
    // accepts the address.
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer");
}

// One address case. name becomes the test's suffix, pptx is the download address, authorised is
// the expected route, and file is the expected name, with "" standing for no name at all.
struct RouteCase {
    const char* name;
    const char* pptx;
    bool authorised;
    const char* file; // "" when refused
};

class TileRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(TileRoutes, NameRouteAndFile)
{
    const auto item = TemplateItemModel::Make(QString::fromLatin1(GetParam().pptx), QStringLiteral("http://h/p.png"));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->isAuthorisedRoute(), GetParam().authorised);
    const auto file = item->fileName();
    // value_or turns a refused name into an empty string, so it compares equal to the "" cases.
    EXPECT_EQ(file.value_or(QString()), QString::fromUtf8(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, TileRoutes,
    ::testing::Values(RouteCase{"EscapedSpace", "http://h/t/Quarterly%20Review.pptx", false, "Quarterly Review.pptx"},
                      RouteCase{"Bookmark", "http://h/api/Bookmarks/DownloadBookmark?id=3", true, "DownloadBookmark.pptx"},
                      RouteCase{"LowerCase", "http://h/api/bookmarks/downloadbookmark", false, "downloadbookmark."},
                      RouteCase{"InQuery", "http://h/get?u=api/Bookmarks/DownloadBookmark", true, "get.pptx"},
                      RouteCase{"NoExtension", "http://h/t/102", false, "102."},
                      RouteCase{"EncodedSlash", "http://h/t/..%2F..%2Fevil.pptx", false, ""},
                      RouteCase{"DotDot", "http://h/t/...pptx", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TileModels, AddressesThatAreNotHttpMakeNoTile)
{
    // Only http and https addresses make a tile, and an unescaped space is rejected too.
    EXPECT_FALSE(TemplateItemModel::Make(QStringLiteral("file:///etc/a.pptx"), QStringLiteral("http://h/a.png")));
    EXPECT_FALSE(TemplateItemModel::Make(QStringLiteral("http://h/a b.pptx"), QStringLiteral("http://h/a.png")));
    EXPECT_TRUE(TemplateItemModel::Make(QStringLiteral("https://h/a.pptx"), QStringLiteral("http://h/a.png")));
}

TEST_F(InsertTemplateWindow, ARefusedNameReportsTheLetterAWithoutARequest)
{
    InsertTemplateModel model(false, {});
    // The name decodes to a path that climbs out of the folder and is refused from the name alone.
    // The handler still hears the failure pair, "a" and -1.
    const auto item = TemplateItemModel::Make(QStringLiteral("http://127.0.0.1:1/t/..%2Fx.pptx"),
                                              QStringLiteral("http://h/a.png"));
    ASSERT_TRUE(item.has_value());
    model.insert(*item, &Handler);
    ASSERT_TRUE(PumpUntil([] { return !heard.empty(); }));
    EXPECT_EQ(heard[0].text, QStringLiteral("a"));
    EXPECT_EQ(heard[0].length, -1);
}

TEST_F(InsertTemplateWindow, ClosingDuringADownloadCallsNothingAndEmptiesTheFolder)
{
    auto window = open();
    Choose(window->categoryPicker(), QStringLiteral("Chart"));
    ASSERT_TRUE(TilesReady(*window, 3));
    TemplateLibrary::SearchKnobs knobs;
    // A 300 ms file delay keeps the download pending while the window is destroyed. The 600 ms
    // pump outlasts that delay, so a late completion would have reached the handler or the folder.
    knobs.fileDelay = 300ms;
    Backend().templates().setSearchKnobs(knobs);
    Click(Tile(*window, 1));
    Pump(50ms);
    window->hide();
    window.reset();
    Pump(600ms);
    EXPECT_TRUE(heard.empty());
    // On failure, the message lists whatever files were left behind.
    EXPECT_TRUE(TemplateFiles().isEmpty()) << TemplateFiles().join(QLatin1Char(' ')).toStdString();
}

// The saved slides and snippets window

class SavedItemsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both saved folders are deleted and recreated empty for every test, so each test sees
        // only what it adds.
        heard.clear();
        for (const QString& folder : {SavedItems::SlidesPath(), SavedItems::SnippetsPath()}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
    }

    // Writes an empty .pptx and, unless picture is false, a 32 x 24 JPG with the same base name as
    // its thumbnail.
    static void Add(const QString& folder, const QString& name, bool picture = true)
    {
        QFile pptx(folder + QLatin1Char('/') + name + QStringLiteral(".pptx"));
        ASSERT_TRUE(pptx.open(QIODevice::WriteOnly));
        if (picture) {
            QImage image(32, 24, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            ASSERT_TRUE(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".jpg"), "JPG"));
        }
    }

    // Dates by name, so the order is the test's.
    static SavedItems::CreationDate Dates(const QStringList& oldestFirst)
    {
        // Each listed name gets the hour 8 plus its place, so later names are newer, and unlisted
        // names get no date. For example, Budget, Sales Deck, DECK 2 give 8:00, 9:00 and 10:00, so
        // DECK 2 is shown first.
        return [oldestFirst](const QFileInfo& file) -> std::optional<QDateTime> {
            const int at = oldestFirst.indexOf(file.completeBaseName());
            if (at < 0)
                return std::nullopt;
            return QDateTime(QDate(2026, 3, 1), QTime(8 + at, 0));
        };
    }

    static SavedItemTile* Tile(SavedSlidesOrSnippetUI& window, int index)
    {
        // Gives null for an item whose row is not built, which the lazy-grid test relies on.
        return qobject_cast<SavedItemTile*>(window.grid()->tileAt(index));
    }

    static QStringList Shown(const SavedSlidesOrSnippetUI& window)
    {
        // Reads the window's item list rather than its tiles, so the order checks do not depend on
        // which rows are built.
        QStringList names;
        for (const auto& item : window.shownItems())
            names << item.Name;
        return names;
    }

    // Answers the next alert with the button of that text.
    static void Answer(const QString& button, QString* title, QString* text)
    {
        // Registered before the click that opens the alert, so it is already waiting when the
        // modal box appears. It copies the main and informative texts out through the pointers,
        // then clicks the button with the matching text.
        WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                  [button, title, text] {
                      auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                      *title = alert->text();
                      *text = alert->informativeText();
                      for (QAbstractButton* b : alert->buttons()) {
                          if (b->text() == button)
                              Click(b);
                      }
                  });
    }
};

TEST_F(SavedItemsWindow, SlidesShowNewestFirstInTwoColumnsAndSnippetsInFour)
{
    for (const char* name : {"Budget", "Sales Deck", "DECK 2"})
        Add(SavedItems::SlidesPath(), QString::fromLatin1(name));
    SavedSlidesOrSnippetUI slides(false, &Handler,
                                  Dates({QStringLiteral("Budget"), QStringLiteral("Sales Deck"), QStringLiteral("DECK 2")}));
    slides.show();
    EXPECT_EQ(slides.windowTitle(), QStringLiteral("Insert Bookmarks"));
    EXPECT_EQ(slides.searchField()->placeholderText(), QStringLiteral("Search Bookmarks"));
    // Newest first: DECK 2 at 10:00, Sales Deck at 9:00, Budget at 8:00.
    EXPECT_EQ(Shown(slides), (QStringList{QStringLiteral("DECK 2"), QStringLiteral("Sales Deck"), QStringLiteral("Budget")}));
    ASSERT_NE(Tile(slides, 1), nullptr);
    // Slide tiles are 300 x 225. Snippet tiles below are half that, with 112.5 becoming 112.
    EXPECT_EQ(Tile(slides, 1)->width(), 300);
    EXPECT_EQ(Tile(slides, 1)->height(), 225);
    EXPECT_TRUE(Tile(slides, 1)->hasPicture());
    EXPECT_EQ(slides.property("zuvoState").toString(), QStringLiteral("tiles 1-3 of 3"));

    Add(SavedItems::SnippetsPath(), QStringLiteral("Arrow"));
    // No date function is given. With a single item, the order is not under test.
    SavedSlidesOrSnippetUI snippets(true, &Handler);
    snippets.show();
    EXPECT_EQ(snippets.windowTitle(), QStringLiteral("Insert Snippets"));
    ASSERT_NE(Tile(snippets, 0), nullptr);
    EXPECT_EQ(Tile(snippets, 0)->width(), 150);
    EXPECT_EQ(Tile(snippets, 0)->height(), 112);
}

TEST_F(SavedItemsWindow, TypingFiltersAndDeletingKeepsTheOrder)
{
    for (const char* name : {"Budget", "Sales Deck", "DECK 2", "Plan"})
        Add(SavedItems::SlidesPath(), QString::fromLatin1(name));
    SavedSlidesOrSnippetUI window(
        false, &Handler,
        Dates({QStringLiteral("Budget"), QStringLiteral("Sales Deck"), QStringLiteral("DECK 2"), QStringLiteral("Plan")}));
    window.show();
    // "deck" matches both "Sales Deck" and "DECK 2", so the filter ignores case.
    TypeText(window.searchField(), QStringLiteral("deck"));
    EXPECT_EQ(Shown(window), (QStringList{QStringLiteral("DECK 2"), QStringLiteral("Sales Deck")}));
    QString title;
    QString text;
    Answer(QStringLiteral("Yes"), &title, &text);
    // Deleting the first shown tile removes DECK 2, and both its .pptx and its .jpg.
    Click(Tile(window, 0)->deleteButton());
    EXPECT_EQ(title, QStringLiteral("Delete Bookmark"));
    EXPECT_EQ(text, QStringLiteral("Do you want to delete this Bookmark?"));
    EXPECT_EQ(Shown(window), (QStringList{QStringLiteral("Sales Deck")}));
    EXPECT_FALSE(QFile::exists(SavedItems::SlidesPath() + QStringLiteral("/DECK 2.pptx")));
    EXPECT_FALSE(QFile::exists(SavedItems::SlidesPath() + QStringLiteral("/DECK 2.jpg")));
    window.searchField()->clear();
    // With the filter cleared, the full list comes back newest first, Plan at 11:00, without the
    // deleted item.
    EXPECT_EQ(Shown(window), (QStringList{QStringLiteral("Plan"), QStringLiteral("Sales Deck"), QStringLiteral("Budget")}));
}

TEST_F(SavedItemsWindow, NoKeepsTheItemAndItsFiles)
{
    Add(SavedItems::SnippetsPath(), QStringLiteral("Arrow"));
    SavedSlidesOrSnippetUI window(true, &Handler);
    window.show();
    QString title;
    QString text;
    // Answering No leaves the item shown and its file on disk.
    Answer(QStringLiteral("No"), &title, &text);
    Click(Tile(window, 0)->deleteButton());
    EXPECT_EQ(title, QStringLiteral("Delete Snippet"));
    EXPECT_EQ(text, QStringLiteral("Do you want to delete this Snippet?"));
    EXPECT_EQ(window.shownItems().size(), 1u);
    EXPECT_TRUE(QFile::exists(SavedItems::SnippetsPath() + QStringLiteral("/Arrow.pptx")));
}

TEST_F(SavedItemsWindow, AClickInsertsThePathAndAGoneFileRemovesTheItem)
{
    Add(SavedItems::SlidesPath(), QStringLiteral("One"));
    Add(SavedItems::SlidesPath(), QStringLiteral("Two"));
    SavedSlidesOrSnippetUI window(false, &Handler, Dates({QStringLiteral("One"), QStringLiteral("Two")}));
    window.show();
    // Two is newer, so it comes first, and index 1 is One.
    Click(Tile(window, 1));
    ASSERT_TRUE(PumpUntil([] { return !heard.empty(); }));
    const QString path = SavedItems::SlidesPath() + QStringLiteral("/One.pptx");
    EXPECT_EQ(heard[0].text, path);
    EXPECT_EQ(heard[0].length, path.size());
    // Two's .pptx is removed behind the window's back. The next click on it must call no handler,
    // drop the item and delete its thumbnail.
    QFile::remove(SavedItems::SlidesPath() + QStringLiteral("/Two.pptx"));
    Click(Tile(window, 0));
    Pump(50ms);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(Shown(window), QStringList{QStringLiteral("One")});
    EXPECT_FALSE(QFile::exists(SavedItems::SlidesPath() + QStringLiteral("/Two.jpg")));
}

TEST_F(SavedItemsWindow, AMissingPictureGivesAnEmptyTileThatStillInserts)
{
    Add(SavedItems::SlidesPath(), QStringLiteral("Bare"), false);
    // The .jpg exists but is not an image. The tile shows no picture and can still be clicked to
    // insert.
    QFile broken(SavedItems::SlidesPath() + QStringLiteral("/Bare.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    SavedSlidesOrSnippetUI window(false, &Handler);
    window.show();
    ASSERT_NE(Tile(window, 0), nullptr);
    EXPECT_FALSE(Tile(window, 0)->hasPicture());
    Click(Tile(window, 0));
    ASSERT_TRUE(PumpUntil([] { return !heard.empty(); }));
}

TEST_F(SavedItemsWindow, OnlyTheRowsInViewHaveTiles)
{
    // 60 snippets in four columns make 15 rows. Names are zero-padded to two digits, s00 to s59.
    for (int i = 0; i < 60; ++i)
        Add(SavedItems::SnippetsPath(), QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0')));
    SavedSlidesOrSnippetUI window(true, &Handler);
    window.show();
    const auto tiles = window.grid()->findChildren<SavedItemTile*>();
    EXPECT_LT(tiles.size(), 30) << "rows out of view are not built";
    // After scrolling to item 56, its row is built and the first row's tiles are gone.
    window.grid()->scrollToIndex(56);
    Pump();
    EXPECT_NE(Tile(window, 56), nullptr);
    EXPECT_EQ(Tile(window, 0), nullptr);
}

} // namespace
