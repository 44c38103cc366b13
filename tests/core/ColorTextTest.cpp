/*
 * Tests for the helpers that turn colours to and from hex text and integers, build colours from
 * 0-255 components, and read an image into rows of colours. Further tests cover file-type lookup
 * by extension, camel-casing text, and decimal rounding. Most cases are parameterised tables, so
 * each row states one input and its expected result.
 */
#include "helpers/ColorExtensions.h"
#include "helpers/FileTypes.h"
#include "helpers/ImageHelper.h"
#include "helpers/TextExtensions.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace zuvo;

// ---- hexadecimal text ------------------------------------------------------

struct HexCase {
    const char16_t* text;
    int red, green, blue, alpha;
};

class ColorFromHexTable : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHexTable, ReadsComponents)
{
    // The table fixes the parsing rules. Texts of eight characters are read as RRGGBBAA, and an
    // unparsable eight-character text gives transparent black. Any other length is read as one
    // number, and only its low 24 bits give red, green and blue, so "abc" is 0x000ABC, which is 0,
    // 10 and 188. Failures of other lengths give opaque black.
    const QColor color = ColorFromHex(QString::fromUtf16(GetParam().text));
    EXPECT_EQ(color.red(), GetParam().red);
    EXPECT_EQ(color.green(), GetParam().green);
    EXPECT_EQ(color.blue(), GetParam().blue);
    EXPECT_EQ(color.alpha(), GetParam().alpha);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColorFromHexTable,
    ::testing::Values(HexCase{u"#FF8000", 255, 128, 0, 255}, HexCase{u"ff8000", 255, 128, 0, 255},
                      HexCase{u"  #FF8000\n", 255, 128, 0, 255}, HexCase{u"#  FF8000", 255, 128, 0, 255},
                      HexCase{u"FF800080", 255, 128, 0, 128}, HexCase{u"#FF800080", 255, 128, 0, 128},
                      HexCase{u"abc", 0, 10, 188, 255},
                      // Seven digits: the six-digit rule on the whole value.
                      HexCase{u"1FF8000", 255, 128, 0, 255},
                      HexCase{u"+ff8000", 255, 128, 0, 255}, HexCase{u"-0", 0, 0, 0, 255},
                      HexCase{u"-1", 0, 0, 0, 255},           // minus only before zero
                      HexCase{u"", 0, 0, 0, 255}, HexCase{u"#", 0, 0, 0, 255}, HexCase{u"0xFF8000", 0, 0, 0, 0} /* eight characters */,
                      HexCase{u"FF 8000", 0, 0, 0, 255}, HexCase{u"GG0000", 0, 0, 0, 255},
                      HexCase{u"zzzzzzzz", 0, 0, 0, 0},       // eight characters: transparent black
                      HexCase{u"FFFFFFFFFFFFFFFFF", 0, 0, 0, 255}, // more than 64 bits
                      HexCase{u"FFFFFFFFFF123456", 0x12, 0x34, 0x56, 255},
                      HexCase{u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
                              0, 0, 0, 0} // eight characters in sixteen units
                      ));

TEST(HexString, UpperCaseSixDigitsOfTheSrgbComponents)
{
    EXPECT_EQ(HexString(ColorFromRgb(0x12ABEF)), QStringLiteral("12ABEF"));
    EXPECT_EQ(HexString(ColorFromRgb(0x000000)), QStringLiteral("000000"));
    EXPECT_EQ(HexString(ColorFromHex(QStringLiteral("FF800080"))), QStringLiteral("FF8000")); // alpha ignored
    // 0.5 * 255 = 127.5 rounds away from zero.
    EXPECT_EQ(HexString(Color::darkGreen()), QStringLiteral("008000"));
    EXPECT_EQ(HexString(QColor()), QStringLiteral("FFFFFF"));
    // A colour specified in HSV is converted, so pure red hue prints as FF0000.
    EXPECT_EQ(HexString(QColor::fromHsv(0, 255, 255)), QStringLiteral("FF0000"));
}

TEST(HexString, RoundTripsEveryByteValue)
{
    for (int v = 0; v < 256; ++v) {
        // Makes each component distinct: red v, green 255-v, blue v XOR 0x5A. For v=1, that is
        // 0x01FE5B.
        const int rgb = (v << 16) | ((255 - v) << 8) | (v ^ 0x5A);
        const QString hex = HexString(ColorFromRgb(rgb));
        EXPECT_EQ(hex, QString::asprintf("%06X", rgb));
        // Parsing the printed text back and printing again must give the same six digits.
        EXPECT_EQ(HexString(ColorFromHex(hex)), hex);
    }
}

