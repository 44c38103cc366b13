/*
 * Drives the Insert Icons window against a fake backend and icon service, both held by a global
 * test environment, and checks its layout, searching, suggestions, connection message, insertion,
 * error alert and closing. Each test builds its window through Open, which hands the view a model
 * whose insertion callback appends to the fixture's inserted list. Searched and PreviewsIn pump
 * the event loop until the model stops loading or every grid cell has its picture. Delays set on
 * the service hold the view in its loading or inserting state long enough to inspect the disabled
 * controls. SetUp resets the service and signs in before clearing recorded requests, so request
 * checks see only the test's own traffic.
 */
#include "IconsTestEnvironment.h"

#include "icons/ui/IconsItemView.h"
#include "icons/ui/InsertIconsView.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/CustomAsyncImage.h"
#include "widgets/ProgressSpinner.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// gtest takes ownership of the environment; the pointer is kept only so the registration runs
// during static initialisation, before the tests start.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new IconsTestEnvironment());

// Shorthands for the environment's shared fakes; their state outlives a single test, which is why
// SetUp resets the service and clears the requests.
backend::FakeBackend& Backend() { return IconsTestEnvironment::Backend(); }
backend::IconService& Service() { return IconsTestEnvironment::Icons(); }

// One call of the model's insertion callback; position is the clicked cell's index, so a click on
// cells()[2] records 2.
struct Insertion {
    QString path;
    QString tag;
    int32_t position;
};

class InsertIconsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is reset before signing in, and requests are cleared last, so the sign-in
        // traffic never shows up in requestsTo.
        ResetIconService();
        SignIn();
        Backend().clearRequests();
    }
    void TearDown() override
    {
        // Windows are closed and the loop is pumped for 20 ms before SignOut, so the closing
        // finishes while still signed in.
        WindowManager::shared().closeAllWindows();
        Pump(std::chrono::milliseconds(20));
        SignOut();
    }

    // The callback captures this, so it may only fire while the fixture lives; TearDown closes
    // every window first. The model moves into the view, and the returned view is owned by its
    // hosting window.
    InsertIconsView* Open(const QString& text = QString(), QStringList categories = {QStringLiteral("Animals"), QStringLiteral("Food")},
                          const QString& mode = QStringLiteral("S"))
    {
        auto model = std::make_unique<InsertIconsModel>(
            [this](const QString& path, const QString& tag, int32_t position) { inserted.push_back({path, tag, position}); },
            text, std::move(categories), mode);
        auto* view = new InsertIconsView(std::move(model));
        window = View::ShowWindow(view, InsertIconsView::WindowStyle);
        // The result is not checked here; tests that depend on the window being visible assert on
        // it themselves.
        PumpUntil([&] { return view->isVisible(); });
        return view;
    }

    // Returns false if PumpUntil gives up, so callers ASSERT on it rather than read a half-loaded
    // grid.
    static bool Searched(InsertIconsView* view)
    {
        return PumpUntil([&] { return !view->model().isLoading(); });
    }

    static bool PreviewsIn(InsertIconsView* view)
    {
        // An empty grid counts as unfinished, so success needs at least one cell and no spinner; a
        // cell whose preview never arrives keeps this false.
        return PumpUntil([&] {
            for (IconsItemView* cell : view->cells()) {
                if (cell->isLoading())
                    return false;
            }
            return !view->cells().isEmpty();
        });
    }

    WindowRef window;
    std::vector<Insertion> inserted;
};

TEST_F(InsertIconsWindow, OpensTitledWithThePickerAndAnEmptyResultArea)
{
    InsertIconsView* view = Open();
    EXPECT_EQ(View::hostingWindow(view)->windowTitle(), QStringLiteral("Insert Icons"));
    ASSERT_NE(view->picker(), nullptr);
    EXPECT_EQ(view->picker()->count(), 2);
    EXPECT_EQ(view->picker()->currentText(), QStringLiteral("Animals"));
    EXPECT_EQ(view->field()->placeholderText(), QStringLiteral("Search Icons"));
    EXPECT_FALSE(view->suggestionButton()->isVisible());
    EXPECT_FALSE(view->resultLabel()->isVisible());
    EXPECT_FALSE(view->loadingSpinner()->isVisible());
    EXPECT_EQ(view->size(), QSize(690, 420));
    // Nothing is searched without an initial text.
    Pump(std::chrono::milliseconds(100));
    // SetUp cleared the request log, so an empty list means the window itself sent no search.
    EXPECT_TRUE(Backend().requestsTo("/api/Icons/Search").empty());
}

