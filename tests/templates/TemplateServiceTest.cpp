// The template service against the loopback back end: the windowless search
// with its thumbnails, the presentation download, the resets, and the
// bookmark service's requests, as they reach the wire and what they report.
#include "FakeBackend.h"
#include "TemplateLibrary.h"
#include "TemplatesTestEnvironment.h"
#include "TestSupport.h"
#include "auth/AccessToken.h"
#include "core/Logger.h"
#include "core/Paths.h"
#include "templates/InsertTemplateHelper.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;
using zuvo::backend::FakeBackend;
using zuvo::backend::TemplateLibrary;

namespace {

// Returns the loopback back end run by the templates environment; every test configures and
// inspects it through this.
FakeBackend& Backend()
{
    return TemplatesBackend();
}

// Registering during static initialisation makes gtest set the environment up before the first
// test runs.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TemplatesEnvironment(true));

// Guards calls so the completion callback and the test's polling never touch the vector at once if
// they run on different threads.
std::mutex callsMutex;
std::vector<int16_t> calls;

// The callback handed to the helper. In these tests -1 reports success and 0 failure.
void Completed(int16_t value)
{
    std::lock_guard lock(callsMutex);
    calls.push_back(value);
}

std::vector<int16_t> Calls()
{
    // Returns a copy made under the lock, so callers can read it without holding the lock.
    std::lock_guard lock(callsMutex);
    return calls;
}

QStringList FolderFiles()
{
    // Hidden files are listed too, so a leftover dot-named partial download would show. Sorting
    // makes comparisons order-free.
    QStringList names = QDir(InsertTemplateHelper::TemplatesPath()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

QString LogText()
{
    // Reads today's log file, giving an empty string when it cannot be opened.
    QFile file(Logger::logPath() + QLatin1Char('/') + Logger::GetLogFileName(QDate::currentDate()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool LogHas(const QString& text)
{
    // Polls up to two seconds, since the log line may be written after the call under test
    // returns.
    return PumpUntil([&] { return LogText().contains(text); }, 2s);
}

class TemplateService : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears both knob sets and all recorded requests, and resets the helper's folder and last
        // search. Each test then starts from an empty folder, with callbacks cleared under the
        // lock.
        Backend().templates().setSearchKnobs({});
        Backend().templates().setBookmarkKnobs({});
        Backend().templates().clearSearchRequests();
        Backend().clearRequests();
        InsertTemplateHelper::ResetState();
        std::lock_guard lock(callsMutex);
        calls.clear();
    }

    // Starts a search and waits for its one callback.
    int16_t SearchAndWait(const QString& word)
    {
        // Counting from the size before the call, not from zero, lets one test run several
        // searches. If no callback ever arrived, 1 is returned, a value no case expects.
        const auto before = Calls().size();
        InsertTemplateHelper::Search(word, &Completed);
        EXPECT_TRUE(PumpUntil([&] { return Calls().size() == before + 1; }, 10s));
        return Calls().empty() ? 1 : Calls().back();
    }

    int16_t DownloadAndWait(int64_t id)
    {
        const auto before = Calls().size();
        InsertTemplateHelper::DownloadPresentation(id, &Completed);
        EXPECT_TRUE(PumpUntil([&] { return Calls().size() == before + 1; }, 10s));
        return Calls().empty() ? 1 : Calls().back();
    }

    // The back end records a request just after answering it: wait a
    // moment for the records of requests already answered.
    static std::vector<backend::RecordedRequest> Selects(std::size_t atLeast = 1)
    {
        // Waits up to a second for atLeast records without asserting on it, then reads them again.
        // A search that sent nothing thus returns an empty list after the wait.
        PumpUntil([&] { return Backend().templates().searchRequestsTo("/solr/zuvotemplates/select").size() >= atLeast; }, 1s);
        return Backend().templates().searchRequestsTo("/solr/zuvotemplates/select");
    }
    static std::vector<backend::RecordedRequest> BookmarkRequests(const std::string& path)
    {
        // Waits up to a second for a request to this path, then returns all recorded ones.
        Backend().waitForRequest(path, 1s);
        return Backend().requestsTo(path);
    }
};

// The catalogue's ids whose tags hold every word.
QStringList Expected(const std::vector<std::string>& words, bool withPicture)
{
    // Derives the expected folder from the catalogue: entries whose words contain every search
    // word as a substring, dropping picture-less ones when withPicture is set. Each name is the id
    // plus ".png", or a bare "." when the picture address has no extension, e.g. "021.".
    QStringList names;
    for (const auto& entry : TemplateLibrary::Catalogue()) {
        bool all = true;
        for (const auto& word : words)
            all = all && entry.words.find(word) != std::string::npos;
        if (all && (!withPicture || entry.hasPicture))
            names.push_back(QString::fromStdString(entry.id) + (entry.pictureExtension ? QStringLiteral(".png") : QStringLiteral(".")));
    }
    names.sort();
    return names;
}

TEST_F(TemplateService, ASearchWritesOneThumbnailPerDocumentAndReportsTrue)
{
    // A finished search reports -1 and writes one thumbnail per matching document with a picture.
    EXPECT_EQ(SearchAndWait(QStringLiteral("chart")), -1);
    const QStringList expected = Expected({"chart"}, true);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(FolderFiles(), expected);
    const auto selects = Selects();
    ASSERT_EQ(selects.size(), 1u);
    // The query keeps rows, start, sort, q in that order, with the sort's space percent-encoded.
    EXPECT_EQ(selects[0].target, "/solr/zuvotemplates/select?rows=30&start=0&sort=id%20asc&q=chart");
    // The search server is another origin: the signed-out form only.
    EXPECT_EQ(selects[0].header("Authorization"), "Bearer");
    // Thumbnail fetches carry no Authorization header at all.
    for (const auto& thumbnail : Backend().templates().searchRequestsTo("/thumbs/003.png"))
        EXPECT_FALSE(thumbnail.hasHeader("Authorization"));
}

TEST_F(TemplateService, TheDocumentWithoutPictureStaysDownloadableAndThePictureWithoutExtensionEndsInADot)
{
    // "021" has a picture address without extension, "013" none.
    EXPECT_EQ(SearchAndWait(QStringLiteral("green")), -1);
    // "green" finds 021, whose picture address lacks an extension, so its file ends in a dot.
    EXPECT_TRUE(FolderFiles().contains(QStringLiteral("021."))) << FolderFiles().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(SearchAndWait(QStringLiteral("grey")), -1);
    EXPECT_FALSE(FolderFiles().isEmpty());
    // "grey" finds 013, which has no picture, so no file is written for it. Its download below
    // still succeeds because the search listed it.
    EXPECT_FALSE(FolderFiles().filter(QStringLiteral("013")).size() > 0);
    EXPECT_EQ(DownloadAndWait(13), -1);
    EXPECT_TRUE(FolderFiles().contains(QStringLiteral("013.pptx")));
}

struct TargetCase {
    const char* name;
    const char* word;
    const char* query;
};

// Deriving from TemplateService gives each parameter case the same SetUp.
class SearchTargets : public TemplateService, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(SearchTargets, TheEncodedWordIsTheQueryValue)
{
    const QString word = QString::fromUtf8(GetParam().word);
    // Percent-encodes spaces, &, =, #, + and UTF-8 bytes, but leaves an already encoded %20 as it
    // is. The encoded form is then searched, and the request target must end with it unchanged.
    EXPECT_EQ(InsertTemplateHelper::EncodeQueryValue(word), QString::fromLatin1(GetParam().query));
    SearchAndWait(InsertTemplateHelper::EncodeQueryValue(word));
    const auto selects = Selects();
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0].target, std::string("/solr/zuvotemplates/select?rows=30&start=0&sort=id%20asc&q=") + GetParam().query);
}

INSTANTIATE_TEST_SUITE_P(Words, SearchTargets,
                         ::testing::Values(TargetCase{"Space", "blue chart", "blue%20chart"},
                                           TargetCase{"Ampersand", "a&rows=9", "a%26rows%3D9"},
                                           TargetCase{"AlreadyEncoded", "%20x", "%20x"},
                                           TargetCase{"NonAscii", "Größe", "Gr%C3%B6%C3%9Fe"},
                                           TargetCase{"HashAndPlus", "a#b+c", "a%23b%2Bc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateService, AnAddressThatIsNotWellFormedIsLoggedAndSendsNothing)
{
    // A raw space cannot form a well-formed address. The callback still reports -1, but no request
    // is sent and nothing is written, only the log line.
    EXPECT_EQ(SearchAndWait(QStringLiteral("raw space")), -1);
    EXPECT_TRUE(Selects(1).empty());
    EXPECT_TRUE(FolderFiles().isEmpty());
    EXPECT_TRUE(LogHas(QStringLiteral("Url cannot be created")));
}

struct FailureCase {
    const char* name;
    int status;
    bool malformed;
    // An empty logged text skips the log check.
    const char* logged; // "" when nothing is logged
};

class SearchFailures : public TemplateService, public ::testing::WithParamInterface<FailureCase> {};

// Error statuses and a malformed body still report -1, but leave the folder empty and no searched
// documents.
TEST_P(SearchFailures, ReportTrueWithAnEmptyFolderAndNoDocuments)
{
    TemplateLibrary::SearchKnobs knobs;
    knobs.selectStatus = GetParam().status;
    knobs.malformedSelect = GetParam().malformed;
    Backend().templates().setSearchKnobs(knobs);
    EXPECT_EQ(SearchAndWait(QStringLiteral("blue")), -1);
    EXPECT_TRUE(FolderFiles().isEmpty());
    EXPECT_TRUE(InsertTemplateHelper::LastSearchedDocs().empty());
    // Dereferencing checks the first character, so an empty string skips the log check.
    if (*GetParam().logged != 0) {
        EXPECT_TRUE(LogHas(QString::fromLatin1(GetParam().logged)));
    }
}

// A 300 is as unsuccessful as a 500; a malformed 200 logs nothing that is checked.
INSTANTIATE_TEST_SUITE_P(Replies, SearchFailures,
                         ::testing::Values(FailureCase{"Status500", 500, false, "Solr Unsuccessful Status Code : "},
                                           FailureCase{"Status300", 300, false, "Solr Unsuccessful Status Code : "},
                                           FailureCase{"Malformed", 200, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateService, NoHitsReportTrueAndKeepNothing)
{
    // A query with no hits reports -1 and keeps neither files nor documents.
    EXPECT_EQ(SearchAndWait(QStringLiteral("nothingmatches")), -1);
    EXPECT_TRUE(FolderFiles().isEmpty());
    EXPECT_TRUE(InsertTemplateHelper::LastSearchedDocs().empty());
}

TEST_F(TemplateService, DownloadsByNumberWithLeadingZerosAndOnlyOnce)
{
    // With no search yet, id 7 is unknown: the download reports 0 and sends no request.
    EXPECT_EQ(DownloadAndWait(7), 0) << "no search yet";
    EXPECT_TRUE(Backend().templates().searchRequestsTo("/presentations/007.pptx").empty());
    ASSERT_EQ(SearchAndWait(QStringLiteral("red")), -1);
    ASSERT_TRUE(Expected({"red"}, false).contains(QStringLiteral("007.png")));
    // Id 7 is fetched as 007.pptx, padded to three digits like the catalogue ids, and its bytes
    // must equal the served presentation.
    EXPECT_EQ(DownloadAndWait(7), -1);
    EXPECT_TRUE(FolderFiles().contains(QStringLiteral("007.pptx")));
    QFile written(InsertTemplateHelper::TemplatesPath() + QStringLiteral("/007.pptx"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), TemplateLibrary::ZipPresentation("Template 007"));
    // With the file already present, a second download reports -1 without a new request.
    EXPECT_EQ(DownloadAndWait(7), -1);
    // Pumping gives any late request time to be recorded before counting.
    Pump(100ms);
    EXPECT_EQ(Backend().templates().searchRequestsTo("/presentations/007.pptx").size(), 1u) << "the file was there";
    // 999 is not among the searched documents, so the download reports 0.
    EXPECT_EQ(DownloadAndWait(999), 0);
    InsertTemplateHelper::ResetState();
    // ResetState forgets the searched documents, so 7 is unknown again and no second request goes
    // out.
    EXPECT_EQ(DownloadAndWait(7), 0) << "after a reset";
    EXPECT_EQ(Backend().templates().searchRequestsTo("/presentations/007.pptx").size(), 1u);
}

struct DownloadFailureCase {
    const char* name;
    // Sets one failure knob, applied only after the search so its thumbnails succeed.
    std::function<void(TemplateLibrary::SearchKnobs&)> set;
};

class DownloadFailures : public TemplateService, public ::testing::WithParamInterface<DownloadFailureCase> {};

// A failed download reports 0 and leaves no file, partial or whole.
TEST_P(DownloadFailures, ReportFalseAndLeaveNoFile)
{
    ASSERT_EQ(SearchAndWait(QStringLiteral("red")), -1);
    // The thumbnails form the baseline: a failed download must leave the folder exactly as it was.
    const QStringList thumbnails = FolderFiles();
    TemplateLibrary::SearchKnobs knobs;
    GetParam().set(knobs);
    Backend().templates().setSearchKnobs(knobs);
    EXPECT_EQ(DownloadAndWait(7), 0);
    // Pumping lets any late write show up before the folder is compared.
    Pump(50ms);
    EXPECT_EQ(FolderFiles(), thumbnails);
}

// 204 and 206 count as failures just as 404 does, as does a body cut short.
INSTANTIATE_TEST_SUITE_P(
    Replies, DownloadFailures,
    ::testing::Values(DownloadFailureCase{"Status204", [](auto& k) { k.fileStatus = 204; }},
                      DownloadFailureCase{"Status206", [](auto& k) { k.fileStatus = 206; }},
                      DownloadFailureCase{"Status404", [](auto& k) { k.fileStatus = 404; }},
                      DownloadFailureCase{"CutShort", [](auto& k) { k.filesCutShort = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Thumbnails cut short, or one byte over MaxPictureBytes, leave no file, yet each search still
// reports -1. The second query is passed already encoded.
TEST_F(TemplateService, CutOffAndOversizedThumbnailsLeaveNoFile)
{
    TemplateLibrary::SearchKnobs knobs;
    knobs.filesCutShort = true;
    Backend().templates().setSearchKnobs(knobs);
    EXPECT_EQ(SearchAndWait(QStringLiteral("red")), -1);
    EXPECT_TRUE(FolderFiles().isEmpty()) << FolderFiles().join(QLatin1Char(' ')).toStdString();
    knobs = {};
    knobs.oversizedFileBytes = static_cast<std::size_t>(InsertTemplateHelper::MaxPictureBytes) + 1;
    Backend().templates().setSearchKnobs(knobs);
    EXPECT_EQ(SearchAndWait(QStringLiteral("red%20bold")), -1);
    EXPECT_TRUE(FolderFiles().isEmpty()) << FolderFiles().join(QLatin1Char(' ')).toStdString();
}

TEST_F(TemplateService, ASearchCancelledInFlightStillReportsTrueOnce)
{
    TemplateLibrary::SearchKnobs knobs;
    knobs.selectDelay = 400ms;
    Backend().templates().setSearchKnobs(knobs);
    // The first search's reply is held 400 ms, and the second starts after 100 ms, while the first
    // is still in flight.
    InsertTemplateHelper::Search(QStringLiteral("blue"), &Completed);
    Pump(100ms);
    Backend().templates().setSearchKnobs({});
    // The second search empties the folder and cancels the first.
    EXPECT_EQ(SearchAndWait(QStringLiteral("green")), -1);
    ASSERT_TRUE(PumpUntil([] { return Calls().size() == 2; }));
    // The extra 500 ms outlasts the held reply, so a third callback or a late file from the first
    // search would show.
    Pump(500ms);
    EXPECT_EQ(Calls(), (std::vector<int16_t>{-1, -1}));
    EXPECT_EQ(FolderFiles(), Expected({"green"}, true)) << "nothing of the first search";
}

TEST_F(TemplateService, AResetDuringTheThumbnailsReportsFalseAndStoresNothingAfterIt)
{
    TemplateLibrary::SearchKnobs knobs;
    knobs.fileDelay = 300ms;
    Backend().templates().setSearchKnobs(knobs);
    // Thumbnails are held 300 ms each, so the reset lands after the documents are known but before
    // any picture is stored.
    InsertTemplateHelper::Search(QStringLiteral("blue"), &Completed);
    ASSERT_TRUE(PumpUntil([] { return !InsertTemplateHelper::LastSearchedDocs().empty(); }));
    InsertTemplateHelper::ResetState();
    ASSERT_TRUE(PumpUntil([] { return Calls().size() == 1; }));
    // A reset during the thumbnails reports 0, once.
    EXPECT_EQ(Calls().front(), 0);
    Pump(500ms);
    EXPECT_TRUE(FolderFiles().isEmpty());
    EXPECT_TRUE(InsertTemplateHelper::LastSearchedDocs().empty());
}

TEST_F(TemplateService, FileNamesFromServerDataMustBePlain)
{
    // Stem and extension are joined with a dot, and an empty extension leaves a trailing dot.
    EXPECT_EQ(InsertTemplateHelper::PlainFileName(QStringLiteral("007"), QStringLiteral("png")), QStringLiteral("007.png"));
    EXPECT_EQ(InsertTemplateHelper::PlainFileName(QStringLiteral("102"), QString()), QStringLiteral("102."));
    // A stem that is . or .., holds a slash or backslash, or holds a NUL is refused, as is an
    // extension holding a slash.
    for (const QString& stem : {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                                QStringLiteral("a") + QChar(0)})
        EXPECT_FALSE(InsertTemplateHelper::PlainFileName(stem, QStringLiteral("png")).has_value()) << stem.toStdString();
    EXPECT_FALSE(InsertTemplateHelper::PlainFileName(QStringLiteral("7"), QStringLiteral("x/y")).has_value());
    const QUrl encodedSlash(QStringLiteral("http://h/p/a%2F..%2Fb.pptx"));
    // The last segment is decoded, so %2F becomes a slash, which PlainFileName then refuses.
    EXPECT_EQ(InsertTemplateHelper::LastPathSegment(encodedSlash), QStringLiteral("a/../b.pptx"));
    EXPECT_FALSE(InsertTemplateHelper::PlainFileName(InsertTemplateHelper::NameWithoutExtension(encodedSlash),
                                                     InsertTemplateHelper::PathExtension(encodedSlash))
                     .has_value());
    // The name is decoded and the query dropped; the extension is what follows the last dot,
    // without the fragment.
    EXPECT_EQ(InsertTemplateHelper::NameWithoutExtension(QUrl(QStringLiteral("http://h/Quarterly%20Review.pptx?x=1"))),
              QStringLiteral("Quarterly Review"));
    EXPECT_EQ(InsertTemplateHelper::PathExtension(QUrl(QStringLiteral("http://h/a.b.c#f"))), QStringLiteral("c"));
}

// The bookmark service

nlohmann::json BodyOf(const backend::RecordedRequest& request)
{
    // Parses without exceptions, so an unparsable body gives a discarded value that equals no
    // expected object.
    return nlohmann::json::parse(request.body, nullptr, false);
}

TEST_F(TemplateService, ThePermissionRequestSendsTheWordAsQueryAndBody)
{
    // For both flags: one POST with the word as query value and as raw body, the test token, and
    // no Content-Type header.
    for (bool templates : {true, false}) {
        Backend().clearRequests();
        EXPECT_TRUE(InsertTemplateHelper::getPermission(templates));
        const auto requests = BookmarkRequests("/api/Bookmarks/GetPermission");
        ASSERT_EQ(requests.size(), 1u);
        const std::string word = templates ? "true" : "false";
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].target, "/api/Bookmarks/GetPermission?templates=" + word);
        EXPECT_EQ(requests[0].body, word);
        EXPECT_EQ(requests[0].header("Authorization"), "Bearer test-token");
        EXPECT_EQ(requests[0].header("Content-Type"), "") << "no content type of ours";
    }
}

TEST_F(TemplateService, APermissionThatCannotBeHadIsFalseAndLogged)
{
    TemplateLibrary::BookmarkKnobs knobs;
    knobs.malformed = true;
    Backend().templates().setBookmarkKnobs(knobs);
    // A malformed reply and a 500 both give false, each with its own log text.
    EXPECT_FALSE(InsertTemplateHelper::getPermission(true));
    EXPECT_TRUE(LogHas(QStringLiteral("[getPermission(templates:)]: \n\tError: ")));
    knobs = {};
    knobs.status = 500;
    Backend().templates().setBookmarkKnobs(knobs);
    EXPECT_FALSE(InsertTemplateHelper::getPermission(true));
    EXPECT_TRUE(LogHas(QStringLiteral("HTTP Status Code: ")));
}

TEST_F(TemplateService, TheCategoriesRequestSendsExactlyItsThreeKeys)
{
    EXPECT_EQ(InsertTemplateHelper::GetFileCategories(QStringLiteral("templates/"), true, false),
              (QStringList{QStringLiteral("Finance"), QStringLiteral("Strategy"), QStringLiteral("Team Pages")}));
    const auto requests = BookmarkRequests("/api/Bookmarks/GetFileCategories");
    ASSERT_EQ(requests.size(), 1u);
    // JSON object equality fails on any extra or missing key, so exactly these three are sent.
    EXPECT_EQ(BodyOf(requests[0]),
              (nlohmann::json{{"GetCategories", true}, {"FolderName", "templates/"}, {"GetSavedSlidesSubFolders", false}}));
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer test-token");
    TemplateLibrary::BookmarkKnobs knobs;
    knobs.malformed = true;
    Backend().templates().setBookmarkKnobs(knobs);
    // A malformed reply gives an empty list.
    EXPECT_TRUE(InsertTemplateHelper::GetFileCategories(QStringLiteral("templates/"), true, false).isEmpty());
}

TEST_F(TemplateService, TheStoredTemplatesSearchSendsItsTenKeysAndKeepsEveryReplyInTemplatesTxt)
{
    const QString file = StaticHelper::UserDataPath() + QStringLiteral("/templates.txt");
    // The file is removed first, so the counts below start from zero.
    QFile::remove(file);
    for (bool templates : {true, false}) {
        Backend().clearRequests();
        const auto reply = InsertTemplateHelper::getOnlineTemplatesResult(QStringLiteral("Team Pages"), templates);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->Bookmarks.size(), 3u);
        const auto requests = BookmarkRequests("/api/Bookmarks/Search");
        ASSERT_EQ(requests.size(), 1u);
        // For both flags the body holds exactly these ten keys; searchtype follows the flag.
        EXPECT_EQ(BodyOf(requests[0]), (nlohmann::json{{"term", "Team Pages"},
                                                        {"limit_to_public_domain", 1},
                                                        {"limit", 200},
                                                        {"offset", 0},
                                                        {"page", 1},
                                                        {"searchtype", templates ? "Template" : "SavedSlides"},
                                                        {"templates", templates},
                                                        {"pageSize", 200},
                                                        {"searchText", ""},
                                                        {"mode", ""}}));
        EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    }
    TemplateLibrary::BookmarkKnobs knobs;
    knobs.status = 500;
    Backend().templates().setBookmarkKnobs(knobs);
    // A 500 gives no value and a logged status line.
    EXPECT_FALSE(InsertTemplateHelper::getOnlineTemplatesResult(QStringLiteral("Finance"), true).has_value());
    EXPECT_TRUE(LogHas(QStringLiteral("Custom Templates Error Status Code : ")));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(kept.readAll());
    // Two successful replies and the failed one each add a dataString entry, three in all; the
    // failed one holds the service's error text.
    EXPECT_EQ(text.count(QStringLiteral("dataString: ")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("dataString: bookmark service error\n\n")));
}

} // namespace
