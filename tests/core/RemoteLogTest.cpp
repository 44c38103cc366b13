// The remote side of the logger against the loopback back end.
#include "core/AuthenticationManager.h"
#include "LogTestEnvironment.h"
#include "TestSupport.h"

#include <QRegularExpression>

#include <future>

using namespace zuvo;
using namespace zuvo::test;
using Level = Logger::LogLevel;

namespace {

// Returns the record the back end received with exactly this message, or an empty optional if the
// wait ends without one.
std::optional<nlohmann::json> AwaitRecord(const std::string& message)
{
    std::optional<nlohmann::json> record;
    // Assigning inside the predicate keeps the last lookup, so the caller gets the record without
    // searching again.
    PumpUntil([&] { return (record = ReceivedRecord(message)).has_value(); });
    return record;
}

} // namespace

// With nobody signed in, one Error entry must reach the logging endpoint as a single JSON POST
// without an Authorization header, carrying all eight keys with the values checked below.
TEST(RemoteLog, PostsTheRecordWithEveryKeyAndNoAuthorisation)
{
    // Clears the user so Loggeduser is empty and there is no user to authorise.
    UserLicense::SetCurrentUser(nullptr);
    // A two-line message shows that the newline survives the trip through JSON.
    Logger::Error(QStringLiteral("first line\nsecond line"), false, QStringLiteral("SetSetting(propName:newValue:)"));
    const auto record = AwaitRecord("first line\nsecond line");
    ASSERT_TRUE(record.has_value());

    // Other tests post to the same endpoint, so only bodies with this message count; exactly one
    // shows the entry was not posted twice.
    std::vector<backend::RecordedRequest> requests;
    for (const auto& request : LogTestEnvironment::Backend().requestsTo("/api/LoggingService/Log")) {
        if (request.body.find("first line") != std::string::npos)
            requests.push_back(request);
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_FALSE(requests[0].hasHeader("Authorization"));

    const nlohmann::json& j = *record;
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items())
        keys.push_back(key);
    // Sorted so the comparison does not depend on the order in which the body lists its keys.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"AppVersion", "Loggeduser", "OS", "TimeElappsed", "execfuntion",
                                              "level", "licenseEnvirement", "message"}));
    EXPECT_TRUE(j["level"].is_number_integer());
    // Error is posted as 3, as the PostedLevel table also shows.
    EXPECT_EQ(j["level"], 3);
    EXPECT_TRUE(j["TimeElappsed"].is_number_integer());
    // The posted entry carries -1, whereas a default LogBody encodes 0.
    EXPECT_EQ(j["TimeElappsed"], -1);
    EXPECT_EQ(j["message"], "first line\nsecond line");
    // Compared with the values these helpers give at run time rather than with fixed text.
    EXPECT_EQ(j["AppVersion"], StaticHelper::CurrentVersion().toStdString());
    EXPECT_EQ(j["licenseEnvirement"],
              AuthenticationManager::ServerTypeName(AuthenticationManager::ServerToUse()).toStdString());
    EXPECT_EQ(j["Loggeduser"], "");
    EXPECT_EQ(j["execfuntion"], "SetSetting(propName:newValue:)");
    ASSERT_TRUE(j["OS"].is_string());
    // A system name without spaces, a three-part version and one of three architecture names, as
    // in "macOS 14.2.1 - arm64"; static so the pattern is compiled once.
    static const QRegularExpression os(QStringLiteral(R"(^\S+ \d+\.\d+\.\d+ - (x64|arm64|unknown)$)"));
    EXPECT_TRUE(os.match(QString::fromStdString(j["OS"].get<std::string>())).hasMatch()) << j["OS"];
    // What the logger posts must also pass LogBody's strict decoding.
    EXPECT_TRUE(LogBody::FromJson(j).has_value());
}

struct PostedLevelCase {
    Level level;
    int raw;
};

class PostedLevel : public ::testing::TestWithParam<PostedLevelCase> {};

// The raw value goes into the message, so each row waits for its own record.
TEST_P(PostedLevel, CarriesTheLevelsRawValue)
{
    const std::string message = "level " + std::to_string(GetParam().raw);
    Logger::Log(GetParam().level, QString::fromStdString(message), QStringLiteral("F()"));
    const auto record = AwaitRecord(message);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ((*record)["level"], GetParam().raw);
}

// Info, Error and Fatal post 2, 3 and 4.
INSTANTIATE_TEST_SUITE_P(Table, PostedLevel,
                         ::testing::Values(PostedLevelCase{Level::Info, 2}, PostedLevelCase{Level::Error, 3},
                                           PostedLevelCase{Level::Fatal, 4}));

TEST(RemoteLog, DebugIsNeverPosted)
{
    Logger::Debug(QStringLiteral("debug only"), QStringLiteral("F()"));
    // Entries are handled in order: once the next one has arrived, the Debug
    // entry has been dealt with.
    Logger::Info(QStringLiteral("after the debug entry"), QStringLiteral("F()"));
    ASSERT_TRUE(AwaitRecord("after the debug entry").has_value());
    // Checked once without waiting: a Debug post would already have arrived by now.
    EXPECT_FALSE(ReceivedRecord("debug only").has_value());
}