TEST_F(InsertIconsWindow, NoCategoriesHideThePickerAndOneBlankCategoryShowsABlankRow)
{
    // With no categories there is no picker at all; the window is closed before the second Open
    // because each Open shows a new window.
    EXPECT_EQ(Open(QString(), {})->picker(), nullptr);
    WindowManager::shared().closeAllWindows();
    // A single blank category still gets a picker, with one blank row, and the selection is the
    // empty string.
    InsertIconsView* view = Open(QString(), {QString()});
    ASSERT_NE(view->picker(), nullptr);
    EXPECT_EQ(view->picker()->count(), 1);
    EXPECT_EQ(view->model().selection(), QString());
}

TEST_F(InsertIconsWindow, ReturnSearchesWhileEverythingIsDimmedThenFillsTheGrid)
{
    // A 300 ms delay keeps the search pending, so the loading state is checked right after Return.
    // The field's text comes back trimmed: " cat " becomes "cat".
    Service().setDelay(std::chrono::milliseconds(300));
    InsertIconsView* view = Open();
    QTest::keyClicks(view->field(), QStringLiteral(" cat "));
    QTest::keyClick(view->field(), Qt::Key_Return);
    EXPECT_TRUE(view->model().isLoading());
    EXPECT_TRUE(view->loadingSpinner()->isVisible());
    EXPECT_FALSE(view->field()->isEnabled());
    EXPECT_FALSE(view->searchButton()->isEnabled());
    EXPECT_FALSE(view->picker()->isEnabled());
    EXPECT_EQ(view->field()->text(), QStringLiteral("cat"));
    ASSERT_TRUE(Searched(view));
    EXPECT_TRUE(view->field()->isEnabled());
    ASSERT_EQ(view->cells().size(), 3);
    EXPECT_TRUE(view->grid()->isVisible());
    // The delay is dropped before waiting on the previews, so the pictures arrive quickly.
    Service().setDelay(std::chrono::milliseconds(0));
    ASSERT_TRUE(PreviewsIn(view));
    EXPECT_EQ(view->gridState(), QStringLiteral("cells 1-3 of 3: 1-3 preview"));
}

TEST_F(InsertIconsWindow, ThePickedCategoryIsSearchedWhenTheFieldIsBlank)
{
    InsertIconsView* view = Open();
    // QComboBox emits activated only on user interaction, so it is emitted here by hand after
    // setCurrentIndex.
    view->picker()->setCurrentIndex(1);
    emit view->picker()->activated(1);
    EXPECT_EQ(view->model().selection(), QStringLiteral("Food"));
    // Picking starts nothing.
    Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(Backend().requestsTo("/api/Icons/Search").empty());
    // With a blank field, the search uses the picked category: the field then reads "Food" and the
    // grid holds that category's 24 icons.
    QTest::mouseClick(view->searchButton(), Qt::LeftButton);
    ASSERT_TRUE(Searched(view));
    EXPECT_EQ(view->field()->text(), QStringLiteral("Food"));
    EXPECT_EQ(view->cells().size(), 24);
}

TEST_F(InsertIconsWindow, TheSuggestionIsOfferedAndSearchedWhenClicked)
{
    InsertIconsView* view = Open();
    // "catt" finds nothing, yet the reply offers "cat"; clicking the offer fills the field,
    // searches again and hides the button.
    QTest::keyClicks(view->field(), QStringLiteral("catt"));
    QTest::mouseClick(view->searchButton(), Qt::LeftButton);
    ASSERT_TRUE(Searched(view));
    ASSERT_TRUE(view->suggestionButton()->isVisible());
    EXPECT_EQ(view->suggestionButton()->text(), QStringLiteral("cat"));
    EXPECT_EQ(view->suggestionButton()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("No Results Found!"));
    QTest::mouseClick(view->suggestionButton(), Qt::LeftButton);
    EXPECT_EQ(view->field()->text(), QStringLiteral("cat"));
    ASSERT_TRUE(Searched(view));
    EXPECT_EQ(view->cells().size(), 3);
    EXPECT_FALSE(view->suggestionButton()->isVisible());
}

