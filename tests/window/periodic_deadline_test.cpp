/*
 * Checks a repeating deadline and a rounded-up wait time against instants worked out from one
 * fixed start, so no test sleeps. Small delays must keep the original grid, while a long stall
 * must begin a new one.
 */
#include "hosts/window/periodic_deadline.hpp"

#include <gtest/gtest.h>

namespace zuduzoze::window {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

const SteadyClock::time_point start{std::chrono::seconds(1000)};

TEST(PeriodicDeadline, LateWakeUpsDoNotDrift) {
    PeriodicDeadline deadline(milliseconds(16), start);
    EXPECT_FALSE(deadline.reached(start + milliseconds(15)));
    // Woken 3 ms late every time: the deadlines stay on the 16 ms grid.
    for (int frame = 1; frame <= 100; ++frame) {
        const auto now = start + frame * milliseconds(16) + milliseconds(3);
        ASSERT_TRUE(deadline.reached(now));
        deadline.advance(now);
        // Frame 1 wakes at 19 ms and the next deadline is 32, not 35.
        ASSERT_EQ(deadline.next(), start + (frame + 1) * milliseconds(16));
    }
}

TEST(PeriodicDeadline, BadlyBehindStartsAgainFromNow) {
    PeriodicDeadline deadline(milliseconds(16), start);
    // The grid would give 512 ms; counting from now gives 516.
    const auto now = start + milliseconds(500);
    deadline.advance(now);
    EXPECT_EQ(deadline.next(), now + milliseconds(16));
}

TEST(MillisecondsUntil, RoundsUpSoTheWaitNeverEndsEarly) {
    EXPECT_EQ(millisecondsUntil(start + microseconds(16667), start), 17);
    EXPECT_EQ(millisecondsUntil(start + microseconds(1), start), 1);
    EXPECT_EQ(millisecondsUntil(start + milliseconds(16), start), 16);
    EXPECT_EQ(millisecondsUntil(start, start), 0);
    // A deadline already past gives 0, not -5.
    EXPECT_EQ(millisecondsUntil(start, start + milliseconds(5)), 0);
}

}  // namespace
}  // namespace zuduzoze::window
