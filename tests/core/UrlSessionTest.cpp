// The URL session's task handles, body limits and address rules against the
// loopback back end.
#include "FakeBackend.h"
#include "TestSupport.h"
#include "core/Cancellation.h"
#include "core/UrlSession.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>

using namespace zuvo;
using namespace zuvo::test;
using zuvo::backend::FakeBackend;

namespace {

class UrlSessionRules : public ::testing::Test {
protected:
    // Each test gets a fresh FakeBackend, and SetUp requires start to return a positive value; url
    // names a file the backend serves, and at names any path under its base address.
    void SetUp() override { ASSERT_GT(backend.start(), 0); }
    QUrl url(const std::string& name) const { return QUrl(QString::fromStdString(backend.fileUrl(name))); }
    QUrl at(const std::string& path) const { return QUrl(QString::fromStdString(backend.baseUrl() + path)); }
    FakeBackend backend;
};

TEST_F(UrlSessionRules, ACancelledTaskNeverCallsItsCompletion)
{
    // The reply is held back 300 ms. Cancelling 50 ms in and then waiting 600 ms, well past the
    // reply, must still leave the completion uncalled.
    backend.setFile("slow", {200, "late", "text/plain", 300ms});
    std::atomic<int> calls{0};
    UrlTask task = UrlSession::shared().dataTask(QNetworkRequest(url("slow")), "GET", {},
                                                 [&](const UrlResponse&) { ++calls; });
    ASSERT_TRUE(task.valid());
    Pump(50ms);
    task.cancel();
    EXPECT_TRUE(task.isCancelled());
    Pump(600ms);
    EXPECT_EQ(calls.load(), 0);
}

// A waiter is freed as soon as its cancellation fires, not when the slow
// answer comes; once fired, a cancellation frees a new waiter at once.
TEST_F(UrlSessionRules, ACancellationFreesItsWaiterAtOnce)
{
    backend.setFile("slow", {200, "late", "text/plain", 3000ms});
    Cancellation cancellation;
    // send blocks until an answer or a cancellation, so it runs on another thread while this one
    // waits 200 ms and then cancels.
    auto waiter = std::async(std::launch::async, [&] {
        const auto start = std::chrono::steady_clock::now();
        const UrlResponse response = cancellation.send(QNetworkRequest(url("slow")), "GET");
        return std::pair{response, std::chrono::steady_clock::now() - start};
    });
    Pump(200ms);
    cancellation.cancel();
    // 1500 ms is half the backend's delay, so a ready future shows that the cancellation, not the
    // reply, ended the wait.
    ASSERT_EQ(waiter.wait_for(1500ms), std::future_status::ready) << "still waiting for the slow answer";
    const auto [response, waited] = waiter.get();
    EXPECT_TRUE(response.transportFailed());
    EXPECT_EQ(response.error, QNetworkReply::OperationCanceledError);
    EXPECT_LT(waited, 2000ms);

    const UrlResponse late = cancellation.send(QNetworkRequest(url("slow")), "GET");
    EXPECT_EQ(late.error, QNetworkReply::OperationCanceledError);
}

TEST_F(UrlSessionRules, ABodyPastItsLimitFailsAndKeepsNothing)
{
    // The limit is inclusive: 5000 bytes against a limit of 1000 fail with UnknownContentError and
    // an empty body, while exactly 1000 bytes succeed.
    backend.setFile("big", {200, std::string(5000, 'x'), "text/plain"});
    backend.setFile("small", {200, std::string(1000, 'x'), "text/plain"});
    QNetworkRequest big(url("big"));
    UrlSession::SetBodyLimit(big, 1000);
    const UrlResponse refused = UrlSession::shared().send(big, "GET");
    EXPECT_FALSE(refused.isSuccess());
    EXPECT_EQ(refused.error, QNetworkReply::UnknownContentError);
    EXPECT_TRUE(refused.body.isEmpty());
    QNetworkRequest small(url("small"));
    UrlSession::SetBodyLimit(small, 1000);
    const UrlResponse taken = UrlSession::shared().send(small, "GET");
    EXPECT_TRUE(taken.isSuccess());
    EXPECT_EQ(taken.body.size(), 1000);
}

// A download that fails part-way (past its limit, or cut short by the peer)
// leaves no file, already when its completion is told.
TEST_F(UrlSessionRules, AFailedDownloadLeavesNoFile)
{
    // Runs twice. The first pass sends a 300000-byte body over a 100000 limit; the second stays
    // within a 1000000 limit but has the peer cut the reply short. Only the first pass pins the
    // error code.
    for (const bool cutShort : {false, true}) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        FakeBackend::FileReply reply{200, std::string(300000, 'x'), "application/octet-stream"};
        reply.cutShort = cutShort;
        backend.setFile("big", reply);
        QNetworkRequest request(url("big"));
        UrlSession::SetBodyLimit(request, cutShort ? 1000000 : 100000);
        std::atomic<bool> done{false};
        UrlResponse result;
        // Both start non-empty, so the checks fail if the completion never assigns them.
        QString path = QStringLiteral("unset");
        QStringList leftWhenTold{QStringLiteral("unset")};
        UrlSession::shared().downloadTask(request, folder.path(), [&](const UrlResponse& response, const QString& file) {
            result = response;
            path = file;
            // Whoever hears of the failure may list the folder at once.
            leftWhenTold = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
            done = true;
        });
        ASSERT_TRUE(PumpUntil([&] { return done.load(); })) << "cut short " << cutShort;
        EXPECT_FALSE(result.isSuccess()) << "cut short " << cutShort;
        if (!cutShort) {
            EXPECT_EQ(result.error, QNetworkReply::UnknownContentError);
        }
        EXPECT_TRUE(path.isEmpty()) << "cut short " << cutShort;
        EXPECT_TRUE(leftWhenTold.isEmpty())
            << "cut short " << cutShort << ": " << leftWhenTold.join(QLatin1Char(' ')).toStdString();
        // Besides the listing taken inside the completion, the folder must also be empty within
        // two seconds afterwards.
        EXPECT_TRUE(PumpUntil([&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty(); }, 2s))
            << QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
    }
}

