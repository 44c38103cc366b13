// The waiting windows through the built library.
#include "E2E.h"
#include "TestSupport.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

using namespace zuvo::test;

namespace {

// The loader contents on screen.
std::vector<QWidget*> ShownLoaders()
{
    // Takes the LoaderUI child of each visible window and skips windows without one, so the
    // vector's size is the number of loaders on screen.
    std::vector<QWidget*> loaders;
    for (QWidget* window : VisibleWindows()) {
        if (auto* loader = window->findChild<QWidget*>(QStringLiteral("LoaderUI")))
            loaders.push_back(loader);
    }
    return loaders;
}

class Loader : public ::testing::Test {
protected:
    // Initialization runs once, before any test in the suite.
    static void SetUpTestSuite() { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0); }
    void TearDown() override
    {
        // Both loader kinds and every window are closed, and events are then pumped so the closes
        // take effect before the next test counts loaders.
        ZUVO_EXPORT_FN(closeLoader)();
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }
};

TEST_F(Loader, ShowAndCloseOneWaitingWindow)
{
    ZUVO_EXPORT_FN(showLoader)();
    std::vector<QWidget*> shown = ShownLoaders();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->size(), QSize(180, 180));
    // The program folder's loader picture is drawn.
    const QImage picture = shown[0]->grab().toImage();
    // Counts the pixels that differ from the top-left one. A 180 by 180 grab has 32400 pixels, and
    // more than 100 differing means more than a flat fill was painted.
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            drawn += picture.pixelColor(x, y) != picture.pixelColor(0, 0) ? 1 : 0;
    }
    EXPECT_GT(drawn, 100) << "no picture drawn";

    ZUVO_EXPORT_FN(closeLoader)();
    EXPECT_TRUE(ShownLoaders().empty());
}

TEST_F(Loader, EitherCloseClosesEitherLoader)
{
    ZUVO_EXPORT_FN(showInstallerLoader)();
    ASSERT_EQ(ShownLoaders().size(), 1u);
    ZUVO_EXPORT_FN(closeLoader)();
    EXPECT_TRUE(ShownLoaders().empty());

    ZUVO_EXPORT_FN(showLoader)();
    ZUVO_EXPORT_FN(closeInstallerLoader)();
    EXPECT_TRUE(ShownLoaders().empty());
}

TEST_F(Loader, ASecondShowLeavesOneWindowThatTheCloseCloses)
{
    ZUVO_EXPORT_FN(showLoader)();
    ZUVO_EXPORT_FN(showInstallerLoader)();
    // Showing the installer loader over the plain one still leaves a single loader, and the plain
    // close removes it.
    ASSERT_EQ(ShownLoaders().size(), 1u);
    ZUVO_EXPORT_FN(closeLoader)();
    EXPECT_TRUE(ShownLoaders().empty());
}

TEST_F(Loader, ClosingWithNothingShownOrTwiceDoesNothing)
{
    ZUVO_EXPORT_FN(closeLoader)();
    ZUVO_EXPORT_FN(closeInstallerLoader)();
    ZUVO_EXPORT_FN(showLoader)();
    ZUVO_EXPORT_FN(closeLoader)();
    // A second close with nothing left to close must do nothing.
    ZUVO_EXPORT_FN(closeLoader)();
    EXPECT_TRUE(ShownLoaders().empty());
}

TEST_F(Loader, CloseAllWindowsClosesTheLoader)
{
    ZUVO_EXPORT_FN(showLoader)();
    ZUVO_EXPORT_FN(closeAllWindows)();
    EXPECT_TRUE(ShownLoaders().empty());
}

} // namespace
