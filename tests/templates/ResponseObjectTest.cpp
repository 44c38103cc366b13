// Strict decoding of the template search server's and the bookmark
// service's replies: what is accepted, what rejects the whole reply.
#include "templates/ResponseObject.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zuvo::ResponseObject;
using nlohmann::json;

namespace {

// Returns one search document that carries every field the decoder requires, each with its
// expected type: strings, an array of strings for img_url, and a number for _version_. Each case
// below changes one part of this.
json ValidDoc()
{
    return {{"id", "007"},           {"img_url", {"http://s/thumbs/007.png"}}, {"ppt_column_num", "1"},
            {"ppt_type", "Chart"},   {"ppt_url", "http://s/p/007.pptx"},      {"companyname", "zuvo"},
            {"slidetags", "blue"},   {"_version_", 1.5}};
}

// Returns a whole reply that DecodeRoot accepts as is. The header's params hold exactly q, start,
// sort and rows, all as strings, and docs holds one ValidDoc.
json ValidRoot()
{
    return {{"responseHeader",
             {{"zkConnected", true},
              {"status", 0},
              {"QTime", 3},
              {"params", {{"q", "x"}, {"start", "0"}, {"sort", "id asc"}, {"rows", "30"}}}}},
            {"response", {{"numFound", 1}, {"start", 0}, {"numFoundExact", true}, {"docs", {ValidDoc()}}}}};
}

// name becomes the test's suffix, change edits the reply in place, and accepted says whether
// decoding must produce a value.
struct RootCase {
    const char* name;
    std::function<void(json&)> change;
    bool accepted;
};

class RootDecoding : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootDecoding, AcceptsOnlyAWholeWellTypedReply)
{
    // Each case starts from a fresh ValidRoot, so no case's change leaks into another.
    json reply = ValidRoot();
    GetParam().change(reply);
    // Dumping to text and decoding those bytes means the decoder sees exactly what a server would
    // send.
    const auto decoded = DecodeRoot(QByteArray::fromStdString(reply.dump()));
    // The streamed error text shows why a reply that should have passed was rejected.
    EXPECT_EQ(decoded.value.has_value(), GetParam().accepted) << decoded.error.toStdString();
    // A rejected reply must also say why, through a non-empty error.
    if (!GetParam().accepted) {
        EXPECT_FALSE(decoded.error.isEmpty());
    }
}

// Gives a mutable reference to the first document so cases can edit it. ValidRoot always holds one
// document, so index 0 exists.
json& Doc0(json& reply)
{
    return reply["response"]["docs"][0];
}

