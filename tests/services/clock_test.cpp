/*
 * Checks how a clock reading becomes the time and date texts. Each is made from the reading alone,
 * so a time that rounds past midnight cannot move the date.
 */
#include "machine/seam/clock.hpp"

#include <gtest/gtest.h>

namespace zuduzoze {
namespace {

// Sets the time fields only; the date keeps its defaults, which timeText does not show.
ClockReading at(int hour, int minute, int second, int hundredths) {
    ClockReading reading;
    reading.hour = hour;
    reading.minute = minute;
    reading.second = second;
    reading.hundredths = hundredths;
    return reading;
}

// From 50 hundredths on a second is added and carried upward: 9:59:59.50 gives 10:00:00. The carry
// stops at the hours, so 23:59:59.50 gives 24:00:00 and not 00:00:00.
TEST(TimeText, RoundsTheHalfSecondUpAndNeverWrapsTheHour) {
    const struct {
        ClockReading reading;
        const char* expected;
    } cases[] = {
        {at(9, 5, 7, 49), "09:05:07"},    {at(9, 5, 7, 50), "09:05:08"},
        {at(9, 59, 59, 50), "10:00:00"},  {at(23, 59, 59, 49), "23:59:59"},
        {at(23, 59, 59, 50), "24:00:00"}, {at(0, 0, 0, 0), "00:00:00"},
        {at(12, 34, 59, 99), "12:35:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeText(c.reading), c.expected);
    }
}

// Short fields are filled with zeros, so year 7 is written as 0007.
TEST(DateText, WritesFourDigitYearAndPaddedFields) {
    const struct {
        int year, month, day;
        const char* expected;
    } cases[] = {
        {2000, 1, 5, "2000-01-05"},   {1999, 12, 31, "1999-12-31"}, {1980, 1, 1, "1980-01-01"},
        {2099, 12, 31, "2099-12-31"}, {2150, 6, 9, "2150-06-09"},   {7, 3, 4, "0007-03-04"},
    };
    for (const auto& c : cases) {
        ClockReading reading;
        reading.year = c.year;
        reading.month = c.month;
        reading.day = c.day;
        EXPECT_EQ(dateText(reading), c.expected);
    }
}

}  // namespace
}  // namespace zuduzoze
