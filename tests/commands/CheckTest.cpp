// The soft check: a failed condition is logged with its place and the
// caller recovers; a condition that holds does nothing.
#include "CommandsTestSupport.h"
#include "core/Check.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

constexpr int CheckLine = __LINE__ + 3;
int Halved(int x)
{
    ZUVO_CHECK(x % 2 == 0, return -1);
    return x / 2;
}

TEST(Check, AFailedCheckLogsItsConditionAndPlaceAndRunsItsAction)
{
    const QString entry = QStringLiteral("Check failed: x % 2 == 0 (");
    const QString place = QStringLiteral("CheckTest.cpp:%1)").arg(CheckLine);
    EXPECT_EQ(Halved(4), 2);
    EXPECT_EQ(LogSoFar().count(entry), 0);
    EXPECT_EQ(Halved(3), -1);
    const QString log = LogSoFar();
    EXPECT_EQ(log.count(entry), 1);
    EXPECT_TRUE(log.contains(place)) << log.toStdString();
}

} // namespace
} // namespace zuvo::test
