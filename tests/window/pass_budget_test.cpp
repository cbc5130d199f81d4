#include "host/window/pass_budget.hpp"

#include <gtest/gtest.h>

namespace zuduzoze::window {
namespace {

TEST(PassBudget, EverySecondGetsTheWholeRateAtAnyRefreshRate) {
    for (int refresh_hz : {60, 59, 75, 90, 120, 144, 165, 240}) {
        SCOPED_TRACE(refresh_hz);
        PassBudget budget(2400, refresh_hz);
        int passes = 0;
        int smallest = 1 << 30;
        int largest = 0;
        for (int frame = 0; frame < refresh_hz; ++frame) {
            const int frame_passes = budget.nextFrame();
            passes += frame_passes;
            smallest = std::min(smallest, frame_passes);
            largest = std::max(largest, frame_passes);
        }
        EXPECT_EQ(passes, 2400);
        EXPECT_LE(largest - smallest, 1) << "passes spread evenly over the frames";
    }
}

TEST(PassBudget, AFrameRunsAtLeastOnePass) {
    PassBudget budget(30, 240);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_GE(budget.nextFrame(), 1);
    }
}

}  // namespace
}  // namespace zuduzoze::window
