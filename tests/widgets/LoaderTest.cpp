// The loader window: where its picture goes, and showing and closing it.
#include "platform/MsgBoxState.h"
#include "platform/KeyEventMonitor.h"
#include "widgets/LoaderUI.h"
#include "core/Paths.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// One row of the picture table: a picture's size and the rectangle PictureRect must return for it.
struct PictureCase {
    QSizeF picture;
    QRectF drawn;
};

class LoaderPicture : public ::testing::TestWithParam<PictureCase> {};

// The rectangles are compared exactly, so each expected rectangle must be the precise scaled and
// centred result.
TEST_P(LoaderPicture, CoversTheNarrowFrameAndIsCentred)
{
    EXPECT_EQ(LoaderUI::PictureRect(GetParam().picture), GetParam().drawn);
}

// The rows describe a 180 by 180 content with a 25 wide, 180 tall frame in its middle at x 77.5.
// The picture is scaled by the larger of 25/width and 180/height, then centred. For 10 by 100 the
// scale is max(2.5, 1.8) = 2.5, giving 25 by 250 at x (180 − 25)/2 = 77.5 and y (180 − 250)/2 =
// −35. For 90 by 45 the scale is 4, giving 360 by 180 at x −90. A 0 by 0 picture gives an empty
// rectangle.
INSTANTIATE_TEST_SUITE_P(
    Loader, LoaderPicture,
    ::testing::Values(PictureCase{{360, 360}, {0, 0, 180, 180}},   // a square covers the content
                      PictureCase{{90, 45}, {-90, 0, 360, 180}},   // wide: full height, sides unseen
                      PictureCase{{10, 100}, {77.5, -35, 25, 250}}, // very tall: the frame's width decides
                      PictureCase{{25, 180}, {77.5, 0, 25, 180}},   // exactly the frame
                      PictureCase{{0, 0}, {}}));

class Loader : public ::testing::Test {
protected:
    // The loader's window and the key monitor are shared between tests. They are closed here, then
    // events are pumped, so nothing left over reaches the next test.
    void TearDown() override
    {
        LoaderUI::close();
        KeyEventMonitor::shared().close();
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    // A null window gives null, so shownWindow() can be passed straight in and the result asserted
    // on.
    static LoaderUI* Content(CustomZuvoWindow* window)
    {
        return window != nullptr ? window->findChild<LoaderUI*>() : nullptr;
    }
};

TEST_F(Loader, ShowsItsPictureInACentredWindowOfItsOwn)
{
    // Counting windows before showing proves that show adds exactly one window of its own.
    const int before = WindowManager::shared().windowCount();
    LoaderUI::show(QStringLiteral("Loader_01.png"));
    CustomZuvoWindow* window = LoaderUI::shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->styleMask(), titled | fullSizeContentView | closable);
    EXPECT_TRUE(window->isMovableByWindowBackground());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_EQ(WindowManager::shared().windowCount(), before + 1);
    LoaderUI* loader = Content(window);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->size(), QSize(180, 180));
    EXPECT_EQ(loader->imageName(), QStringLiteral("Loader_01.png"));
    EXPECT_EQ(View::hostingWindow(loader), window);
    // The picture may or may not be installed where the tests run. The expectation therefore
    // follows the file's presence: a loaded image if it exists, a null one if not.
    const bool installed = QFile::exists(StaticHelper::UIResources() + QStringLiteral("/Loader_01.png"));
    EXPECT_EQ(loader->loaderImg().isNull(), !installed);
}

TEST_F(Loader, AMissingPictureGivesAnEmptyWindowOfTheSameSize)
{
    LoaderUI::show(QStringLiteral("no-such-picture.png"));
    LoaderUI* loader = Content(LoaderUI::shownWindow());
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->loaderImg().isNull());
    EXPECT_EQ(loader->size(), QSize(180, 180));
    const QImage shown = loader->grab().toImage();
    // With no picture, the centre pixel is the plain window background, so nothing is drawn there.
    EXPECT_EQ(shown.pixelColor(90, 90), loader->palette().color(QPalette::Window));
}

TEST_F(Loader, CloseClosesTheLoadersWindowStopsTheKeysAndForgetsIt)
{
    LoaderUI::show(QStringLiteral("Installer.png"));
    QPointer<CustomZuvoWindow> window = LoaderUI::shownWindow();
    KeyEventMonitor::shared().startMonitoring([] {});
    // The monitor and the shared flag are set first so the test can see close reset both.
    MsgBoxState::shown = true;
    LoaderUI::close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(LoaderUI::shownWindow(), nullptr);
    EXPECT_FALSE(KeyEventMonitor::shared().check_if_nil());
    EXPECT_FALSE(MsgBoxState::shown);
}

TEST_F(Loader, CloseWithoutALoaderChangesNothing)
{
    KeyEventMonitor::shared().startMonitoring([] {});
    MsgBoxState::shown = true;
    // With no loader shown, close leaves both as they were. The flag is then cleared by hand
    // because TearDown does not reset it.
    LoaderUI::close();
    EXPECT_TRUE(KeyEventMonitor::shared().check_if_nil());
    EXPECT_TRUE(MsgBoxState::shown);
    MsgBoxState::shown = false;
}

TEST_F(Loader, ASecondLoaderReplacesTheFirst)
{
    LoaderUI::show(QStringLiteral("Loader_01.png"));
    QPointer<CustomZuvoWindow> first = LoaderUI::shownWindow();
    LoaderUI::show(QStringLiteral("Installer.png"));
    QPointer<CustomZuvoWindow> second = LoaderUI::shownWindow();
    ASSERT_NE(second, first);
    EXPECT_FALSE(first->isVisible()) << "two loaders on screen, and only one can be closed";
    EXPECT_TRUE(second->isVisible());
    LoaderUI::close();
    EXPECT_FALSE(second->isVisible());
}

TEST_F(Loader, AfterTheUserClosedItCloseTouchesNoOtherWindow)
{
    auto* other = new QWidget;
    other->setWindowTitle(QStringLiteral("Tool"));
    other->setFixedSize(100, 100);
    WindowRef tool = View::ShowWindow(other);
    LoaderUI::show(QStringLiteral("Loader_01.png"));
    // Closing through the window itself leaves the loader's record behind. The later
    // LoaderUI::close must clear that record and leave the unrelated tool window open.
    LoaderUI::shownWindow()->close(); // its close button
    LoaderUI::close();
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(LoaderUI::shownWindow(), nullptr);
}

TEST_F(Loader, CloseAllWindowsClosesIt)
{
    LoaderUI::show(QStringLiteral("Loader_01.png"));
    QPointer<CustomZuvoWindow> window = LoaderUI::shownWindow();
    // closeAllWindows also reaches the loader's window.
    WindowManager::shared().closeAllWindows();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
