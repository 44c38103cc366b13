// The colour-fixing analysis over small pictures, as a table of boxes.
#include "colors/FixColorsHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zuvo;

namespace {

// 40 x 40, white, with a red block in the top-left quarter.
QImage Picture()
{
    // The red block covers pixels 0 to 19 on both axes, a quarter of the area.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixelColor(x, y, QColor(255, 0, 0));
    return image;
}

// Each theme colour carries the index a result hands back; a newIndex of 0 below means no theme
// colour was given.
const std::vector<std::pair<QColor, int>> Themes{{QColor(0, 0, 0), 11}, {QColor(255, 255, 0), 12},
                                                 {QColor(0, 255, 255), 13}};

struct Answer {
    int index;
    bool outer;
};

// The box is in fractions of the picture: left, top, width, height.
struct BoxCase {
    const char* name;
    double left, top, width, height;
    Answer red, white;
};

class Boxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Boxes, DominantColoursGetTheFarthestThemeColour)
{
    const BoxCase c = GetParam();
    // One result comes back per input colour, in input order.
    const auto results = FixColorsHelper::FixColorsOfShape({QColor(255, 0, 0), QColor(255, 255, 255)}, Picture(),
                                                           c.left, c.top, c.width, c.height, Themes);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].newIndex, c.red.index) << c.name;
    EXPECT_EQ(results[0].outerCondition, c.red.outer) << c.name;
    EXPECT_EQ(results[1].newIndex, c.white.index) << c.name;
    EXPECT_EQ(results[1].outerCondition, c.white.outer) << c.name;
    EXPECT_EQ(results[0].oldColor, QColor(255, 0, 0));
}

// In the whole picture red fills only a quarter, so it is not dominant and gets 0. -0.5,-0.5,1,1
// acts like the red top-left quarter, and 0.5,0.5,2,2 like the white lower-right one. A
// half-and-half box leaves neither colour dominant. Off the picture, zero width, NaN or infinity
// gives none, while 1e300 acts like the whole picture.
const double NaN = std::numeric_limits<double>::quiet_NaN();
// Red is farthest from cyan (13), white from black (11).
INSTANTIATE_TEST_SUITE_P(
    FixColors, Boxes,
    ::testing::Values(BoxCase{"whole picture, no band", 0, 0, 1, 1, {0, false}, {11, false}},
                      BoxCase{"top-left corner: only the lower-right block", 0, 0, 0.5, 0.5, {13, false}, {0, false}},
                      BoxCase{"centre: three white corner blocks", 0.25, 0.25, 0.5, 0.5, {0, false}, {11, true}},
                      BoxCase{"beside the picture", 1.2, 0, 0.5, 0.5, {0, false}, {0, false}},
                      BoxCase{"exactly half", 0, 0, 1, 0.5, {0, false}, {0, false}},
                      BoxCase{"below 0", -0.5, -0.5, 1, 1, {13, false}, {0, false}},
                      BoxCase{"above 1", 0.5, 0.5, 2, 2, {0, false}, {11, false}},
                      BoxCase{"zero width", 0.2, 0.2, 0, 0.5, {0, false}, {0, false}},
                      BoxCase{"not a number", NaN, 0, 1, 1, {0, false}, {0, false}},
                      BoxCase{"infinite", 0, 0, std::numeric_limits<double>::infinity(), 1, {0, false}, {0, false}},
                      BoxCase{"huge", 0, 0, 1e300, 1e300, {0, false}, {11, false}}));

TEST(FixColors, TiesKeepTheEarlierThemeAndRepeatsShareATally)
{
    // Both themes are black and tie on distance, so 7 wins by coming first; the two identical
    // whites both get it.
    const auto results = FixColorsHelper::FixColorsOfShape(
        {QColor(255, 255, 255), QColor(255, 255, 255), QColor(250, 250, 250)}, Picture(), 0, 0, 1, 1,
        {{QColor(0, 0, 0), 7}, {QColor(0, 0, 0), 8}});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].newIndex, 7);
    EXPECT_EQ(results[1].newIndex, 7);
    // Within 20 of white: a similar colour is dominant too.
    EXPECT_EQ(results[2].newIndex, 7);
}

TEST(FixColors, TheDistanceIsTheSumOfDifferencesTruncated)
{
    // 765 is 255 on each of three channels; the second pair differs by 10, 10 and 0.
    EXPECT_EQ(FixColorsHelper::colorsDist(QColor(0, 0, 0), QColor(255, 255, 255)), 765);
    EXPECT_EQ(FixColorsHelper::colorsDist(QColor(10, 20, 30), QColor(20, 10, 30)), 20);
    // Three channels of 7: the doubles' sum of 21/255 lands below 21 or not,
    // and the analysis follows the doubles.
    const int d = FixColorsHelper::colorsDist(QColor(0, 0, 0), QColor(7, 7, 7));
    EXPECT_TRUE(d == 20 || d == 21);
    QImage grey(4, 4, QImage::Format_RGB32);
    grey.fill(QColor(7, 7, 7));
    // The picture is grey 7,7,7 throughout. Black counts with it only when d comes out at 20 or
    // less, so the expected index follows d.
    const auto results = FixColorsHelper::FixColorsOfShape({QColor(0, 0, 0)}, grey, 0, 0, 1, 1, Themes);
    EXPECT_EQ(results[0].newIndex != 0, d <= 20);
}

TEST(FixColors, AnEmptyPictureGivesNoAnswers)
{
    // A null QImage still yields one result per input colour, each with index 0.
    const auto results = FixColorsHelper::FixColorsOfShape({QColor(1, 2, 3)}, QImage(), 0, 0, 1, 1, Themes);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].newIndex, 0);
}

} // namespace
