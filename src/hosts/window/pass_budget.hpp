#pragma once

#include <algorithm>

#include "hosts/common/pacing.hpp"

namespace zuduzoze::window {

// How often the window presents: the display's rate, but never more often than the program
// needs.
inline int framesPerSecond(int refreshRate_hz) {
    return std::clamp(refreshRate_hz, 1, mostFramesPerSecond);
}

// Spreads a rate of passes per second over display frames so that every second gets the
// whole rate, also when the refresh rate does not divide it (144 Hz, 59 Hz).
class PassBudget {
public:
    PassBudget(int passes_per_s, int frames_per_s)
        : passes_per_s_(passes_per_s), frames_per_s_(frames_per_s > 0 ? frames_per_s : 60) {}

    // The passes the next frame may run: at least one.
    int nextFrame() {
        carried_ += passes_per_s_;
        const int passes = carried_ / frames_per_s_;
        carried_ %= frames_per_s_;
        return passes > 0 ? passes : 1;
    }

private:
    int passes_per_s_;
    int frames_per_s_;
    int carried_ = 0;
};

}  // namespace zuduzoze::window
