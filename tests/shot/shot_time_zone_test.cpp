// The headless program under real time zones: --now is a reading of the local clock, and the
// count follows real time across changes of daylight saving.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/data_file.hpp"
#include "support/program_run.hpp"
#include "support/zones.hpp"

namespace {

namespace fs = std::filesystem;
using zuduzoze::testing::fileContents;

struct Moment {
    int year, month, day, hour, minute, second;
};

class ShotTimeZoneTest : public zuduzoze::testing::ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        if (const auto why = zuduzoze::testing::timeZonesUnavailable()) {
            GTEST_SKIP() << *why;
        }
    }

    void writeStart(const Moment& start) {
        std::ofstream(runDirectory / "zuduzoze.dat", std::ios::binary)
            << zuduzoze::testing::dataFileFor(start.year, start.month, start.day, start.hour,
                                              start.minute, start.second);
    }

    // Runs under the zone at the local reading `now`, with the dumps outside the data folder.
    int runIn(const std::string& zone, const std::string& now,
              const std::vector<std::string>& more = {}, const std::string& dumps = "") {
        const fs::path folder = base / (dumps.empty() ? std::string("dumps") : dumps);
        fs::create_directories(folder);
        std::vector<std::string> args = {"--now",     now,
                                         "--text",    (folder / "text.txt").string(),
                                         "--page",    (folder / "page.raw").string(),
                                         "--colours", (folder / "colours.txt").string()};
        args.insert(args.end(), more.begin(), more.end());
        return run(ZUDUZOZE_SHOT_BINARY, args, "env TZ=" + zone);
    }

    std::string row(int number) const {
        return fileContents(base / "dumps" / "text.txt")
            .substr(static_cast<std::size_t>((number - 1) * 81), 80);
    }

    // The six values of the panel as "Y years, M months, D days, h:mm:ss", or the warning.
    std::string shownCount() const {
        if (row(23).find("Set Correct Time!") != std::string::npos) {
            return "Set Correct Time!";
        }
        int values[6] = {};
        for (int i = 0; i < 6; ++i) {
            std::istringstream(row(14 + i).substr(49)) >> values[i];
        }
        std::ostringstream text;
        text << values[0] << " years, " << values[1] << " months, " << values[2] << " days, "
             << values[3] << ':' << (values[4] < 10 ? "0" : "") << values[4] << ':'
             << (values[5] < 10 ? "0" : "") << values[5];
        return text.str();
    }
};