struct AddressCase {
    const char* name;
    const char* address; // "@" stands for the back end's base address
    bool fetchable;
};

class UrlSessionAddress : public UrlSessionRules, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(UrlSessionAddress, OnlyHttpAndHttpsAreFetched)
{
    // The backend's real base address is substituted for @ before the URL is built.
    QString address = QString::fromLatin1(GetParam().address);
    address.replace(QLatin1Char('@'), QString::fromStdString(backend.baseUrl()));
    // Only http and https with a host are fetchable. Sending to any other address must fail with
    // ProtocolUnknownError and carry no HTTP status.
    EXPECT_EQ(UrlSession::IsFetchable(QUrl(address)), GetParam().fetchable);
    if (!GetParam().fetchable) {
        const UrlResponse response = UrlSession::shared().send(QNetworkRequest(QUrl(address)), "GET");
        EXPECT_EQ(response.error, QNetworkReply::ProtocolUnknownError);
        EXPECT_FALSE(response.hasHttpStatus());
    }
}

// The https case uses a host under .invalid and is only run through IsFetchable, because send is
// called only for unfetchable cases.
INSTANTIATE_TEST_SUITE_P(Schemes, UrlSessionAddress,
                         ::testing::Values(AddressCase{"Http", "@/files/x", true},
                                           AddressCase{"Https", "https://example.invalid/x", true},
                                           AddressCase{"File", "file:///etc/hostname", false},
                                           AddressCase{"Ftp", "ftp://127.0.0.1/x", false},
                                           AddressCase{"Data", "data:text/plain,hello", false},
                                           AddressCase{"NoHost", "http:///x", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RedirectCase {
    const char* name;
    const char* location; // "{base}" and "{port}" stand for the back end's
    bool withAuthorization;
    bool followed;
};

class UrlSessionRedirect : public UrlSessionRules, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(UrlSessionRedirect, IsFollowedOnlyToHttpAndWithACredentialOnlyToItsOrigin)
{
    backend.setFile("target", {200, "arrived", "text/plain"});
    QString location = QString::fromLatin1(GetParam().location);
    location.replace(QStringLiteral("{base}"), QString::fromStdString(backend.baseUrl()));
    location.replace(QStringLiteral("{port}"), QString::number(backend.port()));
    // The backend's /api/Redirect answers with this prepared location.
    backend.setRedirect(location.toStdString());
    QNetworkRequest request(this->at("/api/Redirect"));
    if (GetParam().withAuthorization)
        request.setRawHeader("Authorization", "Bearer ");
    // The request must reach target only when the redirect stays on http, and, if it carries
    // Authorization, only when it stays on the same origin.
    const UrlResponse response = UrlSession::shared().send(request, "GET");
    EXPECT_EQ(response.isSuccess(), GetParam().followed);
    // The body is checked too, so only an answer from target, not one from the redirect itself,
    // counts as following.
    EXPECT_EQ(response.body == "arrived", GetParam().followed);
    if (!GetParam().followed) {
        // Qt itself refuses a scheme it cannot fetch.
        EXPECT_TRUE(response.error == QNetworkReply::InsecureRedirectError
                    || response.error == QNetworkReply::ProtocolUnknownError)
            << response.error;
    }
}

// Of the http redirects, only the one to localhost carrying a credential is refused, because the
// origin changes; the file and ftp targets are refused whatever the header.
INSTANTIATE_TEST_SUITE_P(
    Targets, UrlSessionRedirect,
    ::testing::Values(RedirectCase{"SameOrigin", "{base}/files/target", false, true},
                      RedirectCase{"SameOriginWithCredential", "{base}/files/target", true, true},
                      // "localhost" is another origin than 127.0.0.1.
                      RedirectCase{"OtherOrigin", "http://localhost:{port}/files/target", false, true},
                      RedirectCase{"OtherOriginWithCredential", "http://localhost:{port}/files/target", true, false},
                      RedirectCase{"FileScheme", "file:///etc/hostname", false, false},
                      RedirectCase{"FtpScheme", "ftp://127.0.0.1/x", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
