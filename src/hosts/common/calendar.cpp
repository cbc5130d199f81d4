/*
 * Converts between calendar readings and a signed count of milliseconds from the start of year 1.
 * Both directions go through a day number and split it into 400-year eras of 146,097 days, with
 * years that begin in March. The two date helpers must stay exact inverses, so a change to the
 * constants of one needs the same change in the other.
 */
#include "hosts/common/calendar.hpp"

namespace zuduzoze {

namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 0001-01-01, counting March as the first month so that the leap day comes last.
std::int64_t daysSinceYearOne(int year, int month, int day) {
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = floorDivide(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = (month + 9) % 12;
    // March to July have 153 days, and the pattern repeats, so this gives the days before a month:
    // April (1) gives 155 / 5 = 31, May (2) gives 308 / 5 = 61.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 0001-01-01 lies 306 days after 0000-03-01.
    return era * 146'097 + dayOfEra - 306;
}

void setDate(std::int64_t days, ClockReading& reading) {
    const std::int64_t fromMarchOfYearZero = days + 306;
    const std::int64_t era = floorDivide(fromMarchOfYearZero, 146'097);
    const std::int64_t dayOfEra = fromMarchOfYearZero - era * 146'097;
    // Takes the leap days out before dividing by 365. Day 1460 is the leap day that ends year 3 of
    // the era: (1460 - 1) / 365 = 3, where a plain division would give 4.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    reading.year = static_cast<int>(era * 400 + yearOfEra + (month <= 2 ? 1 : 0));
    reading.month = static_cast<int>(month);
    reading.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
}

}  // namespace

int daysInMonth(int year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) {
        return 29;
    }
    // The month must be 1 to 12, as it indexes the table unchecked.
    return lengths[month - 1];
}

std::int64_t millisecondsSinceYearOne(const ClockReading& reading) {
    const std::int64_t seconds = reading.hour * 3600 + reading.minute * 60 + reading.second;
    return daysSinceYearOne(reading.year, reading.month, reading.day) * msPerDay + seconds * 1000 +
           reading.hundredths * 10;
}

ClockReading readingAtMilliseconds(std::int64_t ms) {
    ClockReading reading;
    // Rounding down keeps the time of day from going negative: -1 ms gives day -1 and 86,399,999
    // ms, which is 0000-12-31 23:59:59.99.
    const std::int64_t days = floorDivide(ms, msPerDay);
    setDate(days, reading);
    const std::int64_t msOfDay = ms - days * msPerDay;
    reading.hour = static_cast<int>(msOfDay / 3'600'000);
    reading.minute = static_cast<int>(msOfDay / 60'000 % 60);
    reading.second = static_cast<int>(msOfDay / 1000 % 60);
    reading.hundredths = static_cast<int>(msOfDay % 1000 / 10);
    return reading;
}

}  // namespace zuduzoze
