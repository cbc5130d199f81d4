#pragma once

#include <cstdint>

#include "hosts/common/real_time.hpp"
#include "machine/seam/clock.hpp"

namespace zuduzoze {

// Between instants and the readings of a clock, in a zone or at a fixed offset from UTC.

// What a clock set to `offsetMs` ahead of UTC reads at the instant; hundredths truncated.
ClockReading readingAtOffset(std::int64_t unixMs, std::int64_t offsetMs);

// What the local clock reads at the instant.
ClockReading localReadingAt(std::int64_t unixMs, const ZoneRules& zone);

// The instant a local reading names. A reading in the hour that a fall-back repeats names
// the earlier of its two instants; one in the hour that a spring-forward skips lies as far
// past the change as it lies past the skipped hour's start (02:30 on a night that goes from
// 02:00 to 03:00 is the instant the clock reads 03:30), as mktime does with tm_isdst -1.
// Assumes that a zone changes its offset at most once in two days.
std::int64_t instantOfLocalReading(const ClockReading& reading, const ZoneRules& zone);

// How far the reading lies ahead of UTC if it was read at the instant.
std::int64_t offsetMsOf(const ClockReading& reading, std::int64_t unixMs);

}  // namespace zuduzoze
