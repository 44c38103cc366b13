/*
 * Tests the translation API client, the parallel batch helper and the generative-text caller
 * against the loopback back end. Each test signs in afresh, resets the fake translation service
 * and clears recorded requests. It then checks both what the call returned and what the back end
 * recorded: method, headers and JSON body. Markers written into a text, such as "{status:500}",
 * "{fewer}" or "{delay:300}", choose how the fake service replies. A successful translation comes
 * back as the text prefixed with "[code] ".
 */
#include "TranslateTestEnvironment.h"

#include "auth/AccessToken.h"
#include "translate/GPTCaller.h"
#include "translate/TranslateApiClient.h"
#include "translate/TranslateHelper.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <set>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Registering during static initialisation hands the environment to gtest, which runs its SetUp
// once before the first test; the pointer is kept only so the call happens.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TranslateTestEnvironment());

backend::FakeBackend& Backend() { return TranslateTestEnvironment::Backend(); }
backend::TranslationService& Service() { return TranslateTestEnvironment::Service(); }

// These paths filter the back end's recorded requests, so each check sees only the endpoint it is
// about.
const std::string TranslatePath = "/api/Translation/Translate";
const std::string LanguagesPath = "/api/Translation/GetTranslateLanguages";

class TranslateService : public ::testing::Test {
protected:
    // Order matters: the service is reset before sign-in, and the request log is cleared last, so
    // that sign-in traffic never appears among a test's requests.
    void SetUp() override
    {
        ResetTranslationService();
        SignIn();
        Backend().clearRequests();
    }
    // Signing out after each test means every test starts from its own interactive sign-in.
    void TearDown() override { SignOut(); }
};

TEST_F(TranslateService, LanguageListComesInTheServicesOrderWithAuthorizationAndNoBody)
{
    // The token is read before the call so the Authorization header can be compared with the exact
    // bearer value the client used.
    const QString token = AuthenticationManager::GetAccessToken();
    TranslateApiClient client;
    const auto languages = client.listLanguagesAsync();
    // Three entries in the service's order: index 0 is English and index 2 is French, with nothing
    // re-sorted.
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[0], (Language{QStringLiteral("English"), QStringLiteral("en")}));
    EXPECT_EQ(languages[2], (Language{QStringLiteral("French"), QStringLiteral("fr")}));
    const auto requests = RequestsTo(LanguagesPath, 1);
    ASSERT_EQ(requests.size(), 1u);
    // The language list is a POST with only the bearer header, no Content-Type and an empty body.
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + token.toStdString());
    EXPECT_FALSE(requests[0].hasHeader("Content-Type"));
    EXPECT_TRUE(requests[0].body.empty());
}

// Runs once per failing LanguageMode value; every one of them must give an empty list rather than
// a partial one.
class FailedLanguageList : public TranslateService,
                           public ::testing::WithParamInterface<backend::TranslationService::LanguageMode> {};

TEST_P(FailedLanguageList, IsEmpty)
{
    Service().setLanguageMode(GetParam());
    TranslateApiClient client;
    EXPECT_TRUE(client.listLanguagesAsync().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, FailedLanguageList,
                         ::testing::Values(backend::TranslationService::LanguageMode::Empty,
                                           backend::TranslationService::LanguageMode::ServerError,
                                           backend::TranslationService::LanguageMode::NotJson,
                                           backend::TranslationService::LanguageMode::NoCode));

TEST_F(TranslateService, ABatchPairsEachTextWithItsTranslation)
{
    TranslateApiClient client;
    // translateTextAsync takes the target before the source, so "ar" is the target and "en" the
    // source, as the body checks below confirm.
    const auto pairs = client.translateTextAsync(QStringList{QStringLiteral("one"), QStringLiteral("two")},
                                                 QStringLiteral("ar"), QStringLiteral("en"));
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].OriginalText, QStringLiteral("one"));
    EXPECT_EQ(pairs[0].TranslatedText, QStringLiteral("[ar] one"));
    EXPECT_EQ(pairs[1].TranslatedText, QStringLiteral("[ar] two"));
    const auto requests = RequestsTo(TranslatePath, 1);
    ASSERT_EQ(requests.size(), 1u);
    // The reply body is streamed on failure so a non-200 status shows the service's message.
    EXPECT_EQ(requests[0].status, 200) << requests[0].body;
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
    const auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["SourceLangCode"], "en");
    EXPECT_EQ(body["TargetLangCode"], "ar");
    // The BatchId sent is the client's current id in the text form given by
    // TranslationRequest::BatchIdText.
    EXPECT_EQ(QString::fromStdString(body["BatchId"].get<std::string>()),
              TranslationRequest::BatchIdText(client.batchId()));
}

