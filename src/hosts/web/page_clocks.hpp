#pragma once

#include <cstdint>
#include <optional>

#include "hosts/common/real_time.hpp"
#include "machine/seam/clock.hpp"

namespace zuduzoze::web {

// The browser's time zone, through Date's getTimezoneOffset.
class PageZoneRules final : public ZoneRules {
public:
    int utcOffsetSecondsAt(std::int64_t unixSeconds) const override;
};

// The browser's real time, or the instant of the local reading a test set, standing still.
class PageRealTime final : public RealTime {
public:
    explicit PageRealTime(const ZoneRules& zone);
    std::int64_t unixMs() override;

private:
    std::optional<std::int64_t> fixedUnixMs_;
};

// The page's milliseconds since it started.
class PageMonotonicClock final : public MonotonicClock {
public:
    std::int64_t nowMs() override;
};

}  // namespace zuduzoze::web
