// A logging service that hangs, then one that is gone: callers go on at once,
// the local file keeps every entry, and the logger adds no entries of its own.
// A process of its own: the logging address is fixed at its first use.
#include "LogTestEnvironment.h"
#include "TestSupport.h"

#include <future>

using namespace zuvo;
using namespace zuvo::test;

namespace {

const auto* environment = ::testing::AddGlobalTestEnvironment(new LogTestEnvironment);

// Logs count Error entries on a thread of its own; true when every call
// returned within the time-out.
bool BurstReturns(int count, const QString& prefix)
{
    auto burst = std::async(std::launch::async, [count, prefix] {
        for (int i = 0; i < count; ++i)
            Logger::Error(prefix + QString::number(i), false, QStringLiteral("F()"));
    });
    return burst.wait_for(20s) == std::future_status::ready;
}

} // namespace

TEST(LoggerStall, CallersNeverWaitForTheService)
{
    SetDevMode(true);
    RemoveLogFiles();

    // Every post hangs until the service goes away.
    LogTestEnvironment::Backend().holdLogging();
    constexpr int Burst = 3000;
    EXPECT_TRUE(BurstReturns(Burst, QStringLiteral("hanging ")));

    // The service goes away: the hanging posts fail, new ones are refused.
    LogTestEnvironment::Backend().stop();
    EXPECT_TRUE(BurstReturns(Burst, QStringLiteral("gone ")));

    // Entries are written in order; a Debug entry is not posted, so waiting
    // for it waits for the local file only.
    Logger::Debug(QStringLiteral("last"), true, QStringLiteral("F()"));
    const QString text = ReadText(TodaysLogFile());
    EXPECT_EQ(text.count(QStringLiteral("[Error] ")), 2 * Burst);
    EXPECT_EQ(text.count(QStringLiteral("[Debug] ")), 1);
    EXPECT_EQ(text.count(QStringLiteral("\n\thanging ")), Burst);
    EXPECT_EQ(text.count(QStringLiteral("\n\tgone ")), Burst);
    // Nothing but the logged entries: no entry about the failing service.
    EXPECT_EQ(text.count(QStringLiteral(" :  [")), 2 * Burst + 1);
}
