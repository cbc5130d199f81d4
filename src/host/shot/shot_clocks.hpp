#pragma once

#include <cstdint>

#include "services/clock.hpp"

namespace zuduzoze {

// The fake time of a headless run: milliseconds since the run started. It moves only when the
// host says so, so a run never waits.
class ShotTime {
public:
    std::int64_t elapsedMs() const { return elapsedMs_; }
    void setElapsedMs(std::int64_t ms) { elapsedMs_ = ms; }

private:
    std::int64_t elapsedMs_ = 0;
};

// The local clock of the run: the start reading plus the fake time.
class ShotWallClock final : public WallClock {
public:
    ShotWallClock(const ClockReading& start, const ShotTime& time) : start_(start), time_(time) {}
    ClockReading read() override;

private:
    ClockReading start_;
    const ShotTime& time_;
};

// The monotonic clock of the run: the fake time itself.
class ShotMonotonicClock final : public MonotonicClock {
public:
    explicit ShotMonotonicClock(const ShotTime& time) : time_(time) {}
    std::int64_t nowMs() override { return time_.elapsedMs(); }

private:
    const ShotTime& time_;
};

}  // namespace zuduzoze