// Unlike the parallel helper, the client itself posts even for no texts, with TextList as an empty
// JSON array, and returns no pairs.
TEST_F(TranslateService, AnEmptyListIsStillSent)
{
    TranslateApiClient client;
    EXPECT_TRUE(client.translateTextAsync(QStringList{}, QStringLiteral("ar"), QStringLiteral("en")).empty());
    const auto requests = RequestsTo(TranslatePath, 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(requests[0].body)["TextList"], nlohmann::json::array());
}

TEST_F(TranslateService, OneBatchIdPerRun)
{
    TranslateApiClient client;
    // 1200 copies of "x" make the helper split the run; the three requests awaited below are two
    // from this run plus one from the second.
    const QStringList texts(1200, QStringLiteral("x"));
    // The helper takes the source before the target, the reverse of the client's own call.
    TranslateHelper::translateTextListParallelAsync(texts, client, QStringLiteral("en"), QStringLiteral("ar"));
    // resetBatchId returns the new id, which the second run must carry.
    const QUuid second = client.resetBatchId();
    TranslateHelper::translateTextListParallelAsync(QStringList{QStringLiteral("y")}, client, QStringLiteral("en"),
                                                    QStringLiteral("ar"));
    const auto requests = RequestsTo(TranslatePath, 3);
    ASSERT_EQ(requests.size(), 3u);
    std::set<std::string> firstRun;
    std::string secondRun;
    for (const auto& request : requests) {
        const auto body = nlohmann::json::parse(request.body);
        // Only the second run sends the single text "y", so its request is told apart from the
        // first run's all-"x" batches.
        if (body["TextList"].size() == 1 && body["TextList"][0] == "y")
            secondRun = body["BatchId"];
        else
            firstRun.insert(body["BatchId"].get<std::string>());
    }
    // Every batch of one run shares one BatchId, and the id after a reset differs from all of
    // them.
    EXPECT_EQ(firstRun.size(), 1u);
    EXPECT_EQ(secondRun, TranslationRequest::BatchIdText(second).toStdString());
    EXPECT_EQ(firstRun.count(secondRun), 0u);
}

// name becomes the test's suffix; marker is appended to the second text to make the service fail
// the batch.
struct FailureCase {
    const char* name;
    const char* marker;
};

class FailedBatch : public TranslateService, public ::testing::WithParamInterface<FailureCase> {};

// One bad reply fails the whole batch: even "a", which carries no marker, gets no pair.
TEST_P(FailedBatch, GivesNoPairsAndLogsNothing)
{
    TranslateApiClient client;
    const auto pairs = client.translateTextAsync(
        QStringList{QStringLiteral("a"), QStringLiteral("b ") + QString::fromUtf8(GetParam().marker)},
        QStringLiteral("ar"), QStringLiteral("en"));
    EXPECT_TRUE(pairs.empty());
    // With atLeast 0 the wait succeeds at once, so this checks that no log record arrives within
    // the settling pump.
    EXPECT_TRUE(LogMessagesOf("sendPostRequestAsync(url:content:)", 0).empty());
}

