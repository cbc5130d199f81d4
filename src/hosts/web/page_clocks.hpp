#pragma once

#include "machine/seam/clock.hpp"

namespace zuduzoze::web {

// The browser's local date and time, or the reading a test set.
class PageWallClock final : public WallClock {
public:
    ClockReading read() override;
};

// The page's milliseconds since it started.
class PageMonotonicClock final : public MonotonicClock {
public:
    std::int64_t nowMs() override;
};

}  // namespace zuduzoze::web
