// The URL session's task handles, body limits and address rules against the
// loopback back end.
#include "FakeBackend.h"
#include "TestSupport.h"
#include "core/UrlSession.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

using namespace zuvo;
using namespace zuvo::test;
using zuvo::backend::FakeBackend;

namespace {

class UrlSessionRules : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(backend.start(), 0); }
    QUrl url(const std::string& name) const { return QUrl(QString::fromStdString(backend.fileUrl(name))); }
    QUrl at(const std::string& path) const { return QUrl(QString::fromStdString(backend.baseUrl() + path)); }
    FakeBackend backend;
};

TEST_F(UrlSessionRules, ACancelledTaskNeverCallsItsCompletion)
{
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

TEST_F(UrlSessionRules, ABodyPastItsLimitFailsAndKeepsNothing)
{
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

TEST_F(UrlSessionRules, ADownloadPastItsLimitLeavesNoFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    backend.setFile("big", {200, std::string(300000, 'x'), "application/octet-stream"});
    QNetworkRequest request(url("big"));
    UrlSession::SetBodyLimit(request, 100000);
    std::atomic<bool> done{false};
    UrlResponse result;
    QString path = QStringLiteral("unset");
    UrlSession::shared().downloadTask(request, folder.path(), [&](const UrlResponse& response, const QString& file) {
        result = response;
        path = file;
        done = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    EXPECT_EQ(result.error, QNetworkReply::UnknownContentError);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(PumpUntil([&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty(); }, 2s))
        << QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
}

struct AddressCase {
    const char* name;
    const char* address; // "@" stands for the back end's base address
    bool fetchable;
};

class UrlSessionAddress : public UrlSessionRules, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(UrlSessionAddress, OnlyHttpAndHttpsAreFetched)
{
    QString address = QString::fromLatin1(GetParam().address);
    address.replace(QLatin1Char('@'), QString::fromStdString(backend.baseUrl()));
    EXPECT_EQ(UrlSession::IsFetchable(QUrl(address)), GetParam().fetchable);
    if (!GetParam().fetchable) {
        const UrlResponse response = UrlSession::shared().send(QNetworkRequest(QUrl(address)), "GET");
        EXPECT_EQ(response.error, QNetworkReply::ProtocolUnknownError);
        EXPECT_FALSE(response.hasHttpStatus());
    }
}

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
    backend.setRedirect(location.toStdString());
    QNetworkRequest request(this->at("/api/Redirect"));
    if (GetParam().withAuthorization)
        request.setRawHeader("Authorization", "Bearer ");
    const UrlResponse response = UrlSession::shared().send(request, "GET");
    EXPECT_EQ(response.isSuccess(), GetParam().followed);
    EXPECT_EQ(response.body == "arrived", GetParam().followed);
    if (!GetParam().followed) {
        // Qt itself refuses a scheme it cannot fetch.
        EXPECT_TRUE(response.error == QNetworkReply::InsecureRedirectError
                    || response.error == QNetworkReply::ProtocolUnknownError)
            << response.error;
    }
}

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
