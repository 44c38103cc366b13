/*
 * Drives IconsHelper's search, categories and download calls, and IconStepping's walk through a
 * tag's alternatives, against the loopback back end that IconsTestEnvironment sets up once. Each
 * test checks two sides: what the calls return (replies, file paths, file contents, deliveries)
 * and what the back end recorded (method, headers, body, target and remote log records). SetUp
 * resets the icon service's settings, signs in and then clears the recorded requests, so sign-in
 * traffic never counts toward a test's expected request numbers. The back end records a request
 * only after answering it, so every check of recorded traffic goes through RequestsTo,
 * RequestsUnder or LogMessagesOf, which pump the event loop until the expected count is in.
 * Parameterised suites list rejected replies, refused downloads, redirects and stepping indices.
 */
#include "IconsTestEnvironment.h"

#include "auth/AccessToken.h"
#include "icons/IconStepping.h"
#include "icons/IconsHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Registered during static initialisation so that gtest runs the environment's SetUp once, before
// any test; gtest takes ownership of the object, and the variable exists only to force the
// registration.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new IconsTestEnvironment());

// These must match the "execfuntion" field of the log records exactly, because LogMessagesOf
// filters on equality.
const std::string SearchFunction = "SendIconSearchRequestAsync(requestObj:)";
const std::string CategoriesFunction = "SendGetUserIconsCategoriesRequestAsync()";
const std::string DownloadFunction = "DownloadIconAsync(svgUrl:)";

backend::FakeBackend& Backend() { return IconsTestEnvironment::Backend(); }
backend::IconService& Service() { return IconsTestEnvironment::Icons(); }

// The back end's own origin; addresses built on it may carry the token, while the same server
// reached as localhost counts as another origin.
QString Base() { return QString::fromStdString(Backend().baseUrl()); }

// An unreadable or missing file gives an empty string, so a failed download shows up as a content
// mismatch rather than an exception.
QString ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Only plain files in the icons folder are listed, so before/after comparisons prove that a failed
// download left nothing behind.
QStringList IconFiles()
{
    const QString folder = StaticHelper::TempFolder() + QStringLiteral("/icons");
    return QDir(folder).entryList(QDir::Files);
}

class IconService : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the service's defaults are restored first, then sign-in, then the
        // request log is cleared so it holds only this test's traffic.
        ResetIconService();
        SignIn();
        Backend().clearRequests();
    }
    void TearDown() override { SignOut(); }
};

TEST_F(IconService, SearchSendsTheTermLowerCasedUntrimmedWithTheToken)
{
    const QString token = AuthenticationManager::GetAccessToken();
    // Without this, a missing token would make the Bearer comparison below pass against "Bearer "
    // with nothing after it.
    ASSERT_FALSE(token.isEmpty());
    IconsHelper::GetIconsFromServerAsync(QStringLiteral(" İstanbul "), QStringLiteral("S"));
    const auto requests = RequestsTo("/api/Icons/Search", 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + token.toStdString());
    const auto body = nlohmann::json::parse(requests[0].body);
    // Full Unicode lower-casing: the dotted capital I becomes i and a combining dot.
    EXPECT_EQ(body, (nlohmann::json{{"term", " i\u0307stanbul "},
                                    {"limit_to_public_domain", 1},
                                    {"limit", 200},
                                    {"offset", 0},
                                    {"page", 0},
                                    {"mode", "S"}}));
}

// With mode "L", "Cat" matches three catalogue icons and no suggestion; the near miss "catt" gives
// the suggestion "cat" and no icons.
TEST_F(IconService, SearchFindsTheCataloguesIconsAndSuggestsForANearMiss)
{
    const IconSearchResponse cats = IconsHelper::GetIconsFromServerAsync(QStringLiteral("Cat"), QStringLiteral("L"));
    EXPECT_EQ(cats.SuggestedKeyword, QString());
    ASSERT_EQ(cats.Icons.size(), 3u);
    EXPECT_EQ(cats.Icons[0].Term, QStringLiteral("cat"));
    const IconSearchResponse miss = IconsHelper::GetIconsFromServerAsync(QStringLiteral("catt"), QStringLiteral("L"));
    EXPECT_EQ(miss.SuggestedKeyword, QStringLiteral("cat"));
    EXPECT_TRUE(miss.Icons.empty());
}

