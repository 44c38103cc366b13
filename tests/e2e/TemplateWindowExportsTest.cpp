// The template and saved-item windows through the built library, driven
// inside their modal loops as a person would, with a home folder whose path
// holds a character outside the BMP.
#include "E2E.h"
#include "FakeBackend.h"
#include "TemplateLibrary.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zuvo::test;

namespace {

// Every test reaches the fake backend through this accessor; the environment also calls
// StartedBackend itself before reading the backend's URLs.
zuvo::backend::FakeBackend& Backend() { return StartedBackend(); }

// Set in WindowEnvironment::SetUp and read by UserData, so UserData must not run before the global
// environment has been set up.
QTemporaryDir* home = nullptr;

QString UserData()
{
    // Every expected path in the assertions is built from this folder under the temporary home, so
    // it must match the place where the library keeps templates and saved items.
    return home->path() + QStringLiteral("/Library/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo");
}

// Runs before any test. The order matters: HOME and both URL variables are put in place before
// InitializeAddin is called.
class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QTemporaryDir replaces the XXXXXX suffix with random characters; the fixed part puts one
        // character outside the BMP into the home path and into every path derived from it, as
        // UserData is.
        home = new QTemporaryDir(QStringLiteral("/tmp/zuvo-home-\U0001D11E-XXXXXX"));
        ASSERT_TRUE(home->isValid());
        qputenv("HOME", home->path().toUtf8());
        StartedBackend();
        // The backend was started on the line above, so its URLs exist when they are copied into
        // the environment.
        qputenv("ZUVO_SEARCH_SERVER_URL", QByteArray::fromStdString(Backend().searchServerUrl()));
        qputenv("ZUVO_CONNECTIVITY_URLS", QByteArray::fromStdString(Backend().connectivityUrls()));
        // Zero is the success return of the export; a failure here stops the rest of the set-up.
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
    }
};
// A namespace-scope initializer registers the environment before the tests run, and gtest takes
// ownership of the pointer.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment());

struct Heard {
    QString text;
    // The raw length the library passed, kept apart from the text so tests can compare it with
    // UTF-16 and code-point counts.
    int32_t length;
};
// Filled by Handler and cleared by the fixture, so each test starts empty; tests wait for it to
// become non-empty.
std::vector<Heard> heard;
void Handler(const ZuvoChar* path, int32_t length)
{
    // A negative length decodes a single unit instead, while the raw value is still stored for the
    // assertions.
    heard.push_back({QString::fromUtf16(path, length < 0 ? 1 : length), length});
}

// Matches on accessible name rather than object name. Returns the first match, or null when no
// combo box has that name.
QComboBox* Picker(QWidget* window, const QString& name)
{
    for (QComboBox* picker : window->findChildren<QComboBox*>()) {
        if (picker->accessibleName() == name)
            return picker;
    }
    return nullptr;
}

QAbstractButton* TileNamed(QWidget* window, const QString& name)
{
    // Tiles are matched by tooltip, and hidden buttons are skipped, so a tile that is not
    // currently shown is never returned.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->toolTip() == name && button->isVisible())
            return button;
    }
    return nullptr;
}

class TemplateWindowExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        heard.clear();
        // Both connectivity checks answer 200 by default; the offline test overrides this after
        // SetUp.
        Backend().setConnectivity(200, 200);
    }
};

TEST_F(TemplateWindowExports, TheLoaderThenTheWindowWhoseTileInsertsWithTheLengthInUnits)
{
    bool opened = false;
    // Registered before the export is called; the callback drives the window once it has appeared.
    WhenWindowShown(QStringLiteral("Insert Templates"), [&](QWidget* window) {
        opened = true;
        QComboBox* categories = Picker(window, QStringLiteral("Category"));
        ASSERT_NE(categories, nullptr);
        // Selects the category by its visible text; findText gives -1 when the text is missing,
        // which clears the selection.
        categories->setCurrentIndex(categories->findText(QStringLiteral("Chart")));
        // Waits until the tile both exists and is enabled, because clicking a disabled button does
        // nothing.
        WhenReady([window] { return TileNamed(window, QStringLiteral("003")) != nullptr
                                    && TileNamed(window, QStringLiteral("003"))->isEnabled(); },
                  [window] {
                      Click(TileNamed(window, QStringLiteral("003")));
                      // The window is closed only after the handler has fired, so the path is
                      // delivered while the window is still open.
                      WhenReady([] { return !heard.empty(); }, [window] { window->close(); });
                  });
    });
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowInsertTemplate)(&Handler), 0);
    EXPECT_FALSE(opened) << "the window comes later";
    // The longer timeout covers the loading step that runs before the window opens.
    ASSERT_TRUE(PumpUntil([] { return !heard.empty(); }, 15s));
    ASSERT_TRUE(PumpUntil([] { return FindWindow(QStringLiteral("Insert Templates")) == nullptr; }));
    const QString path = UserData() + QStringLiteral("/Templates/003.pptx");
    EXPECT_EQ(heard[0].text, path);
    EXPECT_EQ(heard[0].length, path.size());
    // size() counts UTF-16 units and toUcs4() counts code points. The one non-BMP character in the
    // home path makes these differ by one: a path of 80 code points is 81 units, and the reported
    // length must equal 81.
    EXPECT_EQ(heard[0].length, path.toUcs4().size() + 1) << "one character outside the BMP counts two units";
    // Closing emptied the folder.
    EXPECT_TRUE(QDir(UserData() + QStringLiteral("/Templates")).entryList(QDir::Files).isEmpty());
    const auto asked = Backend().requestsTo("/api/Bookmarks/GetPermission");
    ASSERT_FALSE(asked.empty());
    // Only the last permission request is checked, so earlier requests in the log do not matter.
    EXPECT_EQ(asked.back().target, "/api/Bookmarks/GetPermission?templates=true");
}

