// Placement arithmetic in upward screen coordinates, and the conversions at
// the edge to Qt's downward ones.
#include "platform/WindowPlacement.h"
#include "platform/WindowStyle.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::WindowPlacement;

namespace {

struct MouseCase {
    QPointF mouse;
    QPointF origin;
};

class MouseOriginTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseOriginTest, MovesAHundredPointsTowardsTheMiddle)
{
    EXPECT_EQ(MouseOrigin(GetParam().mouse), GetParam().origin);
}

INSTANTIATE_TEST_SUITE_P(Table, MouseOriginTest,
                         ::testing::Values(
                             // The two thresholds: x must exceed 600, y may equal 250.
                             MouseCase{{600, 250}, {700, 150}},
                             MouseCase{{601, 249}, {501, 349}},
                             MouseCase{{601, 250}, {501, 150}},
                             MouseCase{{600, 249}, {700, 349}},
                             MouseCase{{0, 0}, {100, 100}},
                             MouseCase{{1440.5, 899.25}, {1340.5, 799.25}},
                             // Screens left of or below the primary one.
                             MouseCase{{-300, -40}, {-200, 60}}));

struct CenterCase {
    QRectF area;
    QSizeF size;
    QPointF origin;
};

class CenteredOriginTest : public ::testing::TestWithParam<CenterCase> {};

TEST_P(CenteredOriginTest, PutsTheWindowsMiddleOnTheAreasMiddle)
{
    EXPECT_EQ(CenteredOrigin(GetParam().area, GetParam().size), GetParam().origin);
}

INSTANTIATE_TEST_SUITE_P(Table, CenteredOriginTest,
                         ::testing::Values(
                             // A visible frame above a 70-point dock and below a 25-point menu bar.
                             CenterCase{{0, 70, 1440, 805}, {400, 300}, {520, 322.5}},
                             CenterCase{{0, 0, 800, 600}, {800, 600}, {0, 0}},
                             // Larger than the area: the origin goes negative, the size is kept.
                             CenterCase{{0, 0, 800, 600}, {1000, 700}, {-100, -50}},
                             // Centring on another window's frame.
                             CenterCase{{100, 200, 900, 600}, {301, 151}, {399.5, 424.5}}));

const QRectF Primary(0, 0, 1440, 900);

struct RectCase {
    QRectF qt;
    QRectF up;
};

class RectConversionTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectConversionTest, FlipsAboutThePrimaryScreensBottomEdge)
{
    EXPECT_EQ(RectFromQt(GetParam().qt, Primary), GetParam().up);
    EXPECT_EQ(RectToQt(GetParam().up, Primary), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(Table, RectConversionTest,
                         ::testing::Values(
                             // The top-left window's origin is its bottom-left corner.
                             RectCase{{0, 0, 200, 100}, {0, 800, 200, 100}},
                             RectCase{{0, 800, 200, 100}, {0, 0, 200, 100}},
                             RectCase{{620, 350, 200, 100}, {620, 450, 200, 100}},
                             // A screen above the primary one has y above its height.
                             RectCase{{10, -500, 50, 40}, {10, 1360, 50, 40}}));

TEST(PointConversion, MeasuresFromThePrimaryScreensLowerLeftCorner)
{
    EXPECT_EQ(PointFromQt(QPointF(600, 650), Primary), QPointF(600, 250));
    EXPECT_EQ(PointFromQt(QPointF(0, 900), Primary), QPointF(0, 0));
    // A primary screen that does not start at Qt's origin.
    EXPECT_EQ(PointFromQt(QPointF(110, 120), QRectF(100, 20, 800, 600)), QPointF(10, 500));
    EXPECT_EQ(RectToQt(QRectF(10, 500, 0, 0), QRectF(100, 20, 800, 600)), QRectF(110, 120, 0, 0));
}

TEST(PointConversion, MousePlacementEndToEndInQtCoordinates)
{
    // The mouse at (600, 250) upwards is (600, 650) in Qt's coordinates; a
    // 200 x 100 window then has its origin at (700, 150), its top-left
    // corner at (700, 650) in Qt's coordinates.
    const QPointF origin = MouseOrigin(PointFromQt(QPointF(600, 650), Primary));
    EXPECT_EQ(RectToQt(QRectF(origin, QSizeF(200, 100)), Primary), QRectF(700, 650, 200, 100));
}

struct StyleCase {
    StyleMask mask;
    Qt::WindowFlags flags;
};

class StyleFlagsTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleFlagsTest, MapsEachBitToItsWindowFlag)
{
    EXPECT_EQ(WindowFlagsForStyle(GetParam().mask), GetParam().flags);
}

constexpr Qt::WindowFlags Base = Qt::Window | Qt::CustomizeWindowHint;

INSTANTIATE_TEST_SUITE_P(
    Table, StyleFlagsTest,
    ::testing::Values(
        StyleCase{0, Base | Qt::FramelessWindowHint},
        // Without a title bar the other bits have nowhere to show.
        StyleCase{fullSizeContentView | closable, Base | Qt::FramelessWindowHint},
        StyleCase{titled, Base | Qt::WindowTitleHint},
        StyleCase{titled | fullSizeContentView | closable, Base | Qt::WindowTitleHint | Qt::WindowCloseButtonHint},
        StyleCase{DefaultStyleMask, Base | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint}));

TEST(WindowStyle, KeepsItsNumericValues)
{
    EXPECT_EQ(titled, 1u);
    EXPECT_EQ(closable, 2u);
    EXPECT_EQ(miniaturizable, 4u);
    EXPECT_EQ(resizable, 8u);
    EXPECT_EQ(fullSizeContentView, 0x8000u);
    EXPECT_EQ(DefaultStyleMask, 0x800Fu);
}

} // namespace
