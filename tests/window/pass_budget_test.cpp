#include "hosts/window/pass_budget.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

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

TEST(FramesPerSecond, FollowTheDisplayUpToFifteen) {
    const struct {
        int refresh_hz;
        int frames_per_s;
    } cases[] = {{60, 15}, {144, 15}, {15, 15}, {12, 12}, {0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(framesPerSecond(c.refresh_hz), c.frames_per_s) << c.refresh_hz;
    }
}

// Worked by hand: 2400 / 144 is 16 rest 96, then (96 + 2400) / 144 is 17 rest 48, then
// (48 + 2400) / 144 is 17 rest 0; 2400 / 59 is 40 rest 40, 2440 / 59 is 41 rest 21, 2421 / 59
// is 41 rest 2, 2402 / 59 is 40 rest 42. A rate below the frame rate still runs one pass a
// frame, so 30 passes a second at 240 frames become 240.
TEST(PassBudget, FramesTakeTheirShareAndAtLeastOnePass) {
    const struct {
        int passes_per_s;
        int frames_per_s;
        std::vector<int> frames;
    } cases[] = {
        {2400, 144, {16, 17, 17, 16, 17, 17}},
        {2400, 59, {40, 41, 41, 40}},
        {30, 240, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        PassBudget budget(c.passes_per_s, c.frames_per_s);
        std::vector<int> frames;
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            frames.push_back(budget.nextFrame());
        }
        EXPECT_EQ(frames, c.frames) << c.passes_per_s << " at " << c.frames_per_s;
    }
}

}  // namespace
}  // namespace zuduzoze::window
