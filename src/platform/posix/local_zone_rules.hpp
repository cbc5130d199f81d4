#pragma once

#include "hosts/common/real_time.hpp"

namespace zuduzoze {

// The process's time zone: TZ, or the system's when TZ is not set, through localtime_r.
class LocalZoneRules final : public ZoneRules {
public:
    int utcOffsetSecondsAt(std::int64_t unixSeconds) const override;
};

}  // namespace zuduzoze
