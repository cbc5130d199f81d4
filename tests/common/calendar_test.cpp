#include "hosts/common/calendar.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace zuduzoze {
namespace {

void expectReading(const ClockReading& actual, const ClockReading& expected) {
    EXPECT_EQ(actual.year, expected.year);
    EXPECT_EQ(actual.month, expected.month);
    EXPECT_EQ(actual.day, expected.day);
    EXPECT_EQ(actual.hour, expected.hour);
    EXPECT_EQ(actual.minute, expected.minute);
    EXPECT_EQ(actual.second, expected.second);
    EXPECT_EQ(actual.hundredths, expected.hundredths);
}

TEST(Calendar, MillisecondsCarryIntoEveryField) {
    const struct {
        ClockReading start;
        std::int64_t ms;
        ClockReading expected;
    } cases[] = {
        // hundredths carry into the second, minute, hour and day
        {{1995, 3, 2, 8, 5, 10, 95}, 50, {1995, 3, 2, 8, 5, 11, 0}},
        {{1995, 3, 2, 8, 5, 10, 49}, 9, {1995, 3, 2, 8, 5, 10, 49}},
        {{1995, 3, 2, 8, 59, 59, 99}, 10, {1995, 3, 2, 9, 0, 0, 0}},
        {{1995, 3, 2, 23, 59, 59, 50}, 500, {1995, 3, 3, 0, 0, 0, 0}},
        // month ends, leap days and year ends
        {{1995, 4, 30, 23, 59, 59, 0}, 1000, {1995, 5, 1, 0, 0, 0, 0}},
        {{1995, 2, 28, 12, 0, 0, 0}, 86'400'000, {1995, 3, 1, 12, 0, 0, 0}},
        {{1996, 2, 28, 12, 0, 0, 0}, 86'400'000, {1996, 2, 29, 12, 0, 0, 0}},
        {{2000, 2, 28, 23, 59, 59, 0}, 1000, {2000, 2, 29, 0, 0, 0, 0}},
        {{1900, 2, 28, 23, 59, 59, 0}, 1000, {1900, 3, 1, 0, 0, 0, 0}},
        {{1999, 12, 31, 23, 59, 59, 99}, 10, {2000, 1, 1, 0, 0, 0, 0}},
        {{9998, 12, 31, 23, 59, 59, 0}, 1000, {9999, 1, 1, 0, 0, 0, 0}},
        {{1, 1, 1, 0, 0, 0, 0}, 0, {1, 1, 1, 0, 0, 0, 0}},
        // a clock set before year 1 still counts whole days and hours
        {{0, 6, 1, 12, 0, 0, 0}, 1000, {0, 6, 1, 12, 0, 1, 0}},
        {{0, 12, 31, 23, 59, 59, 0}, 1000, {1, 1, 1, 0, 0, 0, 0}},
        {{-1, 2, 28, 23, 0, 0, 0}, 3'600'000, {-1, 3, 1, 0, 0, 0, 0}},
        // ten years, leap days included: 1994-07-15 + 3653 days
        {{1994, 7, 15, 10, 20, 30, 0}, 3653LL * 86'400'000, {2004, 7, 15, 10, 20, 30, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.year << '-' << c.start.month << '-'
                                        << c.start.day << " +" << c.ms << "ms");
        expectReading(readingAtMilliseconds(millisecondsSinceYearOne(c.start) + c.ms), c.expected);
    }
}

// The standard library's civil calendar is the independent reckoning: walking day by day
// over four centuries and a year on each side of 0001-01-01 must meet the date it names, and
// back.
TEST(Calendar, EveryDayOfFourCenturiesIsTheStandardCalendarsDate) {
    using namespace std::chrono;
    const sys_days yearOne = year{1} / January / 1;
    for (std::int64_t day = -146'097 - 366; day < 146'097 + 366; ++day) {
        const year_month_day date{yearOne + days{day}};
        const ClockReading reading = readingAtMilliseconds(day * 86'400'000);
        ASSERT_EQ(reading.year, static_cast<int>(date.year())) << "day " << day;
        ASSERT_EQ(reading.month, static_cast<int>(static_cast<unsigned>(date.month())))
            << "day " << day;
        ASSERT_EQ(reading.day, static_cast<int>(static_cast<unsigned>(date.day())))
            << "day " << day;
        ASSERT_EQ(millisecondsSinceYearOne(reading), day * 86'400'000);
    }
}

TEST(Calendar, MonthLengthsAreTheStandardCalendars) {
    using namespace std::chrono;
    for (int y = 1; y <= 401; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month_day_last last{year{y} / month{m} / std::chrono::last};
            ASSERT_EQ(daysInMonth(y, static_cast<int>(m)),
                      static_cast<int>(static_cast<unsigned>(last.day())))
                << y << "-" << m;
        }
    }
    // Two worked examples of the century rule.
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
}

}  // namespace
}  // namespace zuduzoze
