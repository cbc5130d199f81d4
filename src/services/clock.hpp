#pragma once

#include <cstdint>
#include <string>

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

// "YYYY-MM-DD" of a reading, every field zero-padded to its width.
std::string dateText(const ClockReading& reading);

// "hh:mm:ss" of a reading, the second rounded by its hundredths; from 23:59:59.50 on the
// hour is not wrapped, so the text is "24:00:00".
std::string timeText(const ClockReading& reading);

}  // namespace zuduzoze
