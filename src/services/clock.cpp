#include "services/clock.hpp"

#include <cstdio>

namespace zuduzoze {

std::string dateText(const ClockReading& reading) {
    // The century rule of the original ("19" below 2000, else "20") spells the same four
    // digits for every year its clock could give; writing the year itself also covers the rest.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", reading.year % 10000, reading.month,
                  reading.day);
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

}  // namespace zuduzoze
