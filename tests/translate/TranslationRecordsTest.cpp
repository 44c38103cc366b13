/*
 * Checks the translation records: Language reads and writes JSON strictly, compares and hashes on
 * both fields and reports whether it is unset; ApplyOnTypes combines bit flags;
 * TranslationResponse decodes a reply body and refuses it whole on any bad part;
 * TranslationRequest encodes a compact JSON body. Each test builds its own records, so none
 * depends on another.
 */
#include "translate/TranslateHelper.h"
#include "translate/TranslationRecords.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

TEST(LanguageRecord, ReadsBothMembersIgnoringOthersAndWritesBoth)
{
    // Member order does not matter and unknown members such as "extra" are skipped; the result is
    // an optional, empty on refusal.
    const auto read = Language::FromJson(nlohmann::json{{"code", "fr"}, {"extra", 1}, {"name", "French"}});
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (Language{QStringLiteral("French"), QStringLiteral("fr")}));
    // Name comes before code even when both are empty, so the exact dump string is compared.
    EXPECT_EQ(Language{}.ToJson().dump(), R"({"name":"","code":""})");
}

TEST(LanguageRecord, RefusesAMissingNullOrNumericMember)
{
    // Each text lacks a member, gives it a wrong type or is an array rather than an object; every
    // one must be refused.
    for (const char* text : {R"({"name":"French"})", R"({"name":"French","code":null})", R"({"name":"French","code":4})",
                             R"({"code":"fr"})", R"(["French","fr"])"})
        EXPECT_FALSE(Language::FromJson(nlohmann::json::parse(text))) << text;
}

TEST(LanguageRecord, EqualityAndHashTakeBothFieldsCaseSensitively)
{
    const Language english{QStringLiteral("English"), QStringLiteral("en")};
    EXPECT_NE(english, (Language{QStringLiteral("British"), QStringLiteral("en")}));
    EXPECT_NE(english, (Language{QStringLiteral("english"), QStringLiteral("en")}));
    EXPECT_EQ(Language::Empty(), (Language{QStringLiteral("empty"), QStringLiteral("empty")}));
    // The repeated Empty() collapses, leaving two records; the lookup with a freshly built equal
    // record needs equal records to hash alike.
    QSet<Language> set{english, Language::Empty(), Language::Empty()};
    EXPECT_EQ(set.size(), 2);
    EXPECT_TRUE(set.contains(Language{QStringLiteral("English"), QStringLiteral("en")}));
}

TEST(LanguageRecord, UnsetIgnoresCaseAndNeedsBothFields)
{
    // Unlike equality, this check ignores case, but both fields must read "empty".
    EXPECT_TRUE((Language{QStringLiteral("Empty"), QStringLiteral("EMPTY")}).IsUnset());
    EXPECT_FALSE((Language{QStringLiteral("empty"), QStringLiteral("fr")}).IsUnset());
    EXPECT_FALSE((Language{QStringLiteral("french"), QStringLiteral("empty")}).IsUnset());
}

TEST(LanguageRecord, DescriptionIsTheRecordsTextualForm)
{
    EXPECT_EQ((Language{QStringLiteral("english"), QStringLiteral("en")}).Description(),
              QStringLiteral("Language(name: \"english\", code: \"en\")"));
}

TEST(ApplyOnTypesSet, MembersAndCombinations)
{
    // all is 63 and dropping images leaves 61, so images is the bit worth 2; the five object kinds
    // together make 31 and textContent adds 32.
    const ApplyOnTypes allButImages = ApplyOnTypes::all.subtracting(ApplyOnTypes::images);
    EXPECT_EQ(allButImages.rawValue, 61);
    EXPECT_EQ((ApplyOnTypes{ApplyOnTypes::images, ApplyOnTypes::icons, ApplyOnTypes::freeforms, ApplyOnTypes::charts,
                            ApplyOnTypes::shapes})
                  .rawValue,
              31);
    EXPECT_EQ(ApplyOnTypes::all.rawValue, 63);
    EXPECT_EQ(ApplyOnTypes::none.rawValue, 0);
    EXPECT_EQ(ApplyOnTypes::textContent.rawValue, 32);
}

struct ReplyCase {
    const char* name;
    const char* body;
    int count; // -1: refused
};

class TranslationReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(TranslationReply, DecodesStrictly)
{
    // A negative count means the whole reply must be refused; otherwise it is the expected number
    // of entries.
    const auto decoded = TranslationResponse::Decode(QByteArray(GetParam().body));
    if (GetParam().count < 0) {
        EXPECT_FALSE(decoded);
    } else {
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->translatedText.size(), GetParam().count);
    }
}

// Arrays of strings pass even when empty or beside extra members; a missing or null array, any
// non-string entry, an empty or non-JSON body, or text that is not valid UTF-8 refuses the reply.
// Each instance is named after its case, and gtest allows only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(Replies, TranslationReply,
                         ::testing::Values(ReplyCase{"TwoAndAnExtraMember", R"({"translatedText":["a","b"],"x":1})", 2},
                                           ReplyCase{"EmptyArray", R"({"translatedText":[]})", 0},
                                           ReplyCase{"Missing", R"({"text":["a"]})", -1},
                                           ReplyCase{"Null", R"({"translatedText":null})", -1},
                                           ReplyCase{"NullEntry", R"({"translatedText":["a",null]})", -1},
                                           ReplyCase{"NumberEntry", R"({"translatedText":["a",3]})", -1},
                                           ReplyCase{"EmptyBody", "", -1}, ReplyCase{"NotJson", "<html/>", -1},
                                           ReplyCase{"BadUtf8", "{\"translatedText\":[\"\xC3\x28\"]}", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationRequestBody, HasTheFourKeysAndAnUpperCaseId)
{
    const QUuid id = QUuid::createUuid();
    // The null QString() must still go out as an empty string entry.
    const TranslationRequest request{{QStringLiteral("a"), QString()}, QStringLiteral("en"), QStringLiteral("ar"), id};
    const auto body = request.encode();
    ASSERT_TRUE(body);
    const auto json = nlohmann::json::parse(body->toStdString());
    EXPECT_EQ(json.size(), 4u);
    EXPECT_EQ(json["TextList"], (nlohmann::json{"a", ""}));
    EXPECT_EQ(json["SourceLangCode"], "en");
    EXPECT_EQ(json["TargetLangCode"], "ar");
    // 36 characters is the hyphenated UUID form without braces.
    const std::string text = json["BatchId"];
    EXPECT_EQ(text.size(), 36u);
    EXPECT_EQ(QString::fromStdString(text), id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(body->indexOf('\n'), -1) << "compact";
}

} // namespace