TEST_F(ShotTimeZoneTest, TheCountFollowsRealTimeAcrossEveryChangeOfTheClock) {
    const struct {
        const char* what;
        const char* zone;
        Moment start;
        const char* now;
        const char* seconds;
        const char* shown;
    } cases[] = {
        // New York: EDT to EST at 02:00 on 2020-11-01, EST to EDT at 02:00 on 2021-03-14.
        {"a span across a fall-back",
         "America/New_York",
         {2020, 11, 1, 0, 30, 0},
         "2020-11-01 03:30:00",
         "0",
         "0 years, 0 months, 0 days, 4:00:00"},
        {"a span across a spring-forward",
         "America/New_York",
         {2021, 3, 14, 1, 30, 0},
         "2021-03-14 03:30:00",
         "0",
         "0 years, 0 months, 0 days, 1:00:00"},
        {"the second of a fall-back, while running",
         "America/New_York",
         {2020, 10, 31, 0, 0, 0},
         "2020-11-01 01:59:59",
         "1",
         "0 years, 0 months, 1 days, 2:00:00"},
        {"the second of a spring-forward, while running",
         "America/New_York",
         {2021, 3, 13, 0, 0, 0},
         "2021-03-14 01:59:59",
         "1",
         "0 years, 0 months, 1 days, 2:00:00"},
        {"summer to winter",
         "America/New_York",
         {2020, 7, 1, 12, 0, 0},
         "2021-01-01 12:00:00",
         "0",
         "0 years, 6 months, 0 days, 1:00:00"},
        // The clock reads 01:10 again half an hour after the start.
        {"a start in the hour before a fall-back",
         "America/New_York",
         {2020, 11, 1, 1, 40, 0},
         "2020-11-01 01:40:00",
         "1800",
         "0 years, 0 months, 0 days, 0:30:00"},
        // 01:30 in summer time, two hours before 02:30 in winter time.
        {"a start in the repeated hour",
         "America/New_York",
         {2020, 11, 1, 1, 30, 0},
         "2020-11-01 02:30:00",
         "0",
         "0 years, 0 months, 0 days, 2:00:00"},
        // 02:30 that night is the instant the clock reads 03:30.
        {"a start in the skipped hour, at its instant",
         "America/New_York",
         {2021, 3, 14, 2, 30, 0},
         "2021-03-14 03:30:00",
         "0",
         "0 years, 0 months, 0 days, 0:00:00"},
        {"a start in the skipped hour, a second before",
         "America/New_York",
         {2021, 3, 14, 2, 30, 0},
         "2021-03-14 03:29:59",
         "0",
         "Set Correct Time!"},
        {"a start in the skipped hour, later",
         "America/New_York",
         {2021, 3, 14, 2, 30, 0},
         "2021-03-14 04:00:00",
         "0",
         "0 years, 0 months, 0 days, 0:30:00"},
        // Berlin: CEST to CET at 03:00 on 2021-10-31, CET to CEST at 02:00 on 2021-03-28.
        {"Berlin's fall-back",
         "Europe/Berlin",
         {2021, 10, 31, 1, 0, 0},
         "2021-10-31 04:00:00",
         "0",
         "0 years, 0 months, 0 days, 4:00:00"},
        {"Berlin's spring-forward",
         "Europe/Berlin",
         {2021, 3, 28, 1, 0, 0},
         "2021-03-28 04:00:00",
         "0",
         "0 years, 0 months, 0 days, 2:00:00"},
        {"Berlin, a start in the repeated hour",
         "Europe/Berlin",
         {2021, 10, 31, 2, 30, 0},
         "2021-10-31 02:30:00",
         "3600",
         "0 years, 0 months, 0 days, 1:00:00"},
        // Lord Howe moves half an hour: +11:00 to +10:30 at 02:00 on 2021-04-04, back at
        // 02:00 on 2021-10-03.
        {"Lord Howe's half-hour fall-back",
         "Australia/Lord_Howe",
         {2021, 4, 4, 1, 0, 0},
         "2021-04-04 02:00:00",
         "0",
         "0 years, 0 months, 0 days, 1:30:00"},
        {"Lord Howe's half-hour spring-forward",
         "Australia/Lord_Howe",
         {2021, 10, 3, 1, 45, 0},
         "2021-10-03 02:45:00",
         "0",
         "0 years, 0 months, 0 days, 0:30:00"},
        {"Lord Howe, a start in the repeated half hour",
         "Australia/Lord_Howe",
         {2021, 4, 4, 1, 45, 0},
         "2021-04-04 01:45:00",
         "1800",
         "0 years, 0 months, 0 days, 0:30:00"},
        // Without daylight saving the count is the clock's, as it always was.
        {"Tokyo on New York's fall-back",
         "Asia/Tokyo",
         {2020, 11, 1, 0, 30, 0},
         "2020-11-01 03:30:00",
         "0",
         "0 years, 0 months, 0 days, 3:00:00"},
        {"Tokyo on Berlin's spring-forward",
         "Asia/Tokyo",
         {2021, 3, 28, 1, 0, 0},
         "2021-03-28 04:00:00",
         "0",
         "0 years, 0 months, 0 days, 3:00:00"},
        {"Tokyo, summer to winter",
         "Asia/Tokyo",
         {2020, 7, 1, 12, 0, 0},
         "2021-01-01 12:00:00",
         "0",
         "0 years, 6 months, 0 days, 0:00:00"},
        {"UTC on New York's spring-forward",
         "UTC",
         {2021, 3, 14, 1, 30, 0},
         "2021-03-14 03:30:00",
         "0",
         "0 years, 0 months, 0 days, 2:00:00"},
        {"UTC, a second before the start",
         "UTC",
         {2021, 3, 14, 2, 30, 0},
         "2021-03-14 02:29:59",
         "0",
         "Set Correct Time!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeStart(c.start);
        ASSERT_EQ(runIn(c.zone, c.now, {"--seconds", c.seconds, "--passes", "2000"}), 0)
            << errors();
        EXPECT_EQ(shownCount(), c.shown);
    }
}

// Ten years of real time from a start in summer time end in winter time, an hour earlier on
// the clock than the same date and time of day.
TEST_F(ShotTimeZoneTest, TenYearsLandAtTenYearsOfRealTime) {
    const struct {
        const char* zone;
        const char* lastSecond;
        const char* tenYears;
    } cases[] = {
        {"America/New_York", "2030-03-09 10:59:59", "2030-03-09 11:00:00"},
        {"Asia/Tokyo", "2030-03-09 11:59:59", "2030-03-09 12:00:00"},
        {"UTC", "2030-03-09 11:59:59", "2030-03-09 12:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        writeStart({2020, 3, 9, 12, 0, 0});
        ASSERT_EQ(runIn(c.zone, c.lastSecond), 0) << errors();
        EXPECT_EQ(shownCount(), "9 years, 11 months, 30 days, 23:59:59");
        EXPECT_EQ(row(25).find("Time Flies"), std::string::npos);

        ASSERT_EQ(runIn(c.zone, c.lastSecond, {"--seconds", "1", "--passes", "1000"}), 0)
            << errors();
        EXPECT_EQ(shownCount(), "10 years, 0 months, 0 days, 0:00:00");
        EXPECT_NE(row(25).find("Time Flies Like an Arrow!"), std::string::npos);

        ASSERT_EQ(runIn(c.zone, c.tenYears), 0) << errors();
        EXPECT_NE(row(25).find("Time Flies Like an Arrow!"), std::string::npos);
    }
}

// A first run records the --now reading as the clock shows it; in a skipped hour the clock
// never shows it, and shows the reading an hour on instead.
TEST_F(ShotTimeZoneTest, AFirstRunRecordsTheLocalClock) {
    const struct {
        const char* zone;
        const char* now;
        Moment recorded;
    } cases[] = {
        {"America/New_York", "2020-11-01 01:30:00", {2020, 11, 1, 1, 30, 0}},
        {"America/New_York", "2020-07-01 12:00:00", {2020, 7, 1, 12, 0, 0}},
        {"America/New_York", "2021-03-14 02:30:00", {2021, 3, 14, 3, 30, 0}},
        {"Australia/Lord_Howe", "2021-10-03 02:15:00", {2021, 10, 3, 2, 45, 0}},
        {"Asia/Tokyo", "2021-03-14 02:30:00", {2021, 3, 14, 2, 30, 0}},
        {"UTC", "2021-03-28 02:30:00", {2021, 3, 28, 2, 30, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.now);
        fs::remove(runDirectory / "zuduzoze.dat");
        ASSERT_EQ(runIn(c.zone, c.now, {"--seconds", "2", "--passes", "100"}), 0) << errors();
        const Moment& r = c.recorded;
        EXPECT_EQ(
            fileContents(runDirectory / "zuduzoze.dat"),
            zuduzoze::testing::dataFileFor(r.year, r.month, r.day, r.hour, r.minute, r.second));
        EXPECT_EQ(shownCount(), "0 years, 0 months, 0 days, 0:00:02");
    }
}

// Every dump, first run and later run, is the same in Tokyo and in UTC, whose outputs the
// golden pictures and the gallery hold; also on dates when other zones change their clocks.
TEST_F(ShotTimeZoneTest, WithoutDaylightSavingEveryOutputIsTheSame) {
    const char* const dumps[] = {"text.txt", "page.raw", "colours.txt"};
    const struct {
        const char* firstRun;
        const char* laterRun;
    } spans[] = {
        {"2020-11-01 01:30:00", "2021-03-14 02:30:00"},
        {"2021-03-28 01:59:58", "2021-10-31 02:59:58"},
    };
    for (const auto& span : spans) {
        SCOPED_TRACE(span.firstRun);
        std::string records[2];
        int z = 0;
        for (const char* zone : {"Asia/Tokyo", "UTC"}) {
            fs::remove(runDirectory / "zuduzoze.dat");
            ASSERT_EQ(runIn(zone, span.firstRun, {"--seconds", "3", "--passes", "300"},
                            std::string(zone) == "UTC" ? "utc-first" : "tokyo-first"),
                      0)
                << errors();
            records[z++] = fileContents(runDirectory / "zuduzoze.dat");
            ASSERT_EQ(runIn(zone, span.laterRun, {"--seconds", "3", "--passes", "300"},
                            std::string(zone) == "UTC" ? "utc-later" : "tokyo-later"),
                      0)
                << errors();
        }
        EXPECT_EQ(records[0], records[1]);
        for (const char* run : {"first", "later"}) {
            for (const char* dump : dumps) {
                SCOPED_TRACE(std::string(run) + " " + dump);
                const std::string tokyo = fileContents(base / ("tokyo-" + std::string(run)) / dump);
                ASSERT_FALSE(tokyo.empty());
                EXPECT_TRUE(tokyo == fileContents(base / ("utc-" + std::string(run)) / dump));
            }
        }
    }
}

}  // namespace
