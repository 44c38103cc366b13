// The icon exports through the built library: sendIconsInformationzas
// stepping icons through their alternatives, and the calls that start
// nothing.
#include "E2E.h"
#include "IconService.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace zuvo::test;

namespace {

// Gives a temporary folder whose name holds a character outside the BMP. The folder is created on
// the first call, and the function-local static keeps it for the whole run.
QString TempParent()
{
    // QTemporaryDir replaces the trailing XXXXXX with random characters, so separate runs get
    // separate folders.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zuvo-e2e-icons-\U0001D11E-XXXXXX"));
    return folder.path();
}

class IconsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Calls Home() first, so the test home exists before the backend and the add-in start.
        Home();
        // Points TMPDIR into that folder, so the icon files the callbacks report land under it, as
        // the path checks in the tests expect.
        qputenv("TMPDIR", TempParent().toUtf8());
        qunsetenv("XDG_RUNTIME_DIR");
        // Starts the test backend, if it is not already running, and exports its connectivity
        // URLs, so the add-in's online check reaches it.
        auto& backend = StartedBackend();
        qputenv("ZUVO_CONNECTIVITY_URLS", QByteArray::fromStdString(backend.connectivityUrls()));
        // Nobody signs in here: the downloads are served without a token.
        backend.icons().setBearerRequired(false);
        qputenv("ZUVO_CONNECTIVITY_URLS", QByteArray::fromStdString(backend.connectivityUrls()));
        // InitializeAddin must return 0 once before any export here is called. ASSERT stops the
        // set-up if it does not.
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
    }
};

// Registered during static initialisation, so gtest runs SetUp once before every test in the
// program.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new IconsEnvironment());

// One call of the change callback, as recorded by Changed.
struct Change {
    QString path;
    QString tag;
    int32_t newIndex;
    int32_t entry;
    // Whether the callback ran on the application's main thread.
    bool onMainThread;
};
// A global, because the callback is a plain function pointer with no user data. IconExports::SetUp
// clears it before each test.
std::vector<Change> changes;

// Copies both texts into QStrings right away, using the UTF-16 unit counts given. The pointers
// need not be null-terminated.
void Changed(const ZuvoChar* path, int32_t pathLength, const ZuvoChar* tag, int32_t tagLength, int32_t newIndex,
             int32_t entry)
{
    changes.push_back({QString::fromUtf16(path, pathLength), QString::fromUtf16(tag, tagLength), newIndex, entry,
                       QThread::currentThread() == QCoreApplication::instance()->thread()});
}

// Every download request the backend has recorded since the last clearRequests.
std::vector<zuvo::backend::RecordedRequest> Downloads()
{
    return StartedBackend().requestsTo("/api/Icons/DownloadIcon");
}

class IconExports : public ::testing::Test {
protected:
    // Resets everything that tests share: the recorded changes, the backend's request log, and the
    // first-form failure that one test switches on.
    void SetUp() override
    {
        changes.clear();
        StartedBackend().clearRequests();
        StartedBackend().icons().setFirstFormFails(false);
    }

    // Sends the tags and indexes, freeing (overwriting) every text as soon
    // as the call returns, as the host may.
    int32_t Send(const std::vector<std::u16string>& tags, std::vector<int32_t> indexes)
    {
        // Each tag gets its own heap string. The unique_ptr keeps each text's address fixed when
        // `owned` reallocates, so the pointers in `names` stay valid.
        std::vector<std::unique_ptr<std::u16string>> owned;
        std::vector<const ZuvoChar*> names;
        for (const auto& tag : tags) {
            owned.push_back(std::make_unique<std::u16string>(tag));
            names.push_back(reinterpret_cast<const ZuvoChar*>(owned.back()->c_str()));
        }
        // The record holds the count, the tag pointers, the index array and the callback.
        const vbaChangeIconModel record{static_cast<int32_t>(tags.size()), names.data(), indexes.data(), Changed};
        const int32_t result = ZUVO_EXPORT_FN(sendIconsInformationzas)(&record);
        // The texts are overwritten once the call returns. If the library kept the pointers
        // instead of its own copies, later callbacks would see '#' text, and the tag checks would
        // fail.
        for (auto& text : owned)
            text->assign(text->size(), u'#');
        // `indexes` is a by-value copy. Filling it with 99 clobbers exactly the array the library
        // was handed.
        std::fill(indexes.begin(), indexes.end(), 99);
        return result;
    }
};

