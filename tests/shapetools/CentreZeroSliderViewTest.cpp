// The centre-zero slider shown offscreen: presses and drags on its thumb and
// track, and values its owner sets outside the range.
#include "shapetools/ui/CentreZeroSliderView.h"
#include "TestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class CentreZeroSliderWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slider starts at value 0.
        slider = std::make_unique<CentreZeroSliderView>(0);
        // Leaves trackLeft on each side so the track is exactly 400 wide, the width the geometry
        // tests use.
        slider->resize(400 + 2 * int(slider->trackLeft()), slider->height());
        slider->show();
        // Waits for the window to appear so the mouse events below reach a shown widget.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(slider.get()));
        // Records every valueChanged emission, to count how many a gesture sends.
        QObject::connect(slider.get(), &CentreZeroSliderView::valueChanged, [this](double v) { values.push_back(v); });
    }
    QPoint TrackPoint(double x) const
    {
        // x is measured from the track's left end, and y is the thumb's row, so a press at the
        // thumb's x lands on it.
        return QPoint(int(slider->trackLeft() + x), int(slider->thumbCentre().y()));
    }

    std::unique_ptr<CentreZeroSliderView> slider;
    std::vector<double> values;
};

TEST_F(CentreZeroSliderWidget, ThumbStartsOnTheCentreMark)
{
    EXPECT_DOUBLE_EQ(slider->trackWidth(), 400);
    EXPECT_DOUBLE_EQ(slider->thumbCentre().x(), slider->trackLeft() + 200);
    EXPECT_EQ(slider->property("zuvoState").toString(), QStringLiteral("centre-zero slider: 0"));
}

TEST_F(CentreZeroSliderWidget, ADragFromTheThumbFollowsThePointerAndClampsPastTheEnds)
{
    // A press beside the thumb's centre moves the centre under the pointer.
    QTest::mousePress(slider.get(), Qt::LeftButton, Qt::NoModifier, TrackPoint(205));
    // The press at 205 is within the thumb at 200 and already moves the value to 205 / 4 - 50 =
    // 1.25.
    EXPECT_NEAR(slider->value(), 1.25, 1e-9);
    QTest::mouseMove(slider.get(), TrackPoint(100));
    EXPECT_DOUBLE_EQ(slider->value(), -25);
    QTest::mouseMove(slider.get(), TrackPoint(-60));
    // -60 would give -65, which clamps to -50.
    EXPECT_DOUBLE_EQ(slider->value(), -50);
    QTest::mouseMove(slider.get(), TrackPoint(460));
    EXPECT_DOUBLE_EQ(slider->value(), 50);
    QTest::mouseRelease(slider.get(), Qt::LeftButton, Qt::NoModifier, TrackPoint(460));
    // Four values: one for the press and one for each move. The release sends none.
    ASSERT_EQ(values.size(), 4u);
    const double expected[] = {1.25, -25, -50, 50};
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-9) << i;
    // Let go, the pointer moves the thumb no more.
    QTest::mouseMove(slider.get(), TrackPoint(200));
    EXPECT_DOUBLE_EQ(slider->value(), 50);
}

TEST_F(CentreZeroSliderWidget, APressOnTheTrackAwayFromTheThumbChangesNothing)
{
    QTest::mousePress(slider.get(), Qt::LeftButton, Qt::NoModifier, TrackPoint(300));
    QTest::mouseMove(slider.get(), TrackPoint(350));
    QTest::mouseRelease(slider.get(), Qt::LeftButton, Qt::NoModifier, TrackPoint(350));
    EXPECT_DOUBLE_EQ(slider->value(), 0);
    EXPECT_TRUE(values.empty());
}

// setValue puts the thumb at (75 + 50) * 4 = 500 and emits no valueChanged.
TEST_F(CentreZeroSliderWidget, AnOwnersValueOutsideTheRangeIsDrawnBeyondTheTrack)
{
    slider->setValue(75);
    EXPECT_DOUBLE_EQ(slider->thumbCentre().x(), slider->trackLeft() + 500);
    EXPECT_EQ(slider->property("zuvoState").toString(), QStringLiteral("centre-zero slider: 75"));
    EXPECT_TRUE(values.empty());
    // Its thumb, out there, still takes a drag, which clamps.
    QTest::mousePress(slider.get(), Qt::LeftButton, Qt::NoModifier, TrackPoint(500));
    // The press at 500 hits the thumb drawn out there, and the drag value clamps to 50.
    EXPECT_DOUBLE_EQ(slider->value(), 50);
}

TEST_F(CentreZeroSliderWidget, WithoutWidthADragKeepsTheValue)
{
    slider->setValue(25);
    // A width of twice trackLeft leaves the track no width.
    slider->resize(2 * int(slider->trackLeft()), slider->height());
    ASSERT_DOUBLE_EQ(slider->trackWidth(), 0);
    QTest::mousePress(slider.get(), Qt::LeftButton, Qt::NoModifier, TrackPoint(0));
    QTest::mouseMove(slider.get(), TrackPoint(5));
    // DragValue returns the current value for a track without width, so 25 stays and nothing is
    // emitted.
    EXPECT_DOUBLE_EQ(slider->value(), 25);
    EXPECT_TRUE(values.empty());
}

} // namespace
