/*
 * Checks TimedDictionary, a keyed store whose entries expire a given number of seconds after they
 * are stored. FakeClock hands the dictionary a callable that reads its now field, so a test moves
 * time by editing that field between store, get and remove calls.
 */
#include "core/TimedDictionary.h"

#include <gtest/gtest.h>

#include <QString>

using zuvo::TimedDictionary;

namespace {

struct FakeClock {
    double now = 1'000'000.0;
    // The callable captures this, so the FakeClock must outlive the dictionary it feeds; each test
    // declares the clock first, in the same scope.
    zuvo::SecondsClock clock()
    {
        return [this] { return now; };
    }
};

} // namespace

TEST(TimedDictionary, NeverStoredIsNothing)
{
    FakeClock time;
    TimedDictionary<QString, int> cache(time.clock());
    EXPECT_FALSE(cache.get(QStringLiteral("AddColCalculate")).has_value());
}

// The value is stored at 1,000,000 for 60 seconds. It is still there at 1,000,059.9 and gone at
// 1,000,060, so an entry lives only while now is below store time plus lifetime.
TEST(TimedDictionary, LiveUntilJustBeforeTheLifetimeThenGoneForGood)
{
    FakeClock time;
    TimedDictionary<QString, int> cache(time.clock());
    cache.store(QStringLiteral("k"), 42, 60);
    time.now += 59.9;
    EXPECT_EQ(cache.get(QStringLiteral("k")), 42);
    EXPECT_EQ(cache.get(QStringLiteral("k")), 42); // reading does not consume
    time.now += 0.1;
    EXPECT_FALSE(cache.get(QStringLiteral("k")).has_value());
    time.now -= 30; // the clock going back cannot revive a dropped entry
    EXPECT_FALSE(cache.get(QStringLiteral("k")).has_value());
}

// The second store at 1,000,050 moves the expiry to 1,000,110, so at 1,000,100 the newer value 2
// is returned and not nothing.
TEST(TimedDictionary, StoringAgainReplacesAndRestartsTheLifetime)
{
    FakeClock time;
    TimedDictionary<QString, int> cache(time.clock());
    cache.store(QStringLiteral("k"), 1, 60);
    time.now += 50;
    cache.store(QStringLiteral("k"), 2, 60);
    time.now += 50;
    EXPECT_EQ(cache.get(QStringLiteral("k")), 2);
}

// With lifetime 0 the entry expires at the very moment of storing, so a read at the unchanged time
// already finds nothing.
TEST(TimedDictionary, LifetimeZeroIsGoneOnFirstRead)
{
    FakeClock time;
    TimedDictionary<QString, int> cache(time.clock());
    cache.store(QStringLiteral("k"), 1, 0);
    EXPECT_FALSE(cache.get(QStringLiteral("k")).has_value());
}

TEST(TimedDictionary, KeysAreIndependentAndRemoveOfAbsentIsHarmless)
{
    FakeClock time;
    TimedDictionary<QString, int> cache(time.clock());
    cache.remove(QStringLiteral("absent"));
    cache.store(QStringLiteral("AddColCalculate"), 1, 60);
    cache.store(QStringLiteral("AddRowCalculate"), 2, 60);
    cache.remove(QStringLiteral("AddColCalculate"));
    EXPECT_FALSE(cache.get(QStringLiteral("AddColCalculate")).has_value());
    EXPECT_EQ(cache.get(QStringLiteral("AddRowCalculate")), 2);
}
