// The parked Edit Fonts result: its 60 seconds, fetches that leave it in
// place, and the fetches refused without writing.
#include "bridge/EditFontsParking.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The lambda reads now through this, so moving now by hand moves the parking's clock as well.
struct Clocked {
    double now = 1000;
    EditFontsParking parking{[this] { return now; }};
};

// A result that replaces two fonts, so park reports 2.
EditFontsResult Applied()
{
    EditFontsResult result;
    result.fromSlide = 2;
    result.toSlide = 4;
    result.userPref = 5;
    result.newFont = QStringLiteral("Calibri");
    result.fontsChanged = {QStringLiteral("Arial"), QStringLiteral("Times")};
    return result;
}

// One guarded buffer for each output of fetch; untouched() reports that none of them was written.
// names holds the two name buffers' pointers in the array form that fetch expects.
struct Buffers {
    GuardedBuffer<int32_t> from{1}, to{1}, prefs{1};
    GuardedBuffer<char16_t> newFont{16}, first{16}, second{16};
    ZuvoChar* names[2] = {first.data(), second.data()};
    int32_t fetch(EditFontsParking& parking, int32_t count)
    {
        return parking.fetch(&from[0], &to[0], &prefs[0], newFont.data(), names, count);
    }
    bool untouched() const
    {
        return from.untouched() && to.untouched() && prefs.untouched() && newFont.untouched() && first.untouched()
            && second.untouched();
    }
};

TEST(EditFontsParking, AResultLastsSixtySecondsAndSurvivesItsFetches)
{
    Clocked c;
    EXPECT_EQ(c.parking.park(Applied()), 2);
    c.now += 30;
    Buffers once;
    ASSERT_EQ(once.fetch(c.parking, 2), 0);
    EXPECT_EQ(once.from[0], 2);
    EXPECT_EQ(once.to[0], 4);
    EXPECT_EQ(once.prefs[0], 5);
    EXPECT_EQ(QString::fromUtf16(once.newFont.data(), 7), QStringLiteral("Calibri"));
    // Element 7 must stay untouched, so the seven characters of "Calibri" are written without a
    // terminating null.
    EXPECT_TRUE(once.newFont.elementUntouched(7));
    EXPECT_EQ(QString::fromUtf16(once.second.data(), 5), QStringLiteral("Times"));
    c.now += 29.9;
    Buffers twice;
    // The second fetch, at 59.9 seconds, still succeeds: fetching does not remove the entry.
    EXPECT_EQ(twice.fetch(c.parking, 2), 0);
    c.now += 0.1;
    Buffers late;
    // The entry has lapsed at exactly 60 seconds.
    EXPECT_EQ(late.fetch(c.parking, 2), -1) << "60 seconds after parking";
    EXPECT_TRUE(late.untouched());
}

TEST(EditFontsParking, NothingToReplaceParksNothingAndDropEmpties)
{
    Clocked c;
    // An empty result parks nothing, so the next fetch finds nothing.
    EXPECT_EQ(c.parking.park(EditFontsResult()), 0);
    Buffers none;
    EXPECT_EQ(none.fetch(c.parking, 2), -1);
    EXPECT_EQ(c.parking.park(Applied()), 2);
    c.parking.drop();
    EXPECT_EQ(none.fetch(c.parking, 2), -1);
    EXPECT_TRUE(none.untouched());
}

TEST(EditFontsParking, RefusedFetchesWriteNothingAndKeepTheEntry)
{
    Clocked c;
    c.parking.park(Applied());
    Buffers b;
    // A count of 1 is too small for the two parked names, so the fetch is refused before anything
    // is written.
    EXPECT_EQ(b.fetch(c.parking, 1), -1) << "fewer buffers than names";
    ZuvoChar* holed[2] = {b.first.data(), nullptr};
    EXPECT_EQ(c.parking.fetch(&b.from[0], &b.to[0], &b.prefs[0], b.newFont.data(), holed, 2), -1);
    EXPECT_EQ(c.parking.fetch(&b.from[0], nullptr, &b.prefs[0], b.newFont.data(), b.names, 2), -1);
    EXPECT_TRUE(b.untouched());
    // A count of 0 or below returns 0 without the names being read; the -3 call shows that
    // negatives behave like 0.
    EXPECT_EQ(b.fetch(c.parking, 0), 0) << "a count of 0 is not read";
    EXPECT_EQ(b.fetch(c.parking, -3), 0);
}

} // namespace
