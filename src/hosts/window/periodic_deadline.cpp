/*
 * Steps a periodic deadline forward and turns a deadline into a wait that fits an int.
 */
#include "hosts/window/periodic_deadline.hpp"

#include <limits>

namespace zuduzoze::window {

void PeriodicDeadline::advance(SteadyClock::time_point now) {
    next_ += period_;
    // With a period of 10 ms and a deadline at 100, waking at 104 gives 110, waking at 125 gives
    // 135.
    if (next_ <= now) {
        next_ = now + period_;
    }
}

int millisecondsUntil(SteadyClock::time_point deadline, SteadyClock::time_point now) {
    if (deadline <= now) {
        return 0;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    return wait > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                  : static_cast<int>(wait);
}

}  // namespace zuduzoze::window
