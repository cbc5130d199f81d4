/*
 * Checks zone offsets and the conversion of local readings to instants against real time zones.
 * Each case puts its zone in TZ through a guard object, then asks a fresh LocalZoneRules while the
 * guard lives. TZ belongs to the whole process, so the guard restores it before the next case.
 * Offsets are compared with fixed values, readings with mktime or, in repeated hours, with the
 * offset of the earlier instant.
 */
#include "platform/posix/local_zone_rules.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "hosts/common/local_time.hpp"
#include "support/zones.hpp"

namespace zuduzoze {
namespace {

// Sets TZ for one test and puts back what was there.
class UnderTimeZone {
public:
    explicit UnderTimeZone(const std::string& zone) {
        if (const char* old = std::getenv("TZ")) {
            // Copied before setenv runs, since the pointer from getenv may not survive a change to
            // the environment.
            old_ = old;
        }
        setenv("TZ", zone.c_str(), 1);
        // The C library keeps its own zone state; tzset makes it take up the new TZ.
        tzset();
    }
    ~UnderTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            // An unset TZ means the system's default zone, which an empty value would not, so the
            // two are restored differently.
            unsetenv("TZ");
        }
        tzset();
    }
    UnderTimeZone(const UnderTimeZone&) = delete;
    UnderTimeZone& operator=(const UnderTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// The reading is converted through a fixed offset, not through TZ, and the milliseconds are
// divided by 1000 to give seconds.
std::int64_t unixSecondsOfUtc(int year, int month, int day, int hour, int minute) {
    return instantOfLocalReading(ClockReading{year, month, day, hour, minute, 0, 0},
                                 testing::FixedOffsetZone{}) /
           1000;
}

class LocalZoneRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto why = testing::timeZonesUnavailable()) {
            GTEST_SKIP() << *why;
        }
    }
};

TEST_F(LocalZoneRulesTest, TheOffsetIsTheZonesOnEitherSideOfEachChange) {
    // Pairs lie one minute apart around a change. In New York 05:59 UTC is 01:59 at -4 hours, and
    // 06:00 UTC is 01:00 at -5. Lord Howe moves by only half an hour, from +11:00 to +10:30.
    const struct {
        const char* zone;
        int year, month, day, hour, minute;  // UTC
        int offsetMinutes;
    } cases[] = {
        {"America/New_York", 2020, 11, 1, 5, 59, -4 * 60},
        {"America/New_York", 2020, 11, 1, 6, 0, -5 * 60},
        {"America/New_York", 2021, 3, 14, 6, 59, -5 * 60},
        {"America/New_York", 2021, 3, 14, 7, 0, -4 * 60},
        {"Europe/Berlin", 2021, 3, 28, 0, 59, 60},
        {"Europe/Berlin", 2021, 3, 28, 1, 0, 120},
        {"Australia/Lord_Howe", 2021, 4, 3, 14, 59, 11 * 60},
        {"Australia/Lord_Howe", 2021, 4, 3, 15, 0, 10 * 60 + 30},
        {"Asia/Tokyo", 2021, 7, 1, 0, 0, 9 * 60},
        {"UTC", 2021, 7, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::int64_t instant = unixSecondsOfUtc(c.year, c.month, c.day, c.hour, c.minute);
        const UnderTimeZone zone(c.zone);
        SCOPED_TRACE(::testing::Message() << c.zone << " at " << instant);
        EXPECT_EQ(LocalZoneRules{}.utcOffsetSecondsAt(instant), c.offsetMinutes * 60);
    }
}

// mktime is the independent reckoning wherever a reading names one instant, and in a
// skipped hour, where it gives what the rules give; in a repeated hour the C library picks
// either instant, while the program always takes the earlier.
TEST_F(LocalZoneRulesTest, ReadingsNameTheInstantsMktimeGivesOutsideRepeatedHours) {
    // New York's 02:30 on 14 March and Lord Howe's 02:15 on 3 October fall in skipped time; 00:59
    // and 02:00 on 1 November lie just outside New York's repeated hour.
    const struct {
        const char* zone;
        int year, month, day, hour, minute;
    } cases[] = {
        {"America/New_York", 2020, 11, 1, 0, 59},
        {"America/New_York", 2020, 11, 1, 2, 0},
        {"America/New_York", 2021, 3, 14, 2, 30},
        {"America/New_York", 2021, 3, 14, 3, 0},
        {"America/New_York", 2021, 7, 4, 12, 0},
        {"Europe/Berlin", 2021, 3, 28, 2, 30},
        {"Europe/Berlin", 2021, 10, 31, 3, 0},
        {"Australia/Lord_Howe", 2021, 10, 3, 2, 15},
        {"Australia/Lord_Howe", 2021, 4, 4, 2, 0},
        {"Asia/Tokyo", 2021, 3, 14, 2, 30},
        {"UTC", 2021, 3, 14, 2, 30},
    };
    for (const auto& c : cases) {
        const UnderTimeZone zone(c.zone);
        SCOPED_TRACE(::testing::Message() << c.zone << " " << c.year << "-" << c.month << "-"
                                          << c.day << " " << c.hour << ":" << c.minute);
        std::tm local{};
        // tm_year counts from 1900 and tm_mon from 0, so March 2021 is 121 and 2.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        // -1 lets mktime work out whether summer time applies. The zero left by the initialiser
        // would claim standard time and put the July reading an hour off.
        local.tm_isdst = -1;
        const std::time_t expected = std::mktime(&local);
        const ClockReading reading{c.year, c.month, c.day, c.hour, c.minute, 0, 0};
        EXPECT_EQ(instantOfLocalReading(reading, LocalZoneRules{}), expected * 1000);
    }
}

TEST_F(LocalZoneRulesTest, ARepeatedHourNamesItsEarlierInstant) {
    // New York's 01:30 is 05:30 UTC at -4 hours and again 06:30 UTC at -5; the larger offset
    // belongs to the earlier instant.
    const struct {
        const char* zone;
        ClockReading local;
        int offsetMinutes;  // of the earlier instant
    } cases[] = {
        {"America/New_York", {2020, 11, 1, 1, 30, 0, 0}, -4 * 60},
        {"Europe/Berlin", {2021, 10, 31, 2, 30, 0, 0}, 120},
        {"Australia/Lord_Howe", {2021, 4, 4, 1, 45, 0, 0}, 11 * 60},
    };
    for (const auto& c : cases) {
        const UnderTimeZone zone(c.zone);
        SCOPED_TRACE(c.zone);
        const std::int64_t instant = instantOfLocalReading(c.local, LocalZoneRules{});
        EXPECT_EQ(offsetMsOf(c.local, instant), c.offsetMinutes * 60'000LL);
        // Asking the zone at the instant found closes the circle: the offset implied by the
        // reading must also be the one in force then.
        EXPECT_EQ(LocalZoneRules{}.utcOffsetSecondsAt(instant / 1000), c.offsetMinutes * 60);
    }
}

}  // namespace
}  // namespace zuduzoze