TEST_F(IconService, SignedOutRequestsCarryTheBareBearer)
{
    SignOut();
    IconsHelper::GetIconsFromServerAsync(QStringLiteral("cat"), QStringLiteral("L"));
    IconsHelper::GetUserIconsCategoriesAsync();
    // Signed out, all three calls still send an Authorization header; the download fails because
    // the service requires a bearer by default.
    EXPECT_FALSE(IconsHelper::DownloadIconAsync(QUrl(Base() + QStringLiteral(
                                                    "/api/Icons/DownloadIcon?resourceUrl=svg/food/apple.svg"))));
    const auto requests = RequestsUnder("/api/Icons/", 3);
    int icons = 0;
    for (const auto& request : requests) {
        // Counting the loop's iterations checks that RequestsUnder returned exactly three
        // requests, with no retries or extra calls at the time of the check.
        ++icons;
        EXPECT_TRUE(request.hasHeader("Authorization")) << request.path;
        // HTTP drops the blank at a field's end: "Bearer " arrives so.
        EXPECT_EQ(request.header("Authorization"), "Bearer") << request.path;
    }
    EXPECT_EQ(icons, 3);
}

// One rejected search reply; name becomes the test name's suffix through the lambda in the
// instantiation.
struct RejectedSearch {
    const char* name;
    int status;
    const char* body; // nullptr: the catalogue's reply
};

class RejectedSearchReply : public IconService, public ::testing::WithParamInterface<RejectedSearch> {};

TEST_P(RejectedSearchReply, GivesTheEmptyReplyAndOneLogLine)
{
    Service().setSearchStatus(GetParam().status);
    if (GetParam().body != nullptr)
        Service().setSearchBody(std::string(GetParam().body));
    const IconSearchResponse reply = IconsHelper::GetIconsFromServerAsync(QStringLiteral("cat"), QStringLiteral("S"));
    EXPECT_TRUE(reply.SuggestedKeyword.isEmpty());
    EXPECT_TRUE(reply.Icons.empty());
    const auto lines = LogMessagesOf(SearchFunction);
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 is a starts-with test, so only the message's prefix is fixed and the
    // detail after it may vary.
    EXPECT_EQ(lines[0].rfind("IconsError: Error Message : ", 0), 0u) << lines[0];
}

