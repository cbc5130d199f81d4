#include "machine/seam/clock.hpp"

#include <cstdio>

namespace zuduzoze {

bool dateTextHolds(const ClockReading& reading) {
    return reading.year >= 0 && reading.year <= 9999;
}

std::string dateText(const ClockReading& reading) {
    // "19" below 2000, "20" from then on, then the last two digits: that is the year itself
    // for 1980 to 2099, every year the clock can give, and writing the year covers the rest
    // the date text holds.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", reading.year, reading.month, reading.day);
    return text;
}

std::string timeText(const ClockReading& reading) {
    int hour = reading.hour;
    int minute = reading.minute;
    int second = reading.second;
    if (reading.hundredths >= 50) {
        ++second;
    }
    if (second == 60) {
        second = 0;
        ++minute;
    }
    if (minute == 60) {
        minute = 0;
        ++hour;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

Real clockTextField(const std::string& text, std::size_t first, std::size_t last) {
    Real value = 0;
    for (std::size_t position = first; position <= last && position <= text.size(); ++position) {
        value = value * 10 + static_cast<Real>(text[position - 1] - '0');
    }
    return value;
}

}  // namespace zuduzoze