TEST_F(InsertIconsWindow, TheResultTextFollowsTheConnection)
{
    // With the backend's connectivity set to 502, the search still ends, but the result label only
    // later switches to the connection message, hence the PumpUntil.
    Backend().setConnectivity(502, 502);
    InsertIconsView* view = Open();
    QTest::keyClicks(view->field(), QStringLiteral("zzzzzz"));
    QTest::keyClick(view->field(), Qt::Key_Return);
    ASSERT_TRUE(Searched(view));
    ASSERT_TRUE(PumpUntil([&] {
        return view->resultLabel()->text() == QStringLiteral("Please check your internet connection and try again.");
    }));
    EXPECT_TRUE(view->resultLabel()->isVisible());
    EXPECT_EQ(view->resultLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(InsertIconsWindow, AnInitialTextIsSearchedAsTheWindowAppears)
{
    // An initial text is put in the field and searched as the window appears; the model's mode
    // reaches the request body's "mode" field.
    InsertIconsView* view = Open(QStringLiteral("dog"), {QString()}, QStringLiteral("L"));
    EXPECT_EQ(view->field()->text(), QStringLiteral("dog"));
    ASSERT_TRUE(Searched(view));
    EXPECT_EQ(view->cells().size(), 3);
    const auto requests = RequestsTo("/api/Icons/Search", 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(requests[0].body)["mode"], "L");
}

TEST_F(InsertIconsWindow, AClickedCellIsInsertedUnderAnOverlayThatDimsEverything)
{
    InsertIconsView* view = Open(QStringLiteral("cat"));
    ASSERT_TRUE(Searched(view));
    ASSERT_TRUE(PreviewsIn(view));
    // The 300 ms delay holds the download, so the overlay, the disabled field and the disabled
    // cells are checked while it runs.
    Service().setDelay(std::chrono::milliseconds(300));
    QTest::mouseClick(view->cells()[2], Qt::LeftButton);
    EXPECT_TRUE(view->insertingSpinner()->isVisible());
    EXPECT_FALSE(view->field()->isEnabled());
    EXPECT_FALSE(view->cells()[0]->isEnabled());
    // A click on a dimmed cell does nothing.
    QTest::mouseClick(view->cells()[0], Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return !view->model().isInserting(); }));
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].position, 2);
    EXPECT_EQ(inserted[0].tag, QStringLiteral("ic0000,48;animals,cat-outline.svg;ic0002,48"));
    EXPECT_FALSE(view->insertingSpinner()->isVisible());
    EXPECT_TRUE(view->field()->isEnabled());
    // The window stays open for more.
    EXPECT_TRUE(view->isVisible());
}

TEST_F(InsertIconsWindow, AFailedInsertionShowsTheErrorAlert)
{
    // Downloads answer 500, so the click ends in the alert and never reaches the insertion
    // callback.
    Service().setDownloadStatus(500);
    InsertIconsView* view = Open(QStringLiteral("cat"));
    ASSERT_TRUE(Searched(view));
    ASSERT_TRUE(PreviewsIn(view));
    QTest::mouseClick(view->cells()[0], Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return view->errorAlert() != nullptr && view->errorAlert()->isVisible(); }));
    QMessageBox* alert = view->errorAlert();
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Error"));
    EXPECT_EQ(alert->text(), QStringLiteral("Something Went Wrong!"));
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons()[0]->text(), QStringLiteral("Ok"));
    EXPECT_TRUE(inserted.empty());
    QTest::mouseClick(alert->buttons()[0], Qt::LeftButton);
    // Dismissing the alert clears the model's error state, and the grid keeps its 3 cells.
    ASSERT_TRUE(PumpUntil([&] { return !view->model().isError(); }));
    EXPECT_EQ(view->cells().size(), 3);
}

