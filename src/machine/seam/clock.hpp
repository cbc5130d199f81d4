#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

// One reading of the local date and time, as the system clock gives it.
struct ClockReading {
    int year = 1980;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

// The local date and time (real, or faked by tests and the headless runner).
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual ClockReading read() = 0;
};

// A clock that never jumps, for the tick and for pacing; milliseconds from any origin.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::int64_t nowMs() = 0;
};

// Whether the reading's year fits the four digits of the date text: 0 to 9999.
bool dateTextHolds(const ClockReading& reading);

// "YYYY-MM-DD" of a reading that the date text holds, every field zero-padded to its width.
std::string dateText(const ClockReading& reading);

// "hh:mm:ss" of a reading, the second rounded by its hundredths; from 23:59:59.50 on the
// hour is not wrapped, so the text is "24:00:00".
std::string timeText(const ClockReading& reading);

// The number the characters at positions first..last (counted from 1) of a clock text spell,
// as a real: how the program reads its fields back out of the two texts.
Real clockTextField(const std::string& text, std::size_t first, std::size_t last);

}  // namespace zuduzoze
