#pragma once

#include "hosts/common/real_time.hpp"
#include "machine/seam/clock.hpp"

namespace zuduzoze {

// CLOCK_REALTIME in milliseconds since 1970.
class SystemRealTime final : public RealTime {
public:
    std::int64_t unixMs() override;
};

// CLOCK_MONOTONIC in milliseconds.
class SystemMonotonicClock final : public MonotonicClock {
public:
    std::int64_t nowMs() override;
};

}  // namespace zuduzoze