TEST_F(InsertIconsWindow, ACellWithoutPreviewKeepsSpinningAndTakesNoClick)
{
    // Only ic0001's preview is broken; the other two cells still load, so PreviewsIn is not used
    // here.
    Service().setBrokenPreviews({"ic0001"});
    InsertIconsView* view = Open(QStringLiteral("cat"));
    ASSERT_TRUE(Searched(view));
    IconsItemView* broken = view->cells()[1];
    // Both fetches, the plain and the authorised one, gave nothing.
    ASSERT_TRUE(PumpUntil([&] {
        int fetches = 0;
        for (const auto& request : Backend().requestsTo("/icons/previews/ic0001.png"))
            fetches += request.status == 200 ? 1 : 0;
        return fetches == 2;
    }));
    // The extra 100 ms makes sure that no third fetch follows the two counted above.
    Pump(std::chrono::milliseconds(100));
    // The second attempt carries the bare "Bearer " (HTTP drops its blank),
    // never the signed-in user's token; the first carries nothing.
    const auto previews = Backend().requestsTo("/icons/previews/ic0001.png");
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_FALSE(previews[0].hasHeader("Authorization"));
    EXPECT_EQ(previews[1].header("Authorization"), "Bearer");
    EXPECT_TRUE(broken->isLoading());
    EXPECT_FALSE(broken->preview()->showsPicture());
    // A cell still spinning takes no click: nothing is inserted and no insertion starts.
    QTest::mouseClick(broken, Qt::LeftButton);
    Pump(std::chrono::milliseconds(100));
    EXPECT_TRUE(inserted.empty());
    EXPECT_FALSE(view->model().isInserting());
    EXPECT_EQ(view->gridState(), QStringLiteral("cells 1-3 of 3: 1 preview, 2 spinner, 3 preview"));
}

TEST_F(InsertIconsWindow, AWidePreviewIsShownWholeAndCentred)
{
    // ic0003 is drawn 64 by 32.
    InsertIconsView* view = Open(QStringLiteral("dog"));
    ASSERT_TRUE(Searched(view));
    ASSERT_TRUE(PreviewsIn(view));
    IconsItemView* wide = view->cells()[0];
    ASSERT_EQ(wide->item().PNG.path(), QStringLiteral("/icons/previews/ic0003.png"));
    // The 64 by 32 picture is scaled to the cell's 50 width, giving 50 by 25, and centred
    // vertically: (50 - 25) / 2 = 12.5, so y is 12.
    EXPECT_EQ(wide->size(), QSize(50, 50));
    EXPECT_EQ(wide->preview()->geometry(), QRect(0, 12, 50, 25));
}

TEST_F(InsertIconsWindow, TheHighlightFollowsThePointerAlsoWhileLoading)
{
    // Two icons and a 400 ms delay keep the first cell loading while the enter and leave events
    // are sent to it directly.
    Service().setIconCount(2);
    // The previews come late.
    Service().setDelay(std::chrono::milliseconds(400));
    InsertIconsView* view = Open(QStringLiteral("x"));
    ASSERT_TRUE(Searched(view));
    IconsItemView* cell = view->cells()[0];
    ASSERT_TRUE(PumpUntil([&] { return cell->isLoading(); }));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), cell->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(cell, &enter);
    EXPECT_TRUE(cell->isHovering());
    EXPECT_TRUE(view->gridState().endsWith(QStringLiteral("; hover: cell 1")));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(cell, &leave);
    EXPECT_FALSE(cell->isHovering());
    EXPECT_TRUE(cell->isLoading());
    // The delay is reset so the remaining preview fetches are not held back.
    Service().setDelay(std::chrono::milliseconds(0));
}

TEST_F(InsertIconsWindow, EscapeClosesTheWindow)
{
    InsertIconsView* view = Open();
    // QPointer reads null once the window is deleted, so the check passes whether the window was
    // deleted or only hidden.
    QPointer<CustomZuvoWindow> host = View::hostingWindow(view);
    QTest::keyClick(view->field(), Qt::Key_Escape);
    EXPECT_TRUE(PumpUntil([&] { return host.isNull() || !host->isVisible(); }));
}

TEST_F(InsertIconsWindow, AWindowClosedMidInsertionCallsNothing)
{
    InsertIconsView* view = Open(QStringLiteral("cat"));
    ASSERT_TRUE(Searched(view));
    ASSERT_TRUE(PreviewsIn(view));
    // The 2 s delay keeps the download in flight; the window closes after 200 ms, and 300 ms later
    // the callback still has not run.
    Service().setDelay(std::chrono::milliseconds(2000));
    QTest::mouseClick(view->cells()[0], Qt::LeftButton);
    // Closed while the download is on its way (the service holds it 2 s).
    Pump(std::chrono::milliseconds(200));
    View::hostingWindow(view)->close();
    Pump(std::chrono::milliseconds(300));
    EXPECT_TRUE(inserted.empty());
}

} // namespace