TEST_F(TemplateWindowExports, OfflineTheAlertAndNoWindow)
{
    Backend().setConnectivity(502, 502);
    QString title;
    // The alert is modal, so it is found through activeModalWidget; clicking its first button
    // dismisses it.
    WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The two texts are joined with a slash, so the expectation reads as title/message.
        title = alert->text() + QLatin1Char('/') + alert->informativeText();
        alert->buttons().first()->click();
    });
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowInsertTemplate)(&Handler), 0);
    ASSERT_TRUE(PumpUntil([&] { return !title.isEmpty(); }, 15s));
    EXPECT_EQ(title, QStringLiteral("Templates/Please check your internet connection."));
    // Pumps a little longer so that a window opening after the alert would still be seen.
    Pump(200ms);
    EXPECT_EQ(FindWindow(QStringLiteral("Insert Templates")), nullptr);
}

TEST_F(TemplateWindowExports, SnippetsForAnyNonZeroFlagAndSlidesForZero)
{
    for (const QString& folder : {QStringLiteral("/SavedShapes"), QStringLiteral("/SavedSlides")}) {
        // Each folder gets an empty pptx and a small gray JPEG of the same base name, and the JPEG
        // is saved through QImage so it is a real image.
        QDir().mkpath(UserData() + folder);
        QFile pptx(UserData() + folder + QStringLiteral("/Item.pptx"));
        ASSERT_TRUE(pptx.open(QIODevice::WriteOnly));
        QImage picture(16, 12, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        ASSERT_TRUE(picture.save(UserData() + folder + QStringLiteral("/Item.jpg"), "JPG"));
    }
    struct Case {
        VbaBool flag;
        const char* title;
        const char* folder;
    };
    // 1 and -1 stand for non-zero flags and must both open snippets; 0 must open slides. Each case
    // names the window title and the folder it expects.
    for (const Case& c : {Case{1, "Insert Snippets", "/SavedShapes"}, Case{-1, "Insert Snippets", "/SavedShapes"},
                          Case{0, "Insert Bookmarks", "/SavedSlides"}}) {
        // Cleared for every case, because the fixture clears it only once per test.
        heard.clear();
        WhenWindowShown(QString::fromLatin1(c.title), [](QWidget* window) {
            Click(TileNamed(window, QStringLiteral("Item")));
            WhenReady([] { return !heard.empty(); }, [window] { window->close(); });
        });
        EXPECT_EQ(ZUVO_EXPORT_FN(ShowInsertSnippetOrSlide)(c.flag, &Handler), 0);
        ASSERT_TRUE(PumpUntil([] { return !heard.empty(); }, 10s)) << c.title;
        const QString path = UserData() + QString::fromLatin1(c.folder) + QStringLiteral("/Item.pptx");
        EXPECT_EQ(heard[0].text, path);
        EXPECT_EQ(heard[0].length, path.size());
        // Waits for the window to close before the next case, so the next WhenWindowShown cannot
        // match the previous window.
        ASSERT_TRUE(PumpUntil([&] { return FindWindow(QString::fromLatin1(c.title)) == nullptr; }));
    }
}

TEST_F(TemplateWindowExports, NullHandlersShowNothing)
{
    // A null handler is refused with -1, and the pump below checks that no window appears
    // afterwards.
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowInsertTemplate)(nullptr), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowInsertSnippetOrSlide)(1, nullptr), -1);
    Pump(200ms);
    EXPECT_EQ(FindWindow(QStringLiteral("Insert Snippets")), nullptr);
    EXPECT_EQ(FindWindow(QStringLiteral("Insert Templates")), nullptr);
}

} // namespace