TEST(ColorFromRgb, IgnoresBitsAboveBit23)
{
    EXPECT_EQ(ColorFromRgb(0x7F12ABEF), ColorFromRgb(0x12ABEF));
    // -1 has every bit set, so its low 24 bits give white.
    EXPECT_EQ(ColorFromRgb(-1), ColorFromRgb(0xFFFFFF));
    EXPECT_EQ(ColorFromRgb(0xFF0000), QColor(255, 0, 0));
}

TEST(MakeColor, DividesEachComponentBy255)
{
    EXPECT_EQ(MakeColor(70, 180, 131), QColor(70, 180, 131));
    EXPECT_EQ(MakeColor(1, 2, 3, 4).alpha(), 4);
    EXPECT_EQ(Color::zuvoColorPrimary(), QColor(70, 180, 131));
    EXPECT_EQ(Color::zuvoColorMid(), QColor(84, 218, 158));
    EXPECT_EQ(Color::zuvoColorLight(), QColor(173, 219, 199));
    EXPECT_EQ(Color::transparent().alpha(), 0);
    // Outside 0-255 the component is passed on, not clamped.
    EXPECT_GT(MakeColor(510, 0, 0).redF(), 1.5f);
}

// ---- pixels ----------------------------------------------------------------

TEST(ToPixelsArray, RowsTopFirstOfWidthColours)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    // Half-transparent blue checks that alpha survives into the result.
    image.setPixelColor(1, 0, QColor(0, 0, 255, 128));
    const auto pixels = ImageHelper::toPixelsArray(image);
    ASSERT_EQ(pixels.size(), 1u);
    ASSERT_EQ(pixels[0].size(), 2u);
    EXPECT_EQ(pixels[0][0], QColor(255, 0, 0));
    EXPECT_EQ(pixels[0][1], QColor(0, 0, 255, 128));
}

TEST(ToPixelsArray, ReadsRowsByTheirRealLengthInAnyFormat)
{
    // Three-byte pixels and a width of 5: each row of 15 bytes is padded to
    // 16, so reading rows as width * 4 would drift.
    QImage image(5, 4, QImage::Format_RGB888);
    ASSERT_NE(image.bytesPerLine(), 5 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixelColor(x, y, QColor(x * 60, y * 60, 7));
    const auto pixels = ImageHelper::toPixelsArray(image);
    ASSERT_EQ(pixels.size(), 4u);
    for (int y = 0; y < 4; ++y) {
        ASSERT_EQ(pixels[y].size(), 5u);
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixels[y][x], QColor(x * 60, y * 60, 7)) << x << "," << y;
    }
}

TEST(ToPixelsArray, EmptyForAnEmptyPicture)
{
    EXPECT_TRUE(ImageHelper::toPixelsArray(QImage()).empty());
    // A zero width with five rows must give no rows at all, not five empty ones.
    EXPECT_TRUE(ImageHelper::toPixelsArray(QImage(0, 5, QImage::Format_ARGB32)).empty());
}

// ---- file types -------------------------------------------------------------

TEST(UTType, OfficeTypesAndExtensions)
{
    EXPECT_EQ(UTType::pptx().extension, QStringLiteral("pptx"));
    EXPECT_EQ(UTType::pptx().nameFilter(), QStringLiteral("Presentation (*.pptx)"));
    EXPECT_EQ(UTType::pdf().extension, QStringLiteral("pdf"));
    EXPECT_EQ(UTType::docx().nameFilter(), QStringLiteral("Document (*.docx)"));
    // ForExtension ignores letter case. Its result is tested as a boolean and dereferenced with
    // ->, and it is false for unknown text.
    EXPECT_EQ(UTType::ForExtension(QStringLiteral("Docx"))->nameFilter(), UTType::docx().nameFilter());
    EXPECT_EQ(UTType::ForExtension(QStringLiteral("PPTX"))->extension, QStringLiteral("pptx"));
    EXPECT_EQ(UTType::ForExtension(QStringLiteral("svg"))->nameFilter(), QStringLiteral("SVG file (*.svg)"));
    // A leading space, a slash, a wildcard and an empty string are all rejected, not trimmed or
    // matched.
    EXPECT_FALSE(UTType::ForExtension(QStringLiteral(" pdf")));
    EXPECT_FALSE(UTType::ForExtension(QStringLiteral("a/b")));
    EXPECT_FALSE(UTType::ForExtension(QStringLiteral("*")));
    EXPECT_FALSE(UTType::ForExtension(QString()));
}

// ---- text -------------------------------------------------------------------

struct CamelCase {
    const char16_t* text;
    const char16_t* expected;
};

class CamelCased : public ::testing::TestWithParam<CamelCase> {};

