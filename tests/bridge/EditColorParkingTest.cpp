/*
 * Tests the parked Edit Colors result against a clock the test moves by hand: an empty change list
 * parks nothing, a result lasts sixty seconds, fetching leaves it in place, and Drop removes it.
 */
#include "bridge/EditColorParking.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

TEST(EditColorParking, KeptForSixtySecondsAcrossFetchesAndDroppedByTheNextOpening)
{
    double now = 1000;
    EditColorParking parking([&] { return now; });
    EditColorResult result;
    EXPECT_EQ(parking.Park(result), 0);
    EXPECT_FALSE(parking.Fetch());
    result.colorsChanged = {0x112233, 0x445566};
    result.newColor = 0x0000FF;
    EXPECT_EQ(parking.Park(result), 2);
    now += 59.9;
    ASSERT_TRUE(parking.Fetch());
    ASSERT_TRUE(parking.Fetch());
    EXPECT_EQ(parking.Fetch()->colorsChanged.size(), 2u);
    now += 0.1;
    EXPECT_FALSE(parking.Fetch());

    EXPECT_EQ(parking.Park(result), 2);
    parking.Drop();
    EXPECT_FALSE(parking.Fetch());
}

} // namespace
