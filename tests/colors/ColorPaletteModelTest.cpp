// The palette's colours: the shades under each theme colour and the rows.
#include "colors/ColorPaletteModel.h"
#include "helpers/ColorExtensions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zuvo;

namespace {

struct Rgb {
    int r, g, b;
};

std::vector<QString> Hexes(const QList<QColor>& colors)
{
    std::vector<QString> out;
    for (const QColor& c : colors)
        out.push_back(HexString(c));
    return out;
}

std::vector<QString> Hexes(const std::vector<Rgb>& colors)
{
    std::vector<QString> out;
    for (const Rgb& c : colors)
        out.push_back(HexString(QColor(c.r, c.g, c.b)));
    return out;
}

struct ShadeCase {
    Rgb theme;
    std::vector<Rgb> shades;
};

class Shades : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(Shades, AreTheDocumentedColoursTopToBottom)
{
    const ShadeCase c = GetParam();
    EXPECT_EQ(Hexes(ColorPaletteModel::getThemeColorShades(QColor(c.theme.r, c.theme.g, c.theme.b))), Hexes(c.shades));
}

INSTANTIATE_TEST_SUITE_P(
    Palette, Shades,
    ::testing::Values(
        ShadeCase{{0, 0, 0}, {{127, 127, 127}, {89, 89, 89}, {63, 63, 63}, {38, 38, 38}, {12, 12, 12}}},
        ShadeCase{{255, 255, 255}, {{244, 244, 244}, {216, 216, 216}, {191, 191, 191}, {165, 165, 165}, {127, 127, 127}}},
        // dark row
        ShadeCase{{192, 0, 0}, {{255, 223, 223}, {255, 174, 174}, {255, 96, 96}, {255, 15, 15}, {223, 0, 0}}},
        // middle row
        ShadeCase{{0, 112, 192}, {{191, 228, 255}, {128, 201, 255}, {64, 174, 255}, {0, 111, 191}, {0, 55, 96}}},
        // light row: even the first shade is darker
        ShadeCase{{255, 255, 0}, {{215, 215, 0}, {179, 179, 0}, {119, 119, 0}, {60, 60, 0}, {26, 26, 0}}},
        // near black is not the black row
        ShadeCase{{10, 10, 10}, {{230, 230, 230}, {194, 194, 194}, {132, 132, 132}, {71, 71, 71}, {34, 34, 34}}}));

int Grey(const QColor& c)
{
    return c.red();
}

// The row limits are strict: Y of exactly 50 or 215 is the middle row.
TEST(Palette, RowLimits)
{
    const auto shades = [](int v) { return ColorPaletteModel::getThemeColorShades(QColor(v, v, v)); };
    // dark row: all five lighter than the colour
    EXPECT_GT(Grey(shades(49)[4]), 49);
    // middle row: three lighter, then two darker
    EXPECT_GT(Grey(shades(50)[2]), 50);
    EXPECT_LT(Grey(shades(50)[4]), 50);
    EXPECT_GT(Grey(shades(215)[0]), 215);
    EXPECT_LT(Grey(shades(215)[4]), 215);
    // light row: all darker
    EXPECT_LT(Grey(shades(216)[0]), 216);
}

TEST(Palette, InvalidColours)
{
    const QList<QColor> same = ColorPaletteModel::getThemeColorShades(QColor());
    ASSERT_EQ(same.size(), 5);
    EXPECT_FALSE(same[0].isValid());
    const QList<QColor> clear = ColorPaletteModel::getNSThemeColorShades(QColor());
    ASSERT_EQ(clear.size(), 5);
    EXPECT_EQ(clear[4].alpha(), 0);
}

TEST(Palette, StandardAndThemeColours)
{
    const ColorPaletteModel standardOnly;
    EXPECT_EQ(Hexes(standardOnly.standardColors()),
              (std::vector<QString>{"C00000", "FF0000", "FFC000", "FFFF00", "92D050", "00B050", "00B0F0", "0070C0",
                                    "002060", "7030A0"}));
    EXPECT_EQ(Hexes(standardOnly.themeColors()), Hexes(standardOnly.standardColors()));
    EXPECT_FALSE(standardOnly.result.success);
    EXPECT_EQ(HexString(standardOnly.result.selectedColor), "000000");
    const ColorPaletteModel empty(QList<QColor>{});
    EXPECT_TRUE(empty.themeColors().isEmpty());
    EXPECT_EQ(empty.standardColors().size(), 10);
}

} // namespace
