/*
 * Tests for StaticHelper::InternetAvailable and serviceAvailable. They run against a local
 * FakeBackend or against ports nobody listens on, with the probe addresses given in
 * ZUVO_CONNECTIVITY_URLS as a comma-separated list. They fix which statuses count as reachable.
 * They also fix the timing: success as soon as one address answers, a quick failure when
 * connections are refused, and failure near ConnectivityTimeoutMs when no server replies.
 */
#include "FakeBackend.h"
#include "core/Connectivity.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace StaticHelper = zuvo::StaticHelper;
using zuvo::backend::FakeBackend;
using namespace zuvo::test;
using namespace std::chrono_literals;

namespace {

// An address on which nothing listens: the connection is refused at once.
std::string ClosedPortUrl()
{
    // Listening on port 0 lets the system pick a free port. Closing the server frees it again, so
    // a connection made right after is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

} // namespace

// The statuses the fake's two connectivity addresses answer with, and whether the check must
// report the internet reachable.
struct StatusCase {
    int ipv4;
    int ipv6;
    bool reachable;
};

class InternetAvailableStatus : public ::testing::TestWithParam<StatusCase> {};

// Only two 502 answers fail. A 404 or 500 still proves something answered.
TEST_P(InternetAvailableStatus, AnyStatusButBadGatewayCounts)
{
    FakeBackend backend;
    ASSERT_GT(backend.start(), 0);
    backend.setConnectivity(GetParam().ipv4, GetParam().ipv6);
    ScopedEnv urls("ZUVO_CONNECTIVITY_URLS", backend.connectivityUrls());
    EXPECT_EQ(StaticHelper::InternetAvailable(), GetParam().reachable);
}

INSTANTIATE_TEST_SUITE_P(Table, InternetAvailableStatus,
                         ::testing::Values(StatusCase{200, 200, true}, StatusCase{404, 502, true},
                                           StatusCase{502, 500, true}, StatusCase{502, 502, false}));

TEST(InternetAvailable, ReturnsAsSoonAsOneAddressAnswers)
{
    FakeBackend backend;
    ASSERT_GT(backend.start(), 0);
    // The second address would answer only after the time-out.
    backend.setConnectivityDelay(0ms, 20000ms);
    ScopedEnv urls("ZUVO_CONNECTIVITY_URLS", backend.connectivityUrls());
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(StaticHelper::InternetAvailable());
    // Well before the time-out, with room for a loaded machine.
    EXPECT_LT(timer.elapsed(), StaticHelper::ConnectivityTimeoutMs - 1000);
}

TEST(InternetAvailable, ImmediateFailuresDoNotWaitForTheTimeOut)
{
    ScopedEnv urls("ZUVO_CONNECTIVITY_URLS", ClosedPortUrl() + "," + ClosedPortUrl());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(StaticHelper::InternetAvailable());
    EXPECT_LT(timer.elapsed(), StaticHelper::ConnectivityTimeoutMs - 1000);
}

TEST(InternetAvailable, SilentServersEndAtTheTimeOut)
{
    FakeBackend backend;
    ASSERT_GT(backend.start(), 0);
    backend.setConnectivityDelay(20000ms, 20000ms);
    ScopedEnv urls("ZUVO_CONNECTIVITY_URLS", backend.connectivityUrls());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(StaticHelper::InternetAvailable());
    EXPECT_GE(timer.elapsed(), StaticHelper::ConnectivityTimeoutMs - 500);
    // The lower bound allows 500 ms early and the upper bound 3000 ms late, for a loaded machine.
    EXPECT_LT(timer.elapsed(), StaticHelper::ConnectivityTimeoutMs + 3000);
}

// Unlike InternetAvailable, serviceAvailable treats a 404 as a failure, while 204 succeeds.
TEST(ServiceAvailable, OnlyASuccessStatusCountsAndAnEmptyAddressFails)
{
    FakeBackend backend;
    ASSERT_GT(backend.start(), 0);
    backend.setConnectivity(204, 404);
    EXPECT_TRUE(StaticHelper::serviceAvailable(QString::fromStdString(backend.baseUrl() + "/connectivity/ipv4"),
                                               QStringLiteral("GET")));
    EXPECT_FALSE(StaticHelper::serviceAvailable(QString::fromStdString(backend.baseUrl() + "/connectivity/ipv6"),
                                                QStringLiteral("GET")));
    EXPECT_FALSE(StaticHelper::serviceAvailable(QString(), QStringLiteral("GET")));
    const auto recorded = backend.requestsTo("/connectivity/ipv4");
    // Exactly one request is expected, sent with the method passed in.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "GET");
}