// The user set when an entry is logged supplies its Loggeduser; clearing the user empties the
// field from the next entry on.
TEST(RemoteLog, CarriesTheSignedInUsersEmailFromTheNextRecordOn)
{
    UserLicense::SetCurrentUser(std::make_shared<UserLicense>(QStringLiteral("Ana"), QStringLiteral("ana@example.com")));
    Logger::Info(QStringLiteral("as ana"), QStringLiteral("F()"));
    const auto signedIn = AwaitRecord("as ana");
    // Cleared only after the first record arrived, so that entry cannot see the signed-out state.
    UserLicense::SetCurrentUser(nullptr);
    Logger::Info(QStringLiteral("as nobody"), QStringLiteral("F()"));
    const auto signedOut = AwaitRecord("as nobody");
    ASSERT_TRUE(signedIn && signedOut);
    EXPECT_EQ((*signedIn)["Loggeduser"], "ana@example.com");
    EXPECT_EQ((*signedOut)["Loggeduser"], "");
}

// With true as the second argument, Error does not return until the back end has answered its
// post.
TEST(RemoteLog, WaitingReturnsOnlyOnceThePostHasFinished)
{
    backend::FakeBackend& backend = LogTestEnvironment::Backend();
    backend.holdLogging();
    // Run on another thread because the call is expected to block while this one pumps.
    auto logged = std::async(std::launch::async,
                             [] { Logger::Error(QStringLiteral("waited for"), true, QStringLiteral("F()")); });
    ASSERT_TRUE(PumpUntil([&] { return backend.heldLoggingRequests() == 1; }));
    // wait_for(0s) only polls: timeout means Error has not yet returned while the request is held.
    EXPECT_EQ(logged.wait_for(0s), std::future_status::timeout);
    backend.releaseLogging();
    // Once released, the call must return within ten seconds.
    EXPECT_EQ(logged.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(AwaitRecord("waited for").has_value());
}

struct StrictCase {
    const char* name;
    const char* key;
    nlohmann::json value; // null: the key is removed
};

class LogBodyDecoding : public ::testing::TestWithParam<StrictCase> {};

// Starting from a body that decodes, one change to one key must make FromJson reject the whole
// object.
TEST_P(LogBodyDecoding, RejectsAMissingKeyOrAWrongType)
{
    LogBody body;
    body.level = 2;
    body.message = QStringLiteral("m");
    nlohmann::json j = body.ToJson();
    // Shows that the failure below comes from the change, not from the starting body.
    ASSERT_TRUE(LogBody::FromJson(j).has_value());
    if (GetParam().value.is_null())
        j.erase(GetParam().key);
    else
        j[GetParam().key] = GetParam().value;
    EXPECT_FALSE(LogBody::FromJson(j).has_value());
}

// Missing keys and values of the wrong type: text for an integer, a number for a string, a
// fraction for an integer. The lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Table, LogBodyDecoding,
                         ::testing::Values(StrictCase{"NoLevel", "level", nullptr},
                                           StrictCase{"LevelAsText", "level", "2"},
                                           StrictCase{"NoMessage", "message", nullptr},
                                           StrictCase{"UserAsNumber", "Loggeduser", 5},
                                           StrictCase{"ElapsedAsFraction", "TimeElappsed", 1.5},
                                           StrictCase{"NoOS", "OS", nullptr}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// dump() with no indent gives compact text, so this string pins the key order, the default values
// and the absence of whitespace.
TEST(LogBody, EncodesEveryKeyInDeclarationOrderCompactly)
{
    LogBody body;
    EXPECT_EQ(body.ToJson().dump(), R"({"level":0,"message":"","AppVersion":"","licenseEnvirement":"","Loggeduser":"",)"
                                    R"("TimeElappsed":0,"execfuntion":"","OS":""})");
}

struct OsTextCase {
    const char* system;
    const char* version;
    const char* architecture;
    const char* text;
};

class OsText : public ::testing::TestWithParam<OsTextCase> {};

TEST_P(OsText, KeepsItsShape)
{
    const OsTextCase& c = GetParam();
    EXPECT_EQ(LogBody::OsText(QString::fromUtf8(c.system), QVersionNumber::fromString(QString::fromUtf8(c.version)),
                              QString::fromUtf8(c.architecture)),
              QString::fromUtf8(c.text));
}

// QVersionNumber keeps only the leading numbers, so "6.1.0-18-amd64" gives 6.1.0, and a two-part
// "13.0" is written as "13.0.0".
INSTANTIATE_TEST_SUITE_P(Table, OsText,
                         ::testing::Values(OsTextCase{"macOS", "14.2.1", "arm64", "macOS 14.2.1 - arm64"},
                                           OsTextCase{"macOS", "13.0", "x64", "macOS 13.0.0 - x64"},
                                           OsTextCase{"Linux", "6.1.0-18-amd64", "x64", "Linux 6.1.0 - x64"}));