TEST_P(CamelCased, JoinsCapitalisedParts)
{
    // The first part is lowercased and each later part is capitalised, as "Foo-BAR" giving
    // "fooBar" shows. A leading separator makes even the first word capitalised, as in " leading".
    // Digits are kept, and accented letters change case.
    EXPECT_EQ(camelCased(QString::fromUtf16(GetParam().text)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, CamelCased,
                         ::testing::Values(CamelCase{u"hello big world", u"helloBigWorld"},
                                           CamelCase{u"Foo-BAR", u"fooBar"}, CamelCase{u" leading", u"Leading"},
                                           CamelCase{u"a--b", u"aB"}, CamelCase{u"", u""},
                                           CamelCase{u"x1 2y", u"x12y"}, CamelCase{u"\u00C9t\u00C9 \u00E9t\u00E9", u"\u00E9t\u00E9\u00C9t\u00E9"},
                                           CamelCase{u"a\U0001F600b", u"aB"}, // an emoji separates
                                           CamelCase{u"a\xD800" u"b", u"aB"}));  // so does a lone surrogate

struct RoundCase {
    const char* value;
    int scale;
    Decimal::RoundingMode mode;
    const char* expected;
};

class DecimalRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRound, RoundsTheDecimalDigits)
{
    const auto value = Decimal::FromString(QString::fromLatin1(GetParam().value));
    ASSERT_TRUE(value);
    // rounded must return a changed copy and round must change the value in place. Both are
    // checked against each other for every row.
    const Decimal result = value->rounded(GetParam().scale, GetParam().mode);
    EXPECT_EQ(result.toString(), QString::fromLatin1(GetParam().expected));
    // rounded leaves the value itself alone; round changes it in place.
    EXPECT_EQ(value->toString(), Decimal::FromString(QString::fromLatin1(GetParam().value))->toString());
    Decimal inPlace = *value;
    inPlace.round(GetParam().scale, GetParam().mode);
    EXPECT_EQ(inPlace, result);
}

using M = Decimal::RoundingMode;
// plain rounds half away from zero, so "-1.5" gives "-2". down and up go toward minus and plus
// infinity. bankers rounds half to even: "1.25" gives "1.2", but "1.251" is above half and gives
// "1.3". A negative scale rounds to tens or hundreds: "1234.5" at -2 gives "1200". Trailing zeros
// are dropped, so "3" at scale 2 stays "3".
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalRound,
    ::testing::Values(RoundCase{"1.2345", 2, M::plain, "1.23"}, RoundCase{"1.2355", 3, M::plain, "1.236"},
                      RoundCase{"2.675", 2, M::plain, "2.68"}, RoundCase{"-1.5", 0, M::plain, "-2"},
                      RoundCase{"1.5", 0, M::down, "1"}, RoundCase{"-1.2", 0, M::down, "-2"},
                      RoundCase{"1.2", 0, M::up, "2"}, RoundCase{"-1.2", 0, M::up, "-1"},
                      RoundCase{"1.25", 1, M::bankers, "1.2"}, RoundCase{"1.35", 1, M::bankers, "1.4"},
                      RoundCase{"-1.25", 1, M::bankers, "-1.2"}, RoundCase{"1.251", 1, M::bankers, "1.3"},
                      RoundCase{"9.99", 1, M::plain, "10"}, RoundCase{"0.004", 2, M::plain, "0"},
                      RoundCase{"0.005", 2, M::plain, "0.01"}, RoundCase{"-0.004", 2, M::down, "-0.01"},
                      RoundCase{"1234.5", -2, M::plain, "1200"}, RoundCase{"1250", -2, M::bankers, "1200"},
                      RoundCase{"1.5e2", 0, M::plain, "150"}, RoundCase{"3", 2, M::plain, "3"}));

TEST(Decimal, RejectsWhatIsNotANumber)
{
    EXPECT_FALSE(Decimal::FromString(QStringLiteral("")));
    EXPECT_FALSE(Decimal::FromString(QStringLiteral(".")));
    EXPECT_FALSE(Decimal::FromString(QStringLiteral("1.2.3")));
    EXPECT_FALSE(Decimal::FromString(QStringLiteral("1e")));
    // An exponent too large for the type is rejected rather than producing a value.
    EXPECT_FALSE(Decimal::FromString(QStringLiteral("1e99999")));
    // The double 2.675 is stored in binary slightly below 2.675. Expecting 2.68 means FromDouble
    // is required to work from the short decimal form, not the exact binary value.
    EXPECT_EQ(Decimal::FromDouble(2.675)->rounded(2, M::plain).toDouble(), 2.68);
}
