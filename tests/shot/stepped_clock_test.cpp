/*
 * Checks that two clocks built on one shared fake time both follow it when the test moves it.
 */
#include "hosts/shot/stepped_clock.hpp"

#include <gtest/gtest.h>

namespace zuduzoze {
namespace {

TEST(SteppedClocks, BothMoveOnlyWithTheFakeTime) {
    SteppedTime time;
    SteppedMonotonicClock monotonic(time);
    SteppedRealTime real(1'600'000'000'000, time);
    EXPECT_EQ(monotonic.nowMs(), 0);
    EXPECT_EQ(real.unixMs(), 1'600'000'000'000);
    time.setElapsedMs(2500);
    EXPECT_EQ(monotonic.nowMs(), 2500);
    // The starting instant plus the elapsed time: 1'600'000'000'000 + 2500 ms.
    EXPECT_EQ(real.unixMs(), 1'600'000'002'500);
}

}  // namespace
}  // namespace zuduzoze
