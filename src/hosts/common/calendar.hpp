#pragma once

#include <cstdint>

#include "machine/seam/clock.hpp"

namespace zuduzoze {

// Gregorian calendar arithmetic without any time zone: proleptic, so that year 0 and those
// before it (as a clock set wrong may give) count like the others.

int daysInMonth(int year, int month);

// Milliseconds from 0001-01-01 00:00:00.00 to the reading.
std::int64_t millisecondsSinceYearOne(const ClockReading& reading);

// The reading that lies ms milliseconds after 0001-01-01 00:00:00.00 (before it when
// negative); hundredths truncated.
ClockReading readingAtMilliseconds(std::int64_t ms);

}  // namespace zuduzoze
