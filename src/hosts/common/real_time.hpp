#pragma once

#include <cstdint>

namespace zuduzoze {

// Real time as an instant: milliseconds since 1970-01-01 00:00:00 UTC, leap seconds not
// counted. A clock set wrong gives a wrong instant, not a wrong calendar.
class RealTime {
public:
    virtual ~RealTime() = default;
    virtual std::int64_t unixMs() = 0;
};

// The local time zone: which offset from UTC its clocks show at an instant. Daylight saving,
// a half-hour change and a zone's own history are all in this one answer.
class ZoneRules {
public:
    virtual ~ZoneRules() = default;
    // Seconds east of UTC, at the instant `unixSeconds` seconds after 1970-01-01 00:00:00 UTC.
    virtual int utcOffsetSecondsAt(std::int64_t unixSeconds) const = 0;
};

}  // namespace zuduzoze
