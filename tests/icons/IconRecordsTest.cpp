/*
 * Checks the icon search records and the tag helpers built on them. Search requests must encode to
 * exactly six keys, and replies and category lists must decode strictly, refusing the whole body
 * over one wrong key or type. IconsItemModel::Make refuses file, ftp, schemeless, hostless,
 * malformed and empty addresses. IconTag cuts a pair of pieces out of each cell's SVG address and
 * joins up to 21 pairs into a text. IconStepping reads that text back into pairs, steps an index
 * through them and rebuilds the two download addresses that PairOf cuts apart.
 */
#include "icons/IconRecords.h"
#include "icons/IconTag.h"
#include "icons/IconStepping.h"
#include "icons/IconsItemModel.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>

using namespace zuvo;

namespace {

TEST(IconsSearchRequest, EncodesExactlyItsSixKeys)
{
    const IconsSearchRequest request{QStringLiteral("business icons"), 1, 200, 0, 0, QStringLiteral("S")};
    // Compared as parsed JSON so key order does not matter, while an extra or missing key, or a
    // value of another type, still fails.
    const auto body = nlohmann::json::parse(request.encode().toStdString());
    EXPECT_EQ(body, nlohmann::json::parse(
                        R"({"term":"business icons","limit_to_public_domain":1,"limit":200,"offset":0,"page":0,"mode":"S"})"));
    // Compact: no spaces outside the texts.
    EXPECT_FALSE(request.encode().contains(": "));
}

struct ReplyCase {
    const char* name;
    const char* body;
    bool accepted;
    const char* suggestion;
    int icons;
};

class SearchReplyDecoding : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SearchReplyDecoding, IsStrict)
{
    const ReplyCase& c = GetParam();
    QString error;
    const auto reply = IconSearchResponse::Decode(QByteArray(c.body), error);
    // The decoder's error text goes into the failure message, so a wrongly refused body shows why.
    ASSERT_EQ(reply.has_value(), c.accepted) << error.toStdString();
    if (c.accepted) {
        EXPECT_EQ(reply->SuggestedKeyword, QString::fromUtf8(c.suggestion));
        EXPECT_EQ(static_cast<int>(reply->Icons.size()), c.icons);
    } else {
        EXPECT_FALSE(error.isEmpty());
    }
}

// Builds one well-formed icon object by pasting adjacent string literals, so id must itself be a
// string literal. The result carries all four keys as strings.
#define ICON(id) R"({"Id":")" id R"(","SvgUrl":"http://h/s","PngUrl":"http://h/p","Term":"t"})"

