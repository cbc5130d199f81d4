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

TEST(FramesPerSecond, FollowTheDisplayUpToThirty) {
    const struct {
        int refresh_hz;
        int frames_per_s;
    } cases[] = {{60, 30}, {144, 30}, {30, 30}, {24, 24}, {0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(framesPerSecond(c.refresh_hz), c.frames_per_s) << c.refresh_hz;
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