// Extra unknown keys are tolerated at every level. A missing key, a wrong type, a null, or a key
// in another letter case (qtime for QTime) rejects the whole reply. img_url may be an empty array
// but not a string or hold null. An integer written as 2.0 is taken, but 2.5 and a start of
// 2^64-1, past int64, are not. _version_ takes 2^54+1, beyond where a double holds every integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, RootDecoding,
    ::testing::Values(
        RootCase{"Valid", [](json&) {}, true},
        RootCase{"EmptyDocs", [](json& r) { r["response"]["docs"] = json::array(); }, true},
        RootCase{"ExtraKeysEverywhere",
                 [](json& r) {
                     // One unknown key at the root, one in params and one in a document, all
                     // ignored.
                     r["extra"] = 1;
                     r["responseHeader"]["params"]["fl"] = "id";
                     Doc0(r)["score"] = 2.5;
                 },
                 true},
        RootCase{"NoZkConnected", [](json& r) { r["responseHeader"].erase("zkConnected"); }, false},
        RootCase{"ParamWithoutRows", [](json& r) { r["responseHeader"]["params"].erase("rows"); }, false},
        RootCase{"ParamAsArray", [](json& r) { r["responseHeader"]["params"]["q"] = {"a"}; }, false},
        RootCase{"QTimeInOtherCase",
                 [](json& r) {
                     r["responseHeader"].erase("QTime");
                     r["responseHeader"]["qtime"] = 3;
                 },
                 false},
        RootCase{"IdAsNumber", [](json& r) { Doc0(r)["id"] = 7; }, false},
        RootCase{"ImgUrlAsString", [](json& r) { Doc0(r)["img_url"] = "http://s/a.png"; }, false},
        RootCase{"ImgUrlEmpty", [](json& r) { Doc0(r)["img_url"] = json::array(); }, true},
        RootCase{"ImgUrlHoldingNull", [](json& r) { Doc0(r)["img_url"] = {nullptr}; }, false},
        RootCase{"VersionBeyond2To53", [](json& r) { Doc0(r)["_version_"] = 18014398509481985ULL; }, true},
        RootCase{"NumFoundExactAsOne", [](json& r) { r["response"]["numFoundExact"] = 1; }, false},
        RootCase{"NullSlidetags", [](json& r) { Doc0(r)["slidetags"] = nullptr; }, false},
        RootCase{"IntWrittenAsTwoPointZero", [](json& r) { r["response"]["numFound"] = 2.0; }, true},
        RootCase{"IntWrittenAsTwoPointFive", [](json& r) { r["response"]["numFound"] = 2.5; }, false},
        RootCase{"IntBeyondInt64", [](json& r) { r["response"]["start"] = 18446744073709551615ULL; }, false},
        RootCase{"StatusAsString", [](json& r) { r["responseHeader"]["status"] = "0"; }, false},
        RootCase{"DocsNotArray", [](json& r) { r["response"]["docs"] = ValidDoc(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Markup, an empty body and a JSON array at the top level all fail; the reply must be a JSON
// object.
TEST(RootDecoding, BytesThatAreNotJsonAreRejected)
{
    EXPECT_FALSE(DecodeRoot("<html>").value.has_value());
    EXPECT_FALSE(DecodeRoot("").value.has_value());
    EXPECT_FALSE(DecodeRoot("[]").value.has_value());
}

TEST(RootDecoding, KeepsTheDocumentsInOrderWithTheirFields)
{
    json reply = ValidRoot();
    json second = ValidDoc();
    second["id"] = "102";
    second["img_url"] = {"http://s/a", "http://s/b"};
    // A second document with two picture addresses is appended, to check order and that the whole
    // img_url list is kept.
    reply["response"]["docs"].push_back(second);
    const auto decoded = DecodeRoot(QByteArray::fromStdString(reply.dump()));
    ASSERT_TRUE(decoded.value.has_value());
    // docs entries are reached through ->, so each is a pointer-like handle to a decoded document.
    const auto& docs = decoded.value->response.docs;
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0]->id, QStringLiteral("007"));
    EXPECT_EQ(docs[0]->pptURL, QStringLiteral("http://s/p/007.pptx"));
    EXPECT_EQ(docs[1]->imgURL, (QStringList{QStringLiteral("http://s/a"), QStringLiteral("http://s/b")}));
}

// body is the raw reply text; all three bookmark decoders' tables share this case type.
struct BookmarkCase {
    const char* name;
    const char* body;
    bool accepted;
};

class PermissionDecoding : public ::testing::TestWithParam<BookmarkCase> {};
TEST_P(PermissionDecoding, Strict)
{
    EXPECT_EQ(DecodeBookmarkPermission(GetParam().body).value.has_value(), GetParam().accepted);
}
// The key is case-sensitive and permission must be a JSON boolean: 1 is not read as true, and an
// empty body fails.
INSTANTIATE_TEST_SUITE_P(Cases, PermissionDecoding,
                         ::testing::Values(BookmarkCase{"True", R"({"permission":true})", true},
                                           BookmarkCase{"Capital", R"({"Permission":true})", false},
                                           BookmarkCase{"One", R"({"permission":1})", false},
                                           BookmarkCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PermissionDecoding, ReadsTheValue)
{
    // An extra key beside permission is ignored, and the decoded flag follows the sent value both
    // ways.
    EXPECT_TRUE(DecodeBookmarkPermission(R"({"permission":true,"x":1})").value->permission);
    EXPECT_FALSE(DecodeBookmarkPermission(R"({"permission":false})").value->permission);
}

class CategoriesDecoding : public ::testing::TestWithParam<BookmarkCase> {};
TEST_P(CategoriesDecoding, Strict)
{
    EXPECT_EQ(DecodeBookmarkFileCategories(GetParam().body).value.has_value(), GetParam().accepted);
}
// Categories may be absent, null or an array of strings. A lone string, an array holding null or a
// number, or SavedSlidesSubFolders of the wrong type rejects the reply.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoriesDecoding,
    ::testing::Values(BookmarkCase{"EmptyObject", "{}", true}, BookmarkCase{"NullCategories", R"({"Categories":null})", true},
                      BookmarkCase{"EmptyArray", R"({"Categories":[]})", true},
                      BookmarkCase{"SingleString", R"({"Categories":"a"})", false},
                      BookmarkCase{"HoldsNull", R"({"Categories":["a",null]})", false},
                      BookmarkCase{"HoldsNumber", R"({"Categories":["a",1]})", false},
                      BookmarkCase{"SubFoldersWrongType", R"({"Categories":["a"],"SavedSlidesSubFolders":3})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CategoriesDecoding, AnAbsentListDiffersFromAnEmptyOne)
{
    // An empty object leaves Categories unset, while an empty array sets it to an empty list, so a
    // caller can tell "not sent" from "none".
    EXPECT_FALSE(DecodeBookmarkFileCategories("{}").value->Categories.has_value());
    EXPECT_TRUE(DecodeBookmarkFileCategories(R"({"Categories":[]})").value->Categories.has_value());
    EXPECT_EQ(*DecodeBookmarkFileCategories(R"({"Categories":["x","y"]})").value->Categories,
              (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

class SearchDecoding : public ::testing::TestWithParam<BookmarkCase> {};
TEST_P(SearchDecoding, Strict)
{
    EXPECT_EQ(DecodeBookmarksSearch(GetParam().body).value.has_value(), GetParam().accepted);
}
// SuggestedKeyword and Total are required and Total may not be null. Each bookmark needs Id and
// Term, while an unknown key such as x inside an entry is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchDecoding,
    ::testing::Values(
        BookmarkCase{"Valid",
                     R"({"SuggestedKeyword":"a","Total":1,"Bookmarks":[{"Id":"1","PptUrl":"/p","PngUrl":"/i","Term":"a","x":0}]})",
                     true},
        BookmarkCase{"NoBookmarks", R"({"SuggestedKeyword":"a","Total":0,"Bookmarks":[]})", true},
        BookmarkCase{"NoSuggestedKeyword", R"({"Total":0,"Bookmarks":[]})", false},
        BookmarkCase{"NullTotal", R"({"SuggestedKeyword":"a","Total":null,"Bookmarks":[]})", false},
        BookmarkCase{"EntryWithoutId",
                     R"({"SuggestedKeyword":"a","Total":1,"Bookmarks":[{"PptUrl":"/p","PngUrl":"/i","Term":"a"}]})", false},
        BookmarkCase{"EntryWithoutTerm",
                     R"({"SuggestedKeyword":"a","Total":1,"Bookmarks":[{"Id":"1","PptUrl":"/p","PngUrl":"/i"}]})", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