TEST_F(IconExports, EachIconGetsItsNextAlternativeOnTheMainThread)
{
    const std::u16string tag = u"ic0000,48;ic0002,48;ic0004,48";
    // Three entries: index 2 of a three-pair tag, INT32_MAX of the same tag, and -1 for a
    // single-pair tag.
    ASSERT_EQ(Send({tag, tag, u"animals,cat.svg"}, {2, std::numeric_limits<int32_t>::max(), -1}), 0);
    // The callbacks arrive later from the event loop, so the test waits until all three are
    // recorded.
    ASSERT_TRUE(PumpUntil([] { return changes.size() == 3; }));
    // Sorts by entry, since the order in which the callbacks arrive is not fixed.
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.entry < b.entry; });
    // The next alternative after index 2 of three wraps around: (2 + 1) % 3 = 0.
    EXPECT_EQ(changes[0].newIndex, 0);
    // INT32_MAX + 1 is computed in 64 bits so it cannot overflow: 2147483648 % 3 = 2.
    EXPECT_EQ(changes[1].newIndex, static_cast<int32_t>((int64_t{INT32_MAX} + 1) % 3));
    // -1 + 1 = 0 with a single alternative.
    EXPECT_EQ(changes[2].newIndex, 0);
    for (int i = 0; i < 3; ++i) {
        // Entries count from 1, so the i-th record reports i + 1.
        EXPECT_EQ(changes[i].entry, i + 1);
        EXPECT_TRUE(changes[i].onMainThread);
        // The length counts UTF-16 units: the folder's character outside the
        // BMP counts two, and the name still ends in ".svg".
        EXPECT_TRUE(changes[i].path.contains(QStringLiteral("\U0001D11E")));
        EXPECT_TRUE(changes[i].path.endsWith(QStringLiteral(".svg"))) << changes[i].path.toStdString();
        EXPECT_TRUE(QFile::exists(changes[i].path));
    }
    // The tag comes back as sent, even though the test's own copy was overwritten right after the
    // call.
    EXPECT_EQ(changes[0].tag, QString::fromStdU16String(tag));
    EXPECT_TRUE(ReadFile(changes[0].path).contains("ic0000"));
    EXPECT_TRUE(ReadFile(changes[2].path).contains("ic0000"));
}

TEST_F(IconExports, TheSecondAddressFormIsTriedWhenTheFirstFails)
{
    // Makes the backend fail the first URL form of each download, so the library has to retry with
    // the second form.
    StartedBackend().icons().setFirstFormFails(true);
    // The leading space and trailing newline are trimmed, as the tag check shows. With three
    // pairs, index 0 steps to 1, which is food,bread.svg.
    ASSERT_EQ(Send({u" food,apple.svg;food,bread.svg;x,y\n"}, {0}), 0);
    ASSERT_TRUE(PumpUntil([] { return changes.size() == 1; }));
    EXPECT_EQ(changes[0].newIndex, 1);
    EXPECT_EQ(changes[0].tag, QStringLiteral("food,apple.svg;food,bread.svg;x,y"));
    EXPECT_TRUE(ReadFile(changes[0].path).contains("<svg"));
    // The second request may be recorded after the callback, so the test waits for it before
    // counting.
    PumpUntil([] { return Downloads().size() >= 2; });
    ASSERT_EQ(Downloads().size(), 2u);
    // The retried form is resourceUrl=svg/<first part>/<second part>, taken from the pair at the
    // new index 1.
    EXPECT_EQ(Downloads()[1].target, "/api/Icons/DownloadIcon?resourceUrl=svg/food/bread.svg");
}

