/*
 * Checks that json::Parse returns a document for valid JSON and an empty optional for empty,
 * malformed, unclosed or too deeply nested input. Depth counts arrays and objects alike and never
 * brackets inside strings. One parameterised test runs a table of cases, and a separate test
 * checks the parsed values themselves.
 */
#include "core/Json.h"

#include <gtest/gtest.h>

#include <string>

using namespace zuvo;

namespace {

// Builds depth levels that alternate between array and object around inner, so Nested(3) gives
// [{"k":[1]}] and the depth counts both kinds of bracket.
std::string Nested(int depth, const std::string& inner = "1")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += i % 2 == 0 ? "[" : "{\"k\":";
    text += inner;
    for (int i = depth - 1; i >= 0; --i)
        text += i % 2 == 0 ? "]" : "}";
    return text;
}

struct Case {
    const char* name;
    std::string text;
    bool parses;
};

class JsonParse : public ::testing::TestWithParam<Case> {};

TEST_P(JsonParse, RefusesWhatIsNotJsonOrNestsTooDeep)
{
    const Case& c = GetParam();
    const std::optional<nlohmann::json> document = json::Parse(QByteArray::fromStdString(c.text));
    EXPECT_EQ(document.has_value(), c.parses);
}

// Nested(json::MaxDepth + 1) is refused while MaxDepth levels pass, so the limit is inclusive. The
// string cases show that brackets after an escaped quote still belong to the string.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonParse,
    ::testing::Values(Case{"Object", R"({"a": [1, {"b": null}]})", true}, Case{"Scalar", "true", true},
                      Case{"Empty", "", false}, Case{"Broken", "{\"a\": ", false},
                      Case{"SixtyFourLevels", Nested(json::MaxDepth), true},
                      Case{"SixtyFiveLevels", Nested(json::MaxDepth + 1), false},
                      Case{"AHundredThousandLevels", std::string(100000, '[') + std::string(100000, ']'), false},
                      Case{"UnclosedDeepLevels", std::string(100000, '{'), false},
                      // Brackets inside strings are text, also after an escaped quote.
                      Case{"BracketsInStrings", "[\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"]", true},
                      Case{"DeepInsideAString", Nested(json::MaxDepth, "\"" + std::string(10, '[') + "\""), true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(JsonParse, ReadsTheDocumentItself)
{
    const std::optional<nlohmann::json> document = json::Parse(QByteArray(R"({"a": [1, 2], "b": "x"})"));
    ASSERT_TRUE(document);
    EXPECT_EQ((*document)["a"], nlohmann::json({1, 2}));
    EXPECT_EQ((*document)["b"], "x");
}

} // namespace
