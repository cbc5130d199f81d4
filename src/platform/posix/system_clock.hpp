#pragma once

#include "machine/seam/clock.hpp"

namespace zuduzoze {

// The local date and time of the system, with hundredths.
class SystemWallClock final : public WallClock {
public:
    ClockReading read() override;
};

// CLOCK_MONOTONIC in milliseconds.
class SystemMonotonicClock final : public MonotonicClock {
public:
    std::int64_t nowMs() override;
};

}  // namespace zuduzoze