TEST_F(IconExports, CountZeroAndATagWithoutAPairCallNothing)
{
    // A count of 0 with null arrays is accepted: the call returns 0 and nothing follows.
    const vbaChangeIconModel empty{0, nullptr, nullptr, Changed};
    EXPECT_EQ(ZUVO_EXPORT_FN(sendIconsInformationzas)(&empty), 0);
    // A tag with no comma-separated pair has nothing to step to, so the call returns 0 without
    // calling back.
    EXPECT_EQ(Send({u"no pairs"}, {0}), 0);
    // Pumps for a while, so that any late callback or download would show up before the emptiness
    // checks.
    Pump(std::chrono::milliseconds(300));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(IconExports, RefusedRecordsStartNothing)
{
    const char16_t* tag = u"ic0000,48";
    const ZuvoChar* names[] = {reinterpret_cast<const ZuvoChar*>(tag)};
    const ZuvoChar* nullNames[] = {nullptr};
    int32_t indexes[] = {0};
    // Each record breaks one precondition, and each must be refused with -1.
    const vbaChangeIconModel records[] = {
        {1, names, indexes, nullptr},     // no callback
        {-1, names, indexes, Changed},    // negative count
        {1, nullptr, indexes, Changed},   // no tags
        {1, names, nullptr, Changed},     // no indexes
        {1, nullNames, indexes, Changed}, // a null tag
    };
    auto send = ZUVO_EXPORT_FN(sendIconsInformationzas);
    // A null record pointer is refused as well.
    EXPECT_EQ(send(nullptr), -1);
    for (const auto& record : records)
        EXPECT_EQ(send(&record), -1);
    Pump(std::chrono::milliseconds(300));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Downloads().empty());
}

// The windows, driven inside the modal loop the exports run.

const QString Title = QStringLiteral("Insert Icons");

// One call of the Insert callback.
struct Inserted {
    QString path;
    QString tag;
    int32_t index;
    // Whether the insert window was still open when the callback ran.
    bool windowOpen;
};
// A global for the same reason as `changes`. IconWindows::SetUp clears it.
std::vector<Inserted> insertions;

void Insert(const ZuvoChar* path, int32_t pathLength, const ZuvoChar* tag, int32_t tagLength, int32_t index)
{
    insertions.push_back({QString::fromUtf16(path, pathLength), QString::fromUtf16(tag, tagLength), index,
                          FindWindow(Title) != nullptr});
}

// Finds a grid cell by its accessible name, "cell N". Returns null until the grid has built that
// cell.
QWidget* Cell(QWidget* window, int number)
{
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->accessibleName() == QStringLiteral("cell %1").arg(number))
            return widget;
    }
    return nullptr;
}

// The window reports its grid state as the "zuvoState" property of its scroll area. The result is
// empty when the window or the scroll area is missing.
QString GridState(QWidget* window)
{
    auto* scroll = window == nullptr ? nullptr : window->findChild<QScrollArea*>();
    return scroll == nullptr ? QString() : scroll->property("zuvoState").toString();
}

// Only visible buttons match, so a hidden button with the same text is passed over.
QPushButton* Button(QWidget* window, const QString& text)
{
    for (auto* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

// Returns the first visible message box among the top-level widgets, or null if there is none.
QMessageBox* VisibleAlert()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

using Step = std::function<bool(QWidget* window)>; // true when done

// Runs the steps one after another from the event loop, each as soon as it
// can be done (it answers true), inside whatever loop runs then.
void Play(std::shared_ptr<std::vector<Step>> steps, std::size_t next = 0)
{
    if (next >= steps->size())
        return;
    // Each step runs from a 20 ms timer, so it executes inside whichever event loop is running,
    // including an export's modal loop. While the window is not up, or the step answers false, the
    // same step is retried on the next tick.
    QTimer::singleShot(20, [steps, next] {
        QWidget* window = FindWindow(Title);
        if (window != nullptr && (*steps)[next](window))
            Play(steps, next + 1);
        else
            Play(steps, next);
    });
}

// Escape closes the window, so this step counts as done at once.
const Step CloseWindow = [](QWidget* window) {
    PressKey(window, Qt::Key_Escape);
    return true;
};

// Waits until the grid reports exactly the given state text.
Step WaitForGrid(const QString& state)
{
    return [state](QWidget* window) { return GridState(window) == state; };
}

// Clicks the cell once the grid has built it, and retries until then.
Step ClickCell(int number)
{
    return [number](QWidget* window) {
        QWidget* cell = Cell(window, number);
        if (cell == nullptr)
            return false;
        Click(cell);
        return true;
    };
}

// Done once Insert has been called at least once.
const Step WaitForInsertion = [](QWidget*) { return !insertions.empty(); };

class IconWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        insertions.clear();
        auto& backend = StartedBackend();
        backend.clearRequests();
        // 200/200 means online. Tests that need to be offline change this themselves.
        backend.setConnectivity(200, 200);
        backend.icons().setCategoriesStatus(200);
        backend.icons().setDownloadStatus(200);
        backend.icons().setDelay(std::chrono::milliseconds(0));
        // After 15 s the watchdog fails the test and closes any alert and every window. A stuck
        // step then ends the modal call instead of blocking it forever.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "a window was still open after 15 s";
            if (QMessageBox* alert = VisibleAlert())
                alert->close();
            ZUVO_EXPORT_FN(closeAllWindows)();
        });
        watchdog.start(15000);
    }
    void TearDown() override
    {
        // Stops the watchdog, closes whatever is left, and pumps, so closed windows are gone
        // before the next test.
        watchdog.stop();
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }

    // ShowInsertIcons_withText with the steps played inside its window.
    int32_t WithText(const std::u16string& text, std::vector<Step> steps)
    {
        // The steps are scheduled before the call, because ShowInsertIcons_withText blocks in its
        // modal loop until the window closes.
        Play(std::make_shared<std::vector<Step>>(std::move(steps)));
        const int32_t result = ZUVO_EXPORT_FN(ShowInsertIcons_withText)(Insert, reinterpret_cast<const ZuvoChar*>(text.c_str()));
        // By the time the call returns, the window must already be closed.
        EXPECT_EQ(FindWindow(Title), nullptr) << "returned with the window open";
        return result;
    }

    QTimer watchdog;
};

