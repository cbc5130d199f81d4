#pragma once

#include <cstdint>

#include "machine/seam/clock.hpp"

namespace zuduzoze {

// Gregorian calendar arithmetic without any time zone: proleptic, so that year 0 and those
// before it (as a clock set wrong may give) count like the others.

inline constexpr std::int64_t msPerDay = 86'400'000;

// Division rounding down for a positive divisor, so that days and eras before year 1 count
// like those after.
constexpr std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

int daysInMonth(int year, int month);

// Milliseconds from 0001-01-01 00:00:00.00 to the reading.
std::int64_t millisecondsSinceYearOne(const ClockReading& reading);

// The reading that lies ms milliseconds after 0001-01-01 00:00:00.00 (before it when
// negative); hundredths truncated.
ClockReading readingAtMilliseconds(std::int64_t ms);

}  // namespace zuduzoze