// Statuses 401 and 500 keep the catalogue's reply; the 200 cases show that a reply without
// SuggestedKeyword, with a null one, with an icon lacking PngUrl, with a numeric Id, or that is
// not JSON at all is each treated as a failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedSearchReply,
    ::testing::Values(RejectedSearch{"Unauthorised", 401, nullptr}, RejectedSearch{"ServerError", 500, nullptr},
                      RejectedSearch{"NoSuggestion", 200, R"({"Icons":[]})"},
                      RejectedSearch{"NullSuggestion", 200, R"({"SuggestedKeyword":null,"Icons":[]})"},
                      RejectedSearch{"IconWithoutPng", 200,
                                     R"({"SuggestedKeyword":"","Icons":[{"Id":"1","SvgUrl":"s","Term":"t"}]})"},
                      RejectedSearch{"NumericId", 200,
                                     R"({"SuggestedKeyword":"","Icons":[{"Id":1,"SvgUrl":"s","PngUrl":"p","Term":"t"}]})"},
                      RejectedSearch{"NotJson", 200, "<html></html>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The categories request is a POST with no body and no Content-Type header, yet it still carries
// the signed-in token; the default reply holds 12 names, starting with "Animals".
TEST_F(IconService, CategoriesArePostedEmptyWithoutAContentType)
{
    const QStringList names = IconsHelper::GetUserIconsCategoriesAsync();
    EXPECT_EQ(names.size(), 12);
    EXPECT_EQ(names.front(), QStringLiteral("Animals"));
    const auto requests = RequestsTo("/api/Icons/GeticonsCategories", 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_TRUE(requests[0].body.empty());
    EXPECT_FALSE(requests[0].hasHeader("Content-Type"));
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + AuthenticationManager::GetAccessToken().toStdString());
}

struct RejectedCategories {
    const char* name;
    int status;
    const char* body;
    // Cases with a message check the whole log line; the others check only the generic prefix.
    const char* message; // nullptr: the response described
};

class RejectedCategoriesReply : public IconService, public ::testing::WithParamInterface<RejectedCategories> {};

TEST_P(RejectedCategoriesReply, GivesTheEmptyListAndOneLogLine)
{
    Service().setCategoriesStatus(GetParam().status);
    if (GetParam().body != nullptr)
        Service().setCategoriesBody(std::string(GetParam().body));
    EXPECT_TRUE(IconsHelper::GetUserIconsCategoriesAsync().isEmpty());
    const auto lines = LogMessagesOf(CategoriesFunction);
    ASSERT_EQ(lines.size(), 1u);
    if (GetParam().message != nullptr) {
        EXPECT_EQ(lines[0], GetParam().message);
    } else {
        EXPECT_EQ(lines[0].rfind("IconsError: Error Message : ", 0), 0u) << lines[0];
    }
}

// A 500 gives the generic prefixed message, while an object, an array holding a number and an
// empty body each give the exact decoding message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedCategoriesReply,
    ::testing::Values(RejectedCategories{"ServerError", 500, nullptr, nullptr},
                      RejectedCategories{"AnObject", 200, R"({"a":"b"})", "IconsError: Error decoding response data"},
                      RejectedCategories{"ANumber", 200, R"(["a",1])", "IconsError: Error decoding response data"},
                      RejectedCategories{"EmptyBody", 200, "", "IconsError: Error decoding response data"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconService, ADownloadWritesTheBytesToANewSvgFileInTheIconsFolder)
{
    const QUrl url(Base() + QStringLiteral("/api/Icons/DownloadIcon?resourceUrl=/v4/icons/ic0004/formats/svg/48/download"));
    const auto first = IconsHelper::DownloadIconAsync(url);
    // Downloading the same address twice must yield two distinct files, so a new download never
    // overwrites an earlier icon.
    const auto second = IconsHelper::DownloadIconAsync(url);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    for (const QString& path : {*first, *second}) {
        const QFileInfo info(path);
        EXPECT_EQ(info.suffix(), QStringLiteral("svg"));
        EXPECT_EQ(info.absolutePath(), StaticHelper::TempFolder() + QStringLiteral("/icons"));
        EXPECT_EQ(ReadFile(path), QString::fromStdString(backend::IconService::SvgOf("ic0004")));
    }
    // The path holds the character outside the BMP of the temporary folder.
    EXPECT_TRUE(first->contains(QStringLiteral("\U0001D11E")));
    // Waits until both downloads are recorded; the token goes on a GET because the address is on
    // the back end's own origin.
    const auto requests = RequestsTo("/api/Icons/DownloadIcon", 2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + AuthenticationManager::GetAccessToken().toStdString());
}

struct FailedDownload {
    const char* name;
    // A target containing "://" is used as is; anything else is appended to Base().
    const char* target; // after the base, or a whole address
    int status;
    // When set, the service answers with an oversized body, which the download must refuse.
    bool oversized;
};

class RefusedDownload : public IconService, public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(RefusedDownload, GivesNoFileAndOneLogLine)
{
    Service().setDownloadStatus(GetParam().status);
    Service().setOversizedDownload(GetParam().oversized);
    const QString target = QString::fromUtf8(GetParam().target);
    const QUrl url(target.contains(QStringLiteral("://")) ? target : Base() + target);
    // Comparing the listing before and after proves that a refused download leaves no partial
    // file.
    const QStringList before = IconFiles();
    EXPECT_FALSE(IconsHelper::DownloadIconAsync(url));
    EXPECT_EQ(IconFiles(), before);
    const auto lines = LogMessagesOf(DownloadFunction);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("IconsError: Error Message : ", 0), 0u) << lines[0];
}

// The cases cover an unknown resource answered with status 200, a 500, an oversized body, a file:
// address and a closed port on the loopback.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDownload,
    ::testing::Values(FailedDownload{"NotFound", "/api/Icons/DownloadIcon?resourceUrl=svg/food/none.svg", 200, false},
                      FailedDownload{"ServerError", "/api/Icons/DownloadIcon?resourceUrl=svg/food/apple.svg", 500, false},
                      FailedDownload{"Oversized", "/api/Icons/DownloadIcon?resourceUrl=svg/food/apple.svg", 200, true},
                      FailedDownload{"AFile", "file:///etc/hostname", 200, false},
                      FailedDownload{"NoConnection", "http://127.0.0.1:1/api/Icons/DownloadIcon", 200, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconService, AnotherOriginGetsTheBareBearer)
{
    // The same server reached through "localhost" is another origin, so the download must send
    // only the bare "Bearer", which the service rejects.
    const QString foreign = QStringLiteral("http://localhost:%1/api/Icons/DownloadIcon?resourceUrl=svg/food/apple.svg")
                                .arg(Backend().port());
    // The service wants a token, so the download fails there.
    EXPECT_FALSE(IconsHelper::DownloadIconAsync(QUrl(foreign)));
    const auto requests = RequestsTo("/api/Icons/DownloadIcon", 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer");
}

struct RedirectCase {
    const char* name;
    // The %1 placeholder is filled with the back end's port before use.
    const char* location; // %1: the port
};

class DownloadRedirect : public IconService, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(DownloadRedirect, IsNotFollowedAwayFromItsOrigin)
{
    // /api/Redirect answers with this location; the redirect is cleared at the end, which runs
    // because only EXPECT checks come before it.
    Backend().setRedirect(QString::fromUtf8(GetParam().location).arg(Backend().port()).toStdString());
    EXPECT_FALSE(IconsHelper::DownloadIconAsync(QUrl(Base() + QStringLiteral("/api/Redirect"))));
    // Nothing reached the other origin, with or without the token.
    EXPECT_TRUE(Backend().requestsTo("/api/Icons/DownloadIcon").empty());
    Backend().setRedirect("");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadRedirect,
    ::testing::Values(RedirectCase{"OtherHost", "http://localhost:%1/api/Icons/DownloadIcon?resourceUrl=svg/food/apple.svg"},
                      RedirectCase{"AFile", "file:///etc/hostname"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconService, ARedirectWithinTheOriginIsFollowed)
{
    // A redirect back to Base() stays on the origin, so it is followed and the token-protected
    // download succeeds.
    Backend().setRedirect(Base().toStdString() + "/api/Icons/DownloadIcon?resourceUrl=svg/food/apple.svg");
    const auto path = IconsHelper::DownloadIconAsync(QUrl(Base() + QStringLiteral("/api/Redirect")));
    // Cleared before the ASSERT, so a failing check cannot leave the redirect set for later tests.
    Backend().setRedirect("");
    ASSERT_TRUE(path);
    EXPECT_TRUE(ReadFile(*path).contains(QStringLiteral("data-icon")));
}

// Stepping through the alternatives, as sendIconsInformationzas does.
struct Delivered {
    QString path;
    QString tag;
    // The position in the tag of the alternative that was downloaded; entry echoes the request's
    // entry number.
    int32_t newIndex;
    int32_t entry;
};

// Starts IconStepping and collects its deliveries for expected of them; the vector sits in a
// shared_ptr because the callback can still fire after this function returns.
std::vector<Delivered> RunSteps(std::vector<IconStepping::ChangeRequest> requests, std::size_t expected)
{
    auto delivered = std::make_shared<std::vector<Delivered>>();
    IconStepping::Start(std::move(requests), [delivered](const QString& path, const QString& tag, int32_t index,
                                                         int32_t entry) {
        delivered->push_back({path, tag, index, entry});
    });
    // The PumpUntil result is not checked here; callers catch a shortfall by asserting on the
    // size.
    PumpUntil([&] { return delivered->size() >= expected; });
    // Nothing more comes.
    Pump(std::chrono::milliseconds(expected == 0 ? 300 : 50));
    return *delivered;
}

// Builds a tag of "id,48" pairs joined by ';', for example {"ic0000","ic0002"} gives
// "ic0000,48;ic0002,48".
QString TagOf(std::initializer_list<const char*> ids)
{
    QStringList items;
    for (const char* id : ids)
        items << QString::fromUtf8(id) + QStringLiteral(",48");
    return items.join(QLatin1Char(';'));
}

struct SteppingCase {
    const char* name;
    int32_t current;
    // The index the stepper is expected to pick from the current one, in a tag of three pairs.
    int32_t newIndex;
};

class Stepping : public IconService, public ::testing::WithParamInterface<SteppingCase> {};

TEST_P(Stepping, DownloadsTheNextAlternative)
{
    // Alternative n has the id "ic000" followed by 2n, which the id built below relies on for n
    // from 0 to 2.
    const QString tag = TagOf({"ic0000", "ic0002", "ic0004"});
    const auto delivered = RunSteps({{tag, GetParam().current, 1}}, 1);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].newIndex, GetParam().newIndex);
    EXPECT_EQ(delivered[0].entry, 1);
    EXPECT_EQ(delivered[0].tag, tag);
    const std::string id = "ic000" + std::to_string(2 * GetParam().newIndex);
    EXPECT_EQ(ReadFile(delivered[0].path), QString::fromStdString(backend::IconService::SvgOf(id)));
    const auto requests = RequestsTo("/api/Icons/DownloadIcon", 1);
    ASSERT_EQ(requests.size(), 1u);
    // The first form of the download address is /v4/icons/<id>/formats/svg/<size>/download inside
    // resourceUrl.
    EXPECT_EQ(requests[0].target, "/api/Icons/DownloadIcon?resourceUrl=/v4/icons/" + id + "/formats/svg/48/download");
}

// The expectations follow (current + 1) modulo 3 mapped into 0..2: 0 gives 1, 2 gives 3 and so 0,
// -1 gives 0, -3 gives -2 and so 1, and the largest int32 gives 2^31, which a 32-bit addition
// would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, Stepping,
                         ::testing::Values(SteppingCase{"Next", 0, 1}, SteppingCase{"LastWraps", 2, 0},
                                           SteppingCase{"MinusOne", -1, 0}, SteppingCase{"BelowMinusOne", -3, 1},
                                           // 2^31 is 3 * 715827882 + 2.
                                           SteppingCase{"LargestInt32", std::numeric_limits<int32_t>::max(), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconService, ASingleItemIsDownloadedAgain)
{
    // With one pair, stepping from 0 wraps back to 0 and the same icon is downloaded again.
    const auto delivered = RunSteps({{QStringLiteral("ic0006,48"), 0, 1}}, 1);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].newIndex, 0);
}

TEST_F(IconService, ATagWithoutAPairDownloadsAndDeliversNothing)
{
    // Neither tag holds a comma pair, so no request is sent and nothing is delivered; RunSteps
    // waits its longer pause to be sure.
    const auto delivered = RunSteps({{QStringLiteral("no pair here"), 0, 1}, {QStringLiteral("  "), 0, 2}}, 0);
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(Backend().requestsTo("/api/Icons/DownloadIcon").empty());
}

// Stepping from 0 picks the second pair, "animals,cat%20round.svg"; its first form fails, so the
// second form, svg/<folder>/<name>, is tried and delivers a file.
TEST_F(IconService, TheSecondFormIsTriedWhenTheFirstGivesNoFile)
{
    Service().setFirstFormFails(true);
    // A stored name with a space, as the window wrote it; the tag's blanks
    // are trimmed for the host.
    const QString tag = QStringLiteral("  animals,cat.svg;animals,cat%20round.svg;x,y\n");
    const auto delivered = RunSteps({{tag, 0, 4}}, 1);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].newIndex, 1);
    EXPECT_EQ(delivered[0].entry, 4);
    EXPECT_EQ(delivered[0].tag, tag.trimmed());
    const auto requests = RequestsTo("/api/Icons/DownloadIcon", 2);
    ASSERT_EQ(requests.size(), 2u);
    // The stored %20 reaches the request as it is, not encoded a second time.
    EXPECT_EQ(requests[0].target, "/api/Icons/DownloadIcon?resourceUrl=/v4/icons/animals/formats/svg/cat%20round.svg/download");
    EXPECT_EQ(requests[1].target, "/api/Icons/DownloadIcon?resourceUrl=svg/animals/cat%20round.svg");
}

TEST_F(IconService, AnAmpersandInAPieceStaysInThePiece)
{
    // Index 5 with one pair wraps to 0; neither form finds the icon, so nothing is delivered, but
    // both forms are requested.
    const auto delivered = RunSteps({{QStringLiteral("a&resourceUrl=svg/food/apple.svg,48"), 5, 1}}, 0);
    EXPECT_TRUE(delivered.empty());
    const auto requests = RequestsTo("/api/Icons/DownloadIcon", 2);
    ASSERT_EQ(requests.size(), 2u);
    // The & and = are percent-encoded inside resourceUrl, so the piece cannot add a second query
    // parameter.
    EXPECT_EQ(requests[0].target,
              "/api/Icons/DownloadIcon?resourceUrl=/v4/icons/a%26resourceUrl%3Dsvg%2Ffood%2Fapple.svg/formats/svg/48/download");
    EXPECT_EQ(requests[1].target, "/api/Icons/DownloadIcon?resourceUrl=svg/a%26resourceUrl%3Dsvg%2Ffood%2Fapple.svg/48");
}

TEST_F(IconService, TwoEqualIconsGetTwoDownloadsAndTheirOwnEntryNumbers)
{
    const QString tag = TagOf({"ic0000", "ic0002"});
    // The same tag under two entry numbers gives two downloads and two files; the order of
    // delivery is not fixed, so results are sorted by entry.
    auto delivered = RunSteps({{tag, 0, 1}, {tag, 0, 2}}, 2);
    ASSERT_EQ(delivered.size(), 2u);
    std::sort(delivered.begin(), delivered.end(), [](const auto& a, const auto& b) { return a.entry < b.entry; });
    EXPECT_EQ(delivered[0].entry, 1);
    EXPECT_EQ(delivered[1].entry, 2);
    EXPECT_NE(delivered[0].path, delivered[1].path);
    EXPECT_EQ(delivered[0].newIndex, 1);
    EXPECT_EQ(delivered[1].newIndex, 1);
    EXPECT_EQ(RequestsTo("/api/Icons/DownloadIcon", 2).size(), 2u);
}

TEST_F(IconService, BothFormsFailingDeliversNothingForThatIconOnly)
{
    // "none" fails in both forms, yet the other icon's request still delivers; only entry 2
    // arrives.
    const auto delivered = RunSteps({{QStringLiteral("none,48"), 0, 1}, {TagOf({"ic0002"}), 0, 2}}, 1);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].entry, 2);
}

} // namespace