TEST_F(IconWindows, WithTextSearchesItsTextAndReturnsWhenTheWindowCloses)
{
    std::string seenState;
    // The text " cat " is trimmed to "cat" for both the field and the search. The steps wait for
    // three results, click the second cell, wait for the insertion, inspect the window, then close
    // it.
    const int32_t result = WithText(u" cat ", {WaitForGrid(QStringLiteral("cells 1-3 of 3: 1-3 preview")), ClickCell(2),
                                               WaitForInsertion, [&](QWidget* window) {
                                                   seenState = GridState(window).toStdString();
                                                   auto* field = window->findChild<QLineEdit*>();
                                                   EXPECT_EQ(field->text(), QStringLiteral("cat"));
                                                   auto* picker = window->findChild<QComboBox*>();
                                                   EXPECT_TRUE(picker != nullptr && picker->count() == 1);
                                                   return true;
                                               },
                                               CloseWindow});
    EXPECT_EQ(result, 0);
    ASSERT_EQ(insertions.size(), 1u);
    // Cells count from 1, so cell 2 is reported as index 1.
    EXPECT_EQ(insertions[0].index, 1);
    // The tag lists all three results in grid order, with the clicked one in the middle.
    EXPECT_EQ(insertions[0].tag, QStringLiteral("ic0000,48;animals,cat-outline.svg;ic0002,48"));
    // Insert is called while the window is still open, not after it has closed.
    EXPECT_TRUE(insertions[0].windowOpen);
    // UTF-16 lengths: the folder's character outside the BMP counts two.
    EXPECT_TRUE(insertions[0].path.contains(QStringLiteral("\U0001D11E")));
    EXPECT_TRUE(insertions[0].path.endsWith(QStringLiteral(".svg")));
    EXPECT_TRUE(ReadFile(insertions[0].path).contains("ic0001") || ReadFile(insertions[0].path).contains("<svg"));
    const auto searches = StartedBackend().requestsTo("/api/Icons/Search");
    ASSERT_EQ(searches.size(), 1u);
    const auto body = nlohmann::json::parse(searches[0].body);
    EXPECT_EQ(body["term"], "cat");
    // A search started from the given text uses mode "L", and no categories are fetched.
    EXPECT_EQ(body["mode"], "L");
    EXPECT_TRUE(StartedBackend().requestsTo("/api/Icons/GeticonsCategories").empty());
}

struct TrimCase {
    const char* name;
    const char16_t* text;
    const char* field;
    // `field` is what the text field should show. `term` is the search term that should be sent.
    const char* term; // nullptr: no search
};

class WithTextTrimming : public IconWindows, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(WithTextTrimming, SearchesTheTrimmedText)
{
    const TrimCase& c = GetParam();
    QString field;
    EXPECT_EQ(WithText(c.text, {[&](QWidget* window) {
                                    // The opening search has ended (or never started).
                                    if (window->findChild<QLineEdit*>()->isEnabled() == false)
                                        return false;
                                    field = window->findChild<QLineEdit*>()->text();
                                    // With a term, the step also waits until the search request
                                    // has reached the backend.
                                    return c.term == nullptr || !StartedBackend().requestsTo("/api/Icons/Search").empty();
                                },
                                CloseWindow}),
              0);
    EXPECT_EQ(field, QString::fromUtf8(c.field));
    const auto searches = StartedBackend().requestsTo("/api/Icons/Search");
    if (c.term == nullptr) {
        EXPECT_TRUE(searches.empty());
    } else {
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(nlohmann::json::parse(searches[0].body)["term"], c.term);
    }
}

