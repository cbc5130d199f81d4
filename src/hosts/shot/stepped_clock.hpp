#pragma once

#include <cstdint>

#include "hosts/common/real_time.hpp"
#include "machine/seam/clock.hpp"

namespace zuduzoze {

// Time that moves only when told: milliseconds since a run started. The headless runner, the
// icon and the tests step it, so nothing ever waits for a real clock.
class SteppedTime {
public:
    std::int64_t elapsedMs() const { return elapsedMs_; }
    void setElapsedMs(std::int64_t ms) { elapsedMs_ = ms; }

private:
    std::int64_t elapsedMs_ = 0;
};

// The real time of the run: the instant it starts at plus the fake time.
class SteppedRealTime final : public RealTime {
public:
    SteppedRealTime(std::int64_t startUnixMs, const SteppedTime& time)
        : startUnixMs_(startUnixMs), time_(time) {}
    std::int64_t unixMs() override { return startUnixMs_ + time_.elapsedMs(); }

private:
    std::int64_t startUnixMs_;
    const SteppedTime& time_;
};

// The monotonic clock of the run: the fake time itself.
class SteppedMonotonicClock final : public MonotonicClock {
public:
    explicit SteppedMonotonicClock(const SteppedTime& time) : time_(time) {}
    std::int64_t nowMs() override { return time_.elapsedMs(); }

private:
    const SteppedTime& time_;
};

}  // namespace zuduzoze