// Statuses 201 and 204 count as failures as well as 500; only 200 gives pairs. A null or numeric
// entry in the reply also drops the batch.
INSTANTIATE_TEST_SUITE_P(Replies, FailedBatch,
                         ::testing::Values(FailureCase{"Status201", "{status:201}"}, FailureCase{"Status204", "{status:204}"},
                                           FailureCase{"Status500", "{status:500}"}, FailureCase{"EmptyBody", "{empty}"},
                                           FailureCase{"NullEntry", "{null}"}, FailureCase{"NumberEntry", "{number}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TranslateService, ShortAndLongRepliesPairByPosition)
{
    TranslateApiClient client;
    // "{fewer}" makes the reply one entry short: three texts give two pairs, matched by position
    // and cut at the shorter list.
    const auto shortReply = client.translateTextAsync(
        QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c {fewer}")}, QStringLiteral("de"),
        QStringLiteral("en"));
    ASSERT_EQ(shortReply.size(), 2u);
    EXPECT_EQ(shortReply[1].OriginalText, QStringLiteral("b"));
    EXPECT_EQ(shortReply[1].TranslatedText, QStringLiteral("[de] b"));
    // "{more}" adds a surplus entry, which is ignored: one text, one pair.
    const auto longReply = client.translateTextAsync(QStringList{QStringLiteral("a {more}")}, QStringLiteral("de"),
                                                     QStringLiteral("en"));
    ASSERT_EQ(longReply.size(), 1u);
    // The single-text overload yields a value that tests false when the reply is empty.
    EXPECT_FALSE(client.translateTextAsync(QStringLiteral("{empty}"), QStringLiteral("de"), QStringLiteral("en")));
}

TEST_F(TranslateService, ABrokenConnectionLogsOneError)
{
    // The service's address is fixed at first use, so the failed transfer
    // is a connection that closes midway through the reply.
    TranslateApiClient client;
    // "{drop}" makes the connection close while the reply is being read.
    EXPECT_TRUE(client.translateTextAsync(QStringList{QStringLiteral("a {drop}")}, QStringLiteral("ar"),
                                          QStringLiteral("en"))
                    .empty());
    const auto lines = LogMessagesOf("sendPostRequestAsync(url:content:)");
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 checks a prefix: exactly one log line, starting with the error
    // wording.
    EXPECT_EQ(lines[0].rfind("ErrorTranslate: Error Message ", 0), 0u) << lines[0];
}

// untranslated is the expected outcome.untranslatedTexts count for the case.
struct AlignmentCase {
    const char* name;
    QStringList texts;
    // Expected translations; "=" means the text itself (tags replaced).
    QStringList expected;
    int untranslated;
};

class Alignment : public TranslateService, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(Alignment, OneResultPerTextInInputOrder)
{
    TranslateApiClient client;
    const auto outcome = TranslateHelper::translateTextListParallelAsync(GetParam().texts, client, QStringLiteral("en"),
                                                                         QStringLiteral("fr"));
    // There is one result per input text, whatever batches failed, came back short or finished out
    // of order.
    ASSERT_EQ(outcome.results.size(), static_cast<std::size_t>(GetParam().texts.size()));
    for (qsizetype i = 0; i < GetParam().texts.size(); ++i) {
        // OriginalText holds the text after ReplaceBreakTags, not the raw input.
        const QString source = TranslateHelper::ReplaceBreakTags(GetParam().texts[i]);
        EXPECT_EQ(outcome.results[static_cast<std::size_t>(i)].OriginalText, source) << i;
        const QString want = GetParam().expected[i] == QStringLiteral("=") ? source : GetParam().expected[i];
        EXPECT_EQ(outcome.results[static_cast<std::size_t>(i)].TranslatedText, want) << i;
    }
    EXPECT_EQ(outcome.untranslatedTexts, GetParam().untranslated);
}

// Pads the mark with 'x' to 4995 characters, e.g. "b" becomes "b" plus 4994 'x'. The cases below
// rely on two such texts not sharing a batch.
QString Big(const QString& mark) { return mark + QString(4995 - mark.size(), u'x'); }

// FirstBatchDelayedPastSecond lets the second batch finish first and still expects input order. In
// FailedBatchKeepsItsSources "c" is untranslated along with the failed Big text. An empty
// translation keeps the source and counts as untranslated, while an empty source still gets "[fr]
// " and does not count. "<br/>" becomes '\v' in both texts, and "</BR>" is left unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, Alignment,
    ::testing::Values(
        AlignmentCase{"FirstBatchDelayedPastSecond",
                      {Big(QStringLiteral("{delay:300}")), Big(QStringLiteral("b"))},
                      {QStringLiteral("[fr] ") + Big(QStringLiteral("{delay:300}")), QStringLiteral("[fr] ") + Big(QStringLiteral("b"))},
                      0},
        AlignmentCase{"FailedBatchKeepsItsSources",
                      {Big(QStringLiteral("a")), Big(QStringLiteral("{status:500}")), QStringLiteral("c")},
                      {QStringLiteral("[fr] ") + Big(QStringLiteral("a")), QStringLiteral("="), QStringLiteral("=")},
                      2},
        AlignmentCase{"ShortReplyFillsTheTail",
                      {QStringLiteral("a"), QStringLiteral("b {fewer}")},
                      {QStringLiteral("[fr] a"), QStringLiteral("=")},
                      1},
        AlignmentCase{"SurplusIgnored", {QStringLiteral("a {more}")}, {QStringLiteral("[fr] a {more}")}, 0},
        AlignmentCase{"EmptyTranslationOfATextGivesTheSource",
                      {QStringLiteral("a {blank}"), QStringLiteral("b")},
                      {QStringLiteral("="), QStringLiteral("[fr] b")},
                      1},
        AlignmentCase{"EmptySourceStaysInPlace",
                      {QString(), QStringLiteral("b")},
                      {QStringLiteral("[fr] "), QStringLiteral("[fr] b")},
                      0},
        AlignmentCase{"TagsInBothTexts",
                      {QStringLiteral("one<br/>two"), QStringLiteral("x</BR>y")},
                      {QStringLiteral("[fr] one\vtwo"), QStringLiteral("[fr] x</BR>y")},
                      0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TranslateService, AtMostTheGivenBatchesAreInFlight)
{
    // 150 ms of latency per request keeps batches open long enough to overlap.
    Service().setLatency(std::chrono::milliseconds(150));
    TranslateApiClient client;
    QStringList texts;
    for (int i = 0; i < 12; ++i)
        texts.push_back(QString(4000, QChar(static_cast<char16_t>(u'a' + i))));
    const auto parallel = TranslateHelper::translateTextListParallelAsync(texts, client, QStringLiteral("en"),
                                                                          QStringLiteral("ar"));
    // Never more than six; on a loaded machine a worker may start late, so
    // the peak is only known to show batches side by side.
    EXPECT_LE(Service().peakTranslateInFlight(), 6);
    EXPECT_GE(Service().peakTranslateInFlight(), 2);
    // Peaks are cleared so the sequential run's peak reflects only that run.
    Service().resetPeaks();
    const auto sequential = TranslateHelper::translateTextListParallelAsync(texts, client, QStringLiteral("en"),
                                                                            QStringLiteral("ar"), 1);
    EXPECT_EQ(Service().peakTranslateInFlight(), 1);
    ASSERT_EQ(parallel.results.size(), sequential.results.size());
    for (std::size_t i = 0; i < parallel.results.size(); ++i)
        EXPECT_EQ(parallel.results[i].TranslatedText, sequential.results[i].TranslatedText);
}

// Unlike the client, the helper sends no request for an empty list; the 50 ms pump gives a stray
// request time to show up.
TEST_F(TranslateService, NoTextsSendNothing)
{
    TranslateApiClient client;
    EXPECT_TRUE(TranslateHelper::translateTextListParallelAsync({}, client, QStringLiteral("en"), QStringLiteral("ar"))
                    .results.empty());
    Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(Backend().requestsTo(TranslatePath).empty());
}

// Generative text.

class Generative : public TranslateService {};

// action is the integer passed to processAction; path is the endpoint it must post to.
struct ActionCase {
    int32_t action;
    const char* path;
};

class GenerativeAction : public Generative, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(GenerativeAction, NamesItsCaseInThePath)
{
    const auto results = GPTCaller::processAction(QStringList{QStringLiteral("hello")}, QStringLiteral("be brief"),
                                                  GetParam().action);
    const auto requests = RequestsTo(GetParam().path, 1);
    ASSERT_EQ(requests.size(), 1u);
    const auto body = nlohmann::json::parse(requests[0].body);
    // The body is exactly Text and Instruction, one request per text.
    EXPECT_EQ(body, (nlohmann::json{{"Text", "hello"}, {"Instruction", "be brief"}}));
    ASSERT_EQ(results.size(), 1);
    // The None endpoint returns the text unchanged; the others return a reply ending in ": hello
    // (be brief)".
    if (std::string(GetParam().path) == "/api/GPT/None")
        EXPECT_EQ(results[0], QStringLiteral("hello"));
    else
        EXPECT_TRUE(results[0].endsWith(QStringLiteral(": hello (be brief)"))) << results[0].toStdString();
}

// Actions 0 to 8 each name their own endpoint. 9, -1 and 100 all post to /api/GPT/None, so an
// out-of-range action still sends a request.
INSTANTIATE_TEST_SUITE_P(Actions, GenerativeAction,
                         ::testing::Values(ActionCase{0, "/api/GPT/ExpandOnText"}, ActionCase{1, "/api/GPT/FixGrammarText"},
                                           ActionCase{2, "/api/GPT/SummarizeText"}, ActionCase{3, "/api/GPT/ReWriteText"},
                                           ActionCase{4, "/api/GPT/ReWriteTextStartWithVerb"},
                                           ActionCase{5, "/api/GPT/RewriteTextAsConsultant"},
                                           ActionCase{6, "/api/GPT/RewriteTextIntoBullets"},
                                           ActionCase{7, "/api/GPT/SendCustomPrompt"},
                                           ActionCase{8, "/api/GPT/RewriteTextAsProjectManager"},
                                           ActionCase{9, "/api/GPT/None"}, ActionCase{-1, "/api/GPT/None"},
                                           ActionCase{100, "/api/GPT/None"}));

TEST_F(Generative, RequestCarriesTokenAndJsonTypeAndIsPretty)
{
    const QString token = AuthenticationManager::GetAccessToken();
    // Action 2 is SummarizeText; an empty text and instruction are still sent.
    GPTCaller::processAction(QStringList{QString()}, QString(), 2);
    const auto requests = RequestsTo("/api/GPT/SummarizeText", 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + token.toStdString());
    // Unlike the translate call, this Content-Type carries no charset, and the body is
    // pretty-printed, so it contains a line feed.
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_NE(requests[0].body.find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), (nlohmann::json{{"Text", ""}, {"Instruction", ""}}));
}

struct CleanUpCase {
    const char* name;
    int32_t action;
    const char* text;
    const char* result;
};

class GenerativeCleanUp : public Generative, public ::testing::WithParamInterface<CleanUpCase> {};

TEST_P(GenerativeCleanUp, FollowsTheAction)
{
    const auto results = GPTCaller::processAction(QStringList{QString::fromUtf8(GetParam().text)}, QString(),
                                                  GetParam().action);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0], QString::fromUtf8(GetParam().result));
}

// Action 6, bullets, removes hyphens but keeps the en dash and leading line feeds. Action 3
// removes leading line feeds, unless the input itself contains one, and a reply of only line feeds
// becomes empty; "\r\n" is not treated as a line feed. A failed status, a null text or a missing
// text gives the input back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, GenerativeCleanUp,
    ::testing::Values(CleanUpCase{"BulletsLoseHyphensKeepSpacesAndLineFeed", 6, "{bullets}", " one\n two"},
                      CleanUpCase{"BulletsEnDashStays", 6, "a\u2013b-c", " RewriteTextIntoBullets: a\u2013bc"},
                      CleanUpCase{"FailedBulletsComeBackAsSent", 6, "well-known {status:500}", "well-known {status:500}"},
                      CleanUpCase{"FailedHyphensOnlyComeBackAsSent", 6, "--- {status:404}", "--- {status:404}"},
                      CleanUpCase{"BulletsKeepLeadingLineFeeds", 6, "x {lf}", "\n\n RewriteTextIntoBullets: x {lf}"},
                      CleanUpCase{"LeadingLineFeedsGo", 3, "x {lf}", "ReWriteText: x {lf}"},
                      CleanUpCase{"InputWithLineFeedKeepsThem", 3, "\nx {lf}", "\n\nReWriteText: \nx {lf}"},
                      CleanUpCase{"OnlyLineFeedsBecomeEmpty", 3, "x {onlylf}", ""},
                      CleanUpCase{"CrLfIsNoLineFeed", 3, "x {crlf}", "\r\nReWriteText: x {crlf}"},
                      CleanUpCase{"NoContentGivesTheInput", 3, "x {status:204}", "x {status:204}"},
                      CleanUpCase{"NullTextGivesTheInput", 3, "x {null}", "x {null}"},
                      CleanUpCase{"MissingTextGivesTheInput", 3, "x {missing}", "x {missing}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Generative, AFailedStatusInTheMiddleAlertsOnceAndTheRestGoOn)
{
    std::atomic<int> alerts{0};
    // The third argument is action 0, ExpandOnText; the lambda counts alerts and is called from
    // whichever thread reports the failure, hence the atomic.
    const auto results = GPTCaller::processAction(
        QStringList{QStringLiteral("one"), QStringLiteral("two {status:500}"), QStringLiteral("three")}, QString(), 0,
        [&] { ++alerts; });
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0], QStringLiteral("ExpandOnText: one"));
    EXPECT_EQ(results[1], QStringLiteral("two {status:500}"));
    EXPECT_EQ(results[2], QStringLiteral("ExpandOnText: three"));
    // One failure alerts once and does not stop the texts after it.
    EXPECT_EQ(alerts.load(), 1);
    const auto lines = LogMessagesOf("SendApiRequestAsync(text:instruction:type:)");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "GPT Functions Error Status Code : HTTP 500 /api/GPT/ExpandOnText");
    // The log line names the status and endpoint but never the bearer token.
    EXPECT_EQ(lines[0].find("Bearer"), std::string::npos);
}

TEST_F(Generative, RequestsGoOneAtATime)
{
    // With 30 ms of latency, overlapping requests would show a peak above 1; generative calls run
    // one at a time.
    Service().setLatency(std::chrono::milliseconds(30));
    GPTCaller::processAction(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QString(), 1);
    EXPECT_EQ(Service().peakGenerativeInFlight(), 1);
}

TEST_F(Generative, NoTextsSendNothing)
{
    // No texts gives an empty result and no request, even after a 50 ms pump.
    EXPECT_TRUE(GPTCaller::processAction({}, QString(), 1).isEmpty());
    Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(Backend().requestsTo("/api/GPT/FixGrammarText").empty());
}

} // namespace