// Spaces, tabs and line breaks are trimmed. Capitals are lowered in the term but kept in the
// field. Blank or empty text sends no search and stays in the field as given.
INSTANTIATE_TEST_SUITE_P(Cases, WithTextTrimming,
                         ::testing::Values(TrimCase{"Spaces", u" cat ", "cat", "cat"},
                                           TrimCase{"LineBreaks", u"\ncat\t", "cat", "cat"},
                                           TrimCase{"Capitals", u"Dog", "Dog", "dog"},
                                           TrimCase{"BlanksOnly", u"   ", "   ", nullptr},
                                           TrimCase{"Empty", u"", "", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconWindows, ShowInsertIconsReturnsAtOnceAndOpensWithTheCategories)
{
    // Unlike the _withText export, this one returns 0 at once, and the window appears later from
    // the event loop.
    const int32_t result = ZUVO_EXPORT_FN(ShowInsertIcons)(Insert);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FindWindow(Title), nullptr);
    bool closed = false;
    Play(std::make_shared<std::vector<Step>>(std::vector<Step>{
        [](QWidget* window) {
            auto* picker = window->findChild<QComboBox*>();
            // The test backend's 12 categories, with Animals preselected.
            EXPECT_TRUE(picker != nullptr && picker->count() == 12 && picker->currentText() == QStringLiteral("Animals"));
            // Return with the field blank searches the picked category.
            PressKey(window->findChild<QLineEdit*>(), Qt::Key_Return);
            return true;
        },
        [](QWidget* window) { return GridState(window).startsWith(QStringLiteral("cells 1-")); },
        [&](QWidget* window) {
            EXPECT_EQ(window->findChild<QLineEdit*>()->text(), QStringLiteral("Animals"));
            closed = true;
            return CloseWindow(window);
        }}));
    // Waits up to 10 s for the last step to run and for the window to be gone.
    ASSERT_TRUE(PumpUntil([&] { return closed && FindWindow(Title) == nullptr; }, std::chrono::seconds(10)));
    const auto searches = StartedBackend().requestsTo("/api/Icons/Search");
    ASSERT_EQ(searches.size(), 1u);
    // A category search uses mode "S", with the category name in lower case.
    EXPECT_EQ(nlohmann::json::parse(searches[0].body)["mode"], "S");
    EXPECT_EQ(nlohmann::json::parse(searches[0].body)["term"], "animals");
}

TEST_F(IconWindows, WithoutCategoriesTheWindowSearchesInModeL)
{
    // Categories fail with 500, so the window opens without a picker.
    StartedBackend().icons().setCategoriesStatus(500);
    ASSERT_EQ(ZUVO_EXPORT_FN(ShowInsertIcons)(Insert), 0);
    bool closed = false;
    Play(std::make_shared<std::vector<Step>>(std::vector<Step>{
        [](QWidget* window) {
            EXPECT_EQ(window->findChild<QComboBox*>(), nullptr);
            auto* field = window->findChild<QLineEdit*>();
            field->setFocus();
            TypeText(field, QStringLiteral("owl"));
            // Searches "owl" from the button, since there is no category to fall back on.
            Click(Button(window, QStringLiteral("Search")));
            return true;
        },
        [](QWidget* window) { return GridState(window).startsWith(QStringLiteral("cells 1-3 of 3")); },
        [&](QWidget* window) {
            closed = true;
            return CloseWindow(window);
        }}));
    ASSERT_TRUE(PumpUntil([&] { return closed && FindWindow(Title) == nullptr; }, std::chrono::seconds(10)));
    const auto searches = StartedBackend().requestsTo("/api/Icons/Search");
    ASSERT_EQ(searches.size(), 1u);
    // Without categories, the typed search uses mode "L".
    EXPECT_EQ(nlohmann::json::parse(searches[0].body)["mode"], "L");
}

TEST_F(IconWindows, TheSuggestionBothResultTextsAndTheErrorAlert)
{
    // Downloads fail with 500, so clicking a cell later raises the error alert instead of
    // inserting anything.
    StartedBackend().icons().setDownloadStatus(500);
    QStringList texts;
    // "catt" finds nothing, and the window offers "cat" as a suggestion button.
    const int32_t result = WithText(
        u"catt",
        {[&](QWidget* window) {
             auto* suggestion = Button(window, QStringLiteral("cat"));
             if (suggestion == nullptr)
                 return false;
             for (auto* label : window->findChildren<QLabel*>()) {
                 if (label->isVisible() && label->text().contains(QStringLiteral("Found")))
                     texts << label->text();
             }
             // Goes offline before the next step, so the next result text is the connectivity
             // message.
             StartedBackend().setConnectivity(502, 502);
             return true;
         },
         [&](QWidget* window) {
             // Off line, the text follows once the check has answered.
             for (auto* label : window->findChildren<QLabel*>()) {
                 if (label->isVisible() && label->text().startsWith(QStringLiteral("Please check"))) {
                     texts << label->text();
                     // Goes back online, then clicks the suggestion, so a search for "cat" fills
                     // the grid.
                     StartedBackend().setConnectivity(200, 200);
                     Click(Button(window, QStringLiteral("cat")));
                     return true;
                 }
             }
             return false;
         },
         WaitForGrid(QStringLiteral("cells 1-3 of 3: 1-3 preview")), ClickCell(1),
         [](QWidget*) {
             QMessageBox* alert = VisibleAlert();
             if (alert == nullptr)
                 return false;
             EXPECT_EQ(alert->windowTitle(), QStringLiteral("Error"));
             EXPECT_EQ(alert->text(), QStringLiteral("Something Went Wrong!"));
             // Dismisses the alert with its first button.
             Click(alert->buttons().value(0));
             return true;
         },
         [](QWidget*) { return VisibleAlert() == nullptr; }, CloseWindow});
    EXPECT_EQ(result, 0);
    // Both texts, in the order they appeared.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("No Results Found!"),
                                  QStringLiteral("Please check your internet connection and try again.")}));
    // The failed download inserts nothing.
    EXPECT_TRUE(insertions.empty());
}

