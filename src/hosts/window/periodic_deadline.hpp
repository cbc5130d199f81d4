#pragma once

#include <chrono>

namespace zuduzoze::window {

using SteadyClock = std::chrono::steady_clock;

// Deadlines one period apart, for frames and for the blink. Each deadline follows the last by
// exactly one period, so late wake-ups do not add up to drift; a deadline missed by more
// than a period is given up and the series starts again from now.
class PeriodicDeadline {
public:
    PeriodicDeadline(SteadyClock::duration period, SteadyClock::time_point start)
        : period_(period), next_(start + period) {}

    SteadyClock::time_point next() const { return next_; }
    bool reached(SteadyClock::time_point now) const { return now >= next_; }

    // Moves on to the deadline after the one just reached.
    void advance(SteadyClock::time_point now);

private:
    SteadyClock::duration period_;
    SteadyClock::time_point next_;
};

// The wait until a deadline in whole milliseconds, rounded up so that a wait never ends
// before it; 0 when it has passed.
int millisecondsUntil(SteadyClock::time_point deadline, SteadyClock::time_point now);

}  // namespace zuduzoze::window