// An accepted body is an object with a string SuggestedKeyword and an Icons list whose items each
// carry string Id, SvgUrl, PngUrl and Term; unknown keys at either level are ignored. A missing or
// null key or a wrong type refuses the reply. So does one bad icon beside good ones, a top-level
// array, non-JSON or an empty body.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchReplyDecoding,
    ::testing::Values(
        ReplyCase{"SuggestionNoIcons", R"({"SuggestedKeyword":"cat","Icons":[]})", true, "cat", 0},
        ReplyCase{"TwoIcons", R"({"SuggestedKeyword":"","Icons":[)" ICON("1") "," ICON("2") "]}", true, "", 2},
        ReplyCase{"ExtraKeysIgnored",
                  R"({"SuggestedKeyword":"","Extra":5,"Icons":[{"Id":"1","SvgUrl":"s","PngUrl":"p","Term":"t","More":[1]}]})",
                  true, "", 1},
        ReplyCase{"NoSuggestion", R"({"Icons":[]})", false, "", 0},
        ReplyCase{"NullSuggestion", R"({"SuggestedKeyword":null,"Icons":[]})", false, "", 0},
        ReplyCase{"NoIcons", R"({"SuggestedKeyword":""})", false, "", 0},
        ReplyCase{"IconsNotAList", R"({"SuggestedKeyword":"","Icons":{}})", false, "", 0},
        ReplyCase{"IconWithoutPng", R"({"SuggestedKeyword":"","Icons":[)" ICON("1") R"(,{"Id":"2","SvgUrl":"s","Term":"t"}]})",
                  false, "", 0},
        ReplyCase{"NumericId", R"({"SuggestedKeyword":"","Icons":[{"Id":7,"SvgUrl":"s","PngUrl":"p","Term":"t"}]})", false,
                  "", 0},
        ReplyCase{"NullTerm", R"({"SuggestedKeyword":"","Icons":[{"Id":"7","SvgUrl":"s","PngUrl":"p","Term":null}]})",
                  false, "", 0},
        ReplyCase{"IconNotAnObject", R"({"SuggestedKeyword":"","Icons":["x"]})", false, "", 0},
        ReplyCase{"AnArray", R"([])", false, "", 0},
        ReplyCase{"NotJson", R"(<html>)", false, "", 0},
        ReplyCase{"Empty", "", false, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CategoriesCase {
    const char* name;
    const char* body;
    bool accepted;
    int count;
};

class CategoriesDecoding : public ::testing::TestWithParam<CategoriesCase> {};

TEST_P(CategoriesDecoding, IsAListOfTexts)
{
    // Only a JSON array made wholly of strings is accepted. One number among the strings refuses
    // the whole list, and an empty array is a valid empty list.
    const auto names = DecodeIconCategories(QByteArray(GetParam().body));
    ASSERT_EQ(names.has_value(), GetParam().accepted);
    if (names) {
        EXPECT_EQ(names->size(), GetParam().count);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CategoriesDecoding,
                         ::testing::Values(CategoriesCase{"Two", R"(["Animals","Food"])", true, 2},
                                           CategoriesCase{"None", R"([])", true, 0},
                                           CategoriesCase{"AnObject", R"({"a":"b"})", false, 0},
                                           CategoriesCase{"ANumberInside", R"(["a",1])", false, 0},
                                           CategoriesCase{"EmptyBody", "", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IconsItemModel, ParsesBothAddressesWithSpacesEscaped)
{
    const auto cell = IconsItemModel::Make(QStringLiteral("http://h/p a.png"), QStringLiteral("https://h/s/red apple.svg"));
    ASSERT_TRUE(cell);
    // Spaces come back as %20 in the fully encoded form, while scheme, host and path are kept.
    EXPECT_EQ(cell->PNG.toString(QUrl::FullyEncoded), QStringLiteral("http://h/p%20a.png"));
    EXPECT_EQ(cell->SVG.toString(QUrl::FullyEncoded), QStringLiteral("https://h/s/red%20apple.svg"));
}

struct CellCase {
    const char* name;
    const char* png;
    const char* svg;
};

class RefusedCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(RefusedCell, MakesNoCell)
{
    EXPECT_FALSE(IconsItemModel::Make(QString::fromUtf8(GetParam().png), QString::fromUtf8(GetParam().svg)));
}

// Either address alone can refuse the cell: a file or ftp scheme, no scheme, an empty host, an
// address that fails to parse, or an empty SVG address.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedCell,
                         ::testing::Values(CellCase{"FileSvg", "http://h/p.png", "file:///etc/passwd"},
                                           CellCase{"FilePreview", "file:///tmp/p.png", "http://h/s.svg"},
                                           CellCase{"FtpSvg", "http://h/p.png", "ftp://h/s.svg"},
                                           CellCase{"NoScheme", "p.png", "http://h/s.svg"},
                                           CellCase{"NoHost", "http:///p.png", "http://h/s.svg"},
                                           CellCase{"BadSvg", "http://h/p.png", "http://h/<s>%zz"},
                                           CellCase{"EmptySvg", "http://h/p.png", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IconsItemModel, CellsAreEqualWhenBothAddressesAre)
{
    const auto a = IconsItemModel::Make(QStringLiteral("http://h/p"), QStringLiteral("http://h/s"));
    const auto b = IconsItemModel::Make(QStringLiteral("http://h/p"), QStringLiteral("http://h/s"));
    const auto c = IconsItemModel::Make(QStringLiteral("http://h/p"), QStringLiteral("http://h/t"));
    EXPECT_EQ(*a, *b);
    // c differs from a only in its SVG address, which is enough to make them unequal.
    EXPECT_FALSE(*a == *c);
}

struct PairCase {
    const char* name;
    const char* svg;
    const char* first; // nullptr: no pair
    const char* second;
};

class TagPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(TagPair, IsCutFromTheAddress)
{
    const auto pair = IconTag::PairOf(QUrl(QString::fromUtf8(GetParam().svg)));
    if (GetParam().first == nullptr) {
        EXPECT_FALSE(pair);
        return;
    }
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first, QString::fromUtf8(GetParam().first));
    EXPECT_EQ(pair->second, QString::fromUtf8(GetParam().second));
}

// The address text, still percent-encoded, is split at each "/" with empty pieces dropped, and
// fewer than five pieces give no pair. If the fifth piece from the end is exactly "api", the pair
// is the last two pieces; otherwise it is the fifth and second from the end. FirstForm gives 123
// and 48 that way, and "API" in capitals does not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagPair,
    ::testing::Values(
        PairCase{"FirstForm", "https://b.example/api/Icons/DownloadIcon?resourceUrl=/v4/icons/123/formats/svg/48/download",
                 "123", "48"},
        PairCase{"SecondForm", "https://b.example/api/Icons/DownloadIcon?resourceUrl=svg/food/apple.svg", "food",
                 "apple.svg"},
        PairCase{"SpacesStayEscaped", "https://b.example/api/Icons/DownloadIcon?resourceUrl=svg/food/red%20apple.svg",
                 "food", "red%20apple.svg"},
        PairCase{"ApiInCapitals", "https://b.example/API/Icons/x/y/z", "API", "y"},
        PairCase{"ApiFifthFromEnd", "https://b.example/api/a/b/c/d", "c", "d"},
        PairCase{"FourPieces", "https://b.example/a/b", nullptr, nullptr},
        PairCase{"EmptyPiecesDropped", "https://b.example//a//b//c", "https:", "b"},
        PairCase{"ExactlyFive", "https://b.example/a/b/c", "https:", "b"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each cell gets its own PNG address and an SVG address from form, with %1 set to its index. The
// default form yields the pair ("c", "<index>.svg"). The result of Make is dereferenced directly,
// so form must give an address Make accepts.
QList<IconsItemModel> Cells(int count, const char* form = "https://b.example/api/Icons/DownloadIcon?resourceUrl=svg/c/%1.svg")
{
    QList<IconsItemModel> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back(*IconsItemModel::Make(QStringLiteral("http://h/%1.png").arg(i), QString::fromUtf8(form).arg(i)));
    return cells;
}

TEST(IconTag, TakesTheFirst21CellsInGridOrder)
{
    const auto cells = Cells(200);
    const auto pairs = IconTag::PairsOf(cells);
    // 200 cells give only 21 pairs, taken from cells 0 to 20 in list order.
    ASSERT_EQ(pairs.size(), 21);
    EXPECT_EQ(pairs.front(), IconPair(QStringLiteral("c"), QStringLiteral("0.svg")));
    EXPECT_EQ(pairs.back(), IconPair(QStringLiteral("c"), QStringLiteral("20.svg")));
    // Text writes each pair as "first,second" and joins pairs with ";", so 21 pairs give 20
    // separators.
    EXPECT_TRUE(IconTag::Text(pairs).startsWith(QStringLiteral("c,0.svg;c,1.svg;")));
    EXPECT_EQ(IconTag::Text(pairs).count(QLatin1Char(';')), 20);
}

TEST(IconTag, CellsWithoutAPairAddNothingAndTheRestMoveUp)
{
    auto cells = Cells(3);
    cells.insert(1, *IconsItemModel::Make(QStringLiteral("http://h/p"), QStringLiteral("http://h/short")));
    EXPECT_EQ(IconTag::Text(IconTag::PairsOf(cells)), QStringLiteral("c,0.svg;c,1.svg;c,2.svg"));
    EXPECT_EQ(IconTag::Text(IconTag::PairsOf(Cells(2, "http://h/%1"))), QString());
}

TEST(IconTag, PositionCountsCellsAndFindsTheFirstOfTwins)
{
    auto cells = Cells(30);
    // PositionOf gives the index of the first equal cell. After cells[27] becomes a copy of
    // cells[5], searching for it finds 5, and a cell not in the list gives 0 rather than a
    // negative index.
    EXPECT_EQ(IconTag::PositionOf(cells, cells[24]), 24);
    cells[27] = cells[5];
    EXPECT_EQ(IconTag::PositionOf(cells, cells[27]), 5);
    EXPECT_EQ(IconTag::PositionOf(cells, *IconsItemModel::Make(QStringLiteral("http://x/p"), QStringLiteral("http://x/s"))),
              0);
}

struct StepCase {
    const char* name;
    int32_t current;
    int pairs;
    int32_t next;
};

class NextIndex : public ::testing::TestWithParam<StepCase> {};

TEST_P(NextIndex, WrapsIntoRange)
{
    EXPECT_EQ(IconStepping::NextIndex(GetParam().current, GetParam().pairs), GetParam().next);
}

// NextIndex takes current + 1 modulo pairs into 0 to pairs - 1. For example, -5 gives -4, which is
// 3 * -2 + 2, so the result is 2, and 40 gives 41 = 21 + 20, so 20. The largest int32 case expects
// 2 only if the + 1 does not wrap around in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextIndex,
    ::testing::Values(StepCase{"Next", 0, 3, 1}, StepCase{"LastWraps", 2, 3, 0}, StepCase{"MinusOne", -1, 3, 0},
                      StepCase{"BelowMinusOne", -5, 3, 2}, StepCase{"OneItem", 0, 1, 0},
                      // 2^31 is 21 * 102261126 + 2; -(2^31) + 1 is 7 * -306783378 - 1.
                      StepCase{"LargestInt32", std::numeric_limits<int32_t>::max(), 21, 2},
                      StepCase{"SmallestInt32", std::numeric_limits<int32_t>::min(), 7, 6},
                      StepCase{"BeyondTheEnd", 40, 21, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IconStepping, TagsAreCutIntoPairs)
{
    using P = IconPair;
    EXPECT_EQ(IconStepping::PairsOfTag(QStringLiteral("a,b;c,d")),
              (QList<P>{P(QStringLiteral("a"), QStringLiteral("b")), P(QStringLiteral("c"), QStringLiteral("d"))}));
    // Parts after the second are ignored; items without a "," and empty items give none.
    EXPECT_EQ(IconStepping::PairsOfTag(QStringLiteral("a,b,c;;x;d,")),
              (QList<P>{P(QStringLiteral("a"), QStringLiteral("b")), P(QStringLiteral("d"), QString())}));
    // A text without any "," yields no pairs, and so does a null QString.
    EXPECT_TRUE(IconStepping::PairsOfTag(QStringLiteral("nothing here")).isEmpty());
    EXPECT_TRUE(IconStepping::PairsOfTag(QString()).isEmpty());
}

TEST(IconStepping, PiecesArePercentEncodedOnce)
{
    // A %XX escape is left as it is, so an already encoded piece is not encoded twice, while a "%"
    // that starts no escape becomes %25.
    EXPECT_EQ(IconStepping::EncodePiece(QStringLiteral("red%20apple.svg")), QStringLiteral("red%20apple.svg"));
    // Reserved characters, including &, =, #, +, space and "/", are escaped, so a piece stays one
    // query value and one path level. Unreserved -, _, . and ~ stay as they are, and non-ASCII
    // letters become their UTF-8 bytes.
    EXPECT_EQ(IconStepping::EncodePiece(QStringLiteral("a&b=c#d+e f")), QStringLiteral("a%26b%3Dc%23d%2Be%20f"));
    EXPECT_EQ(IconStepping::EncodePiece(QStringLiteral("../x/y")), QStringLiteral("..%2Fx%2Fy"));
    EXPECT_EQ(IconStepping::EncodePiece(QStringLiteral("100%")), QStringLiteral("100%25"));
    EXPECT_EQ(IconStepping::EncodePiece(QStringLiteral("Größe-1_2.~")), QStringLiteral("Gr%C3%B6%C3%9Fe-1_2.~"));
}

TEST(IconStepping, BothAddressesAreBuiltOnTheBase)
{
    const IconPair pair(QStringLiteral("123"), QStringLiteral("48"));
    // PrimaryUrl puts first and second into the /v4/icons/.../formats/svg/.../download resource
    // path, and FallbackUrl into svg/first/second, each encoded like EncodePiece. Both follow the
    // base and /api/Icons/DownloadIcon?resourceUrl=. PairOf cuts the same two pieces back out of
    // either form, as FirstForm and SecondForm show.
    EXPECT_EQ(IconStepping::PrimaryUrl(QStringLiteral("https://b.example"), pair).toString(QUrl::FullyEncoded),
              QStringLiteral("https://b.example/api/Icons/DownloadIcon?resourceUrl=/v4/icons/123/formats/svg/48/download"));
    EXPECT_EQ(IconStepping::FallbackUrl(QStringLiteral("https://b.example"), IconPair(QStringLiteral("a&b"), QStringLiteral("c d")))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://b.example/api/Icons/DownloadIcon?resourceUrl=svg/a%26b/c%20d"));
}

} // namespace