TEST_F(IconWindows, OfflineBothShowTheAlertAndOpenNothing)
{
    // Offline from the start, so both exports must refuse before opening a window.
    StartedBackend().setConnectivity(502, 502);
    for (int which = 0; which < 2; ++which) {
        QString alertText;
        // The alert runs modally inside the export call, so its handling has to be scheduled
        // beforehand.
        WhenReady([] { return VisibleAlert() != nullptr; },
                  [&] {
                      QMessageBox* alert = VisibleAlert();
                      alertText = alert->text() + QStringLiteral(" / ") + alert->informativeText();
                      EXPECT_EQ(FindWindow(Title), nullptr);
                      Click(alert->buttons().value(0));
                  });
        const int32_t result = which == 0 ? ZUVO_EXPORT_FN(ShowInsertIcons)(Insert)
                                          : ZUVO_EXPORT_FN(ShowInsertIcons_withText)(Insert, reinterpret_cast<const ZuvoChar*>(u"cat"));
        // Both return -1 when offline, including ShowInsertIcons, which otherwise returns 0 at
        // once.
        EXPECT_EQ(result, -1);
        EXPECT_EQ(alertText, QStringLiteral("Insert Icons / Please check your internet connection."));
        Pump(std::chrono::milliseconds(100));
        EXPECT_EQ(FindWindow(Title), nullptr);
    }
    // Once the check fails, no categories or search request is sent.
    EXPECT_TRUE(StartedBackend().requestsTo("/api/Icons/GeticonsCategories").empty());
    EXPECT_TRUE(StartedBackend().requestsTo("/api/Icons/Search").empty());
}

TEST_F(IconWindows, NullArgumentsGiveMinusOneAndOpenNothing)
{
    // A null callback or null text gives -1. No window opens, and no request of any kind reaches
    // the backend.
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowInsertIcons)(nullptr), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowInsertIcons_withText)(nullptr, reinterpret_cast<const ZuvoChar*>(u"cat")), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowInsertIcons_withText)(Insert, nullptr), -1);
    Pump(std::chrono::milliseconds(200));
    EXPECT_EQ(FindWindow(Title), nullptr);
    EXPECT_TRUE(StartedBackend().requests().empty());
}

} // namespace
