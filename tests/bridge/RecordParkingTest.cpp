/*
 * Tests RecordParking, which holds one vector of records per key and copies it into a caller's
 * buffer, with a seconds clock the test controls. A fetch succeeds only with a non-null buffer, a
 * count equal to the parked size, and within sixty seconds of parking. Success removes the entry;
 * a refused fetch writes nothing and keeps it. Parking again under the same key replaces the
 * result, different keys are kept apart, and an empty result is never fetched.
 */
#include "bridge/RecordParking.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace zuvo;
using zuvo::test::GuardedBuffer;

namespace {

// The returned clock reads now through this, so the FakeClock must outlive the parking that uses
// it.
struct FakeClock {
    double now = 5'000.0;
    SecondsClock clock()
    {
        return [this] { return now; };
    }
};

// Numbers the records from first, with length 10 times the index; for example, Records(3) gives
// starts 0, 1, 2 and lengths 0, 10, 20.
std::vector<RegexMatchStruct> Records(int count, int32_t first = 0)
{
    std::vector<RegexMatchStruct> records;
    for (int i = 0; i < count; ++i)
        records.push_back(RegexMatchStruct{first + i, 10 * i});
    return records;
}

const QString Key = QStringLiteral("AddColCalculate");

TEST(RecordParking, FetchCopiesOnceThenTheEntryIsGone)
{
    FakeClock time;
    RecordParking<RegexMatchStruct> parking(time.clock());
    EXPECT_EQ(parking.Park(Key, Records(3)), 3);
    GuardedBuffer<RegexMatchStruct> out(3);
    EXPECT_EQ(parking.Fetch(Key, out.data(), 3), 0);
    // The guard shows that the copy stayed within the three slots.
    EXPECT_TRUE(out.guardIntact());
    EXPECT_EQ(out[2].start, 2);
    EXPECT_EQ(out[2].length, 20);
    GuardedBuffer<RegexMatchStruct> again(3);
    EXPECT_EQ(parking.Fetch(Key, again.data(), 3), -1);
    EXPECT_TRUE(again.untouched());
}

TEST(RecordParking, WrongCountWritesNothingAndKeepsTheEntry)
{
    FakeClock time;
    RecordParking<RegexMatchStruct> parking(time.clock());
    parking.Park(Key, Records(4));
    // Too few, too many, zero and negative counts are all refused, and the entry survives each
    // refusal.
    for (int32_t wrong : {3, 5, 0, -1}) {
        GuardedBuffer<RegexMatchStruct> out(5);
        EXPECT_EQ(parking.Fetch(Key, out.data(), wrong), -1) << wrong;
        EXPECT_TRUE(out.untouched()) << wrong;
    }
    EXPECT_EQ(parking.Fetch(Key, nullptr, 4), -1);
    GuardedBuffer<RegexMatchStruct> out(4);
    EXPECT_EQ(parking.Fetch(Key, out.data(), 4), 0);
    EXPECT_TRUE(out.guardIntact());
}

TEST(RecordParking, EmptyResultIsParkedButNeverFetched)
{
    FakeClock time;
    RecordParking<RegexMatchStruct> parking(time.clock());
    EXPECT_EQ(parking.Park(Key, {}), 0);
    GuardedBuffer<RegexMatchStruct> out(1);
    // A count of 0 is refused even though the parked result holds 0 records.
    EXPECT_EQ(parking.Fetch(Key, out.data(), 0), -1);
    EXPECT_TRUE(out.untouched());
}

TEST(RecordParking, LapsesSixtySecondsAfterParking)
{
    FakeClock time;
    RecordParking<RegexMatchStruct> parking(time.clock());
    parking.Park(Key, Records(1));
    time.now += 59.9;
    GuardedBuffer<RegexMatchStruct> early(1);
    // At 59.9 seconds a wrong count is refused and the entry kept, so the correct fetch that
    // follows still succeeds.
    EXPECT_EQ(parking.Fetch(Key, early.data(), 2), -1); // read, not consumed
    EXPECT_EQ(parking.Fetch(Key, early.data(), 1), 0);

    parking.Park(Key, Records(1));
    // Moving 60 seconds past the new parking makes this entry lapse.
    time.now += 60;
    GuardedBuffer<RegexMatchStruct> late(1);
    EXPECT_EQ(parking.Fetch(Key, late.data(), 1), -1);
    EXPECT_TRUE(late.untouched());
}

TEST(RecordParking, ALaterResultReplacesTheEarlierAndKeysAreSeparate)
{
    FakeClock time;
    RecordParking<RegexMatchStruct> parking(time.clock());
    parking.Park(Key, Records(2, 100));
    parking.Park(QStringLiteral("AddRowCalculate"), Records(1, 300));
    EXPECT_EQ(parking.Park(Key, Records(3, 200)), 3);
    GuardedBuffer<RegexMatchStruct> out(3);
    // The old count of 2 is refused, because the three-record result has replaced the earlier one.
    EXPECT_EQ(parking.Fetch(Key, out.data(), 2), -1);
    EXPECT_EQ(parking.Fetch(Key, out.data(), 3), 0);
    EXPECT_EQ(out[0].start, 200);
    GuardedBuffer<RegexMatchStruct> row(1);
    EXPECT_EQ(parking.Fetch(QStringLiteral("AddRowCalculate"), row.data(), 1), 0);
    EXPECT_EQ(row[0].start, 300);
}

} // namespace
