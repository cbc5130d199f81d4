#pragma once

#include "machine/seam/clock.hpp"
#include "machine/seam/host.hpp"

namespace zuduzoze {

// A host that is not there: nothing is shown, no key arrives and nobody reads a report.
// For a machine that only draws, such as the icon's and the benchmarks'.
class NullHost final : public Host {
public:
    void loopPass(PollLoop, Keyboard&) override {}
    bool isConsole() const override { return false; }
};

// Clocks that stand still, so that no tick ever falls due.
class StillWallClock final : public WallClock {
public:
    explicit StillWallClock(const ClockReading& reading = {}) : reading_(reading) {}
    ClockReading read() override { return reading_; }

private:
    ClockReading reading_;
};

class StillMonotonicClock final : public MonotonicClock {
public:
    std::int64_t nowMs() override { return 0; }
};

}  // namespace zuduzoze
