/*
 * Checks the conversion between local readings and UTC instants, then a clock that, once told a
 * start, goes on reading at the offset that belongs to that start. Zones with a single change of
 * offset and a time source moved by hand make the nights of a clock change repeatable. Readings
 * are turned into text before they are compared, so a failure shows the whole date and time. The
 * last test joins the clock to a record store, which hands it the start it loads or creates.
 */
#include "hosts/common/span_clock.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hosts/common/local_time.hpp"
#include "hosts/common/start_sharing_store.hpp"
#include "program/record/start_record_file.hpp"
#include "support/fakes.hpp"
#include "support/zones.hpp"

namespace zuduzoze {
namespace {

using testing::FixedOffsetZone;
using testing::OneChangeZone;
using testing::SetRealTime;

// In seconds, the unit of the zones' offsets; readingAtOffset takes milliseconds, so its callers
// multiply by 1000 again.
constexpr int hour = 3600;
// New York's fall-back of 2020 (EDT to EST at 06:00 UTC), its spring-forward of 2021 (EST to
// EDT at 07:00 UTC) and Lord Howe's half-hour fall-back of 2021 (+11:00 to +10:30 at 15:00
// UTC).
const OneChangeZone newYorkFallBack{-4 * hour, 1'604'210'400, -5 * hour};
// The fields are the offset before the change, the Unix second of the change and the offset from
// then on.
const OneChangeZone newYorkSpringForward{-5 * hour, 1'615'705'200, -4 * hour};
const OneChangeZone lordHoweFallBack{11 * hour, 1'617'462'000, 10 * hour + 1800};

ClockReading at(int year, int month, int day, int h, int m, int s) {
    return ClockReading{year, month, day, h, m, s, 0};
}

// "YYYY-MM-DD hh:mm:ss.cc", to compare readings whole.
std::string shown(const ClockReading& r) {
    // The hundredths are not padded: a whole second ends in ".0", not ".00", and the expected
    // strings below depend on that.
    return dateText(r) + " " +
           timeText(ClockReading{r.year, r.month, r.day, r.hour, r.minute, r.second, 0}) + "." +
           std::to_string(r.hundredths);
}

// The instant as it reads in UTC.
std::string utc(std::int64_t unixMs) {
    return shown(readingAtOffset(unixMs, 0));
}

// The inverse of utc(): a default FixedOffsetZone has offset zero, so the reading is taken as UTC.
// The result is in milliseconds.
std::int64_t unixMsOf(const ClockReading& utcReading) {
    return instantOfLocalReading(utcReading, FixedOffsetZone{});
}

// In both odd cases the offset before the change decides. 01:40 on the fall-back night is taken at
// -4 hours and gives 05:40 UTC, not 06:40; the skipped 02:30 is taken at -5 hours and gives 07:30
// UTC, which New York's clocks show as 03:30.
TEST(LocalTime, AReadingNamesTheEarlierInstantOfARepeatedHourAndSkipsForwardOverAGap) {
    const struct {
        const char* what;
        // A reference, so that zones of a derived type can stand in the table; they are constants
        // of this file and outlive it.
        const ZoneRules& zone;
        ClockReading local;
        ClockReading expectedUtc;
    } cases[] = {
        {"before the fall-back", newYorkFallBack, at(2020, 11, 1, 0, 59, 59),
         at(2020, 11, 1, 4, 59, 59)},
        {"the repeated hour's start", newYorkFallBack, at(2020, 11, 1, 1, 0, 0),
         at(2020, 11, 1, 5, 0, 0)},
        {"in the repeated hour", newYorkFallBack, at(2020, 11, 1, 1, 40, 0),
         at(2020, 11, 1, 5, 40, 0)},
        {"the repeated hour's end", newYorkFallBack, at(2020, 11, 1, 1, 59, 59),
         at(2020, 11, 1, 5, 59, 59)},
        {"after the fall-back", newYorkFallBack, at(2020, 11, 1, 2, 0, 0),
         at(2020, 11, 1, 7, 0, 0)},
        {"before the spring-forward", newYorkSpringForward, at(2021, 3, 14, 1, 59, 59),
         at(2021, 3, 14, 6, 59, 59)},
        {"the skipped hour's start", newYorkSpringForward, at(2021, 3, 14, 2, 0, 0),
         at(2021, 3, 14, 7, 0, 0)},
        {"in the skipped hour", newYorkSpringForward, at(2021, 3, 14, 2, 30, 0),
         at(2021, 3, 14, 7, 30, 0)},
        {"after the spring-forward", newYorkSpringForward, at(2021, 3, 14, 3, 30, 0),
         at(2021, 3, 14, 7, 30, 0)},
        {"a day later", newYorkSpringForward, at(2021, 3, 15, 2, 30, 0), at(2021, 3, 15, 6, 30, 0)},
        {"in a repeated half hour", lordHoweFallBack, at(2021, 4, 4, 1, 45, 0),
         at(2021, 4, 3, 14, 45, 0)},
        {"after a half-hour fall-back", lordHoweFallBack, at(2021, 4, 4, 2, 0, 0),
         at(2021, 4, 3, 15, 30, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utc(instantOfLocalReading(c.local, c.zone)), shown(c.expectedUtc));
    }
    // The hundredths are kept.
    EXPECT_EQ(utc(instantOfLocalReading(ClockReading{2020, 11, 1, 1, 40, 0, 37}, newYorkFallBack)),
              "2020-11-01 05:40:00.37");
}

// 06:10 UTC is ten minutes after the fall-back, so the zone gives 01:10 at -5 hours, while the
// fixed offset of -4 hours ignores the change and gives 02:10.
TEST(LocalTime, AnInstantReadsInItsZoneAndAtAnyOffset) {
    const std::int64_t tenPastSixUtc = unixMsOf(at(2020, 11, 1, 6, 10, 0));
    EXPECT_EQ(shown(localReadingAt(tenPastSixUtc, newYorkFallBack)), "2020-11-01 01:10:00.0");
    EXPECT_EQ(shown(readingAtOffset(tenPastSixUtc, -4 * hour * 1000)), "2020-11-01 02:10:00.0");
    // 990 ms are 99 hundredths.
    EXPECT_EQ(shown(readingAtOffset(tenPastSixUtc + 990, 9 * hour * 1000)),
              "2020-11-01 15:10:00.99");
    // Before 1970 too.
    EXPECT_EQ(shown(localReadingAt(unixMsOf(at(1969, 12, 31, 23, 59, 59)), FixedOffsetZone{})),
              "1969-12-31 23:59:59.0");
}

// The clocks under test keep reading this one time source, so setUtc moves a clock that already
// exists. Tests use that to step to before, at and after a start.
class SpanClockTest : public ::testing::Test {
protected:
    void setUtc(const ClockReading& utcReading) { time.set(unixMsOf(utcReading)); }

    SetRealTime time{0};
};

// The start 01:40 on the night New York falls back: the earlier 01:40, in summer time.
TEST_F(SpanClockTest, ReadsAtTheStartsOffsetOnceTheStartIsKnown) {
    SpanClock clock(time, newYorkFallBack);
    setUtc(at(2020, 11, 1, 6, 10, 0));
    EXPECT_EQ(shown(clock.read()), "2020-11-01 01:10:00.0") << "the local clock before the start";

    // The start is taken as 05:40 UTC at -4 hours, and that offset stays in use after the zone has
    // gone to -5. Otherwise the clock would read 01:10 here, earlier than the start it counts
    // from.
    clock.countFrom(StartRecord{2020, 11, 1, 1, 40, 0});
    // 30 real minutes after the start, when the wall clock has gone back to 01:10.
    EXPECT_EQ(shown(clock.read()), "2020-11-01 02:10:00.0");
    setUtc(at(2020, 11, 1, 5, 40, 0));
    EXPECT_EQ(shown(clock.read()), "2020-11-01 01:40:00.0") << "the start itself";
    // The start's offset holds for moments before the start as well.
    setUtc(at(2020, 11, 1, 5, 39, 59));
    EXPECT_EQ(shown(clock.read()), "2020-11-01 01:39:59.0") << "a second before";
}

// 02:30 never shows on New York's clocks that night. Its instant is 07:30 UTC, when they show
// 03:30, yet the clock must read 02:30 there, or the span would begin an hour too long.
TEST_F(SpanClockTest, AStartInASkippedHourReadsAsItselfAtItsInstant) {
    SpanClock clock(time, newYorkSpringForward);
    clock.countFrom(StartRecord{2021, 3, 14, 2, 30, 0});
    setUtc(at(2021, 3, 14, 7, 30, 0));
    EXPECT_EQ(shown(clock.read()), "2021-03-14 02:30:00.0");
    setUtc(at(2021, 3, 14, 7, 29, 59));
    EXPECT_EQ(shown(clock.read()), "2021-03-14 02:29:59.0");
}

TEST_F(SpanClockTest, WithoutAChangeOfOffsetItIsTheLocalClock) {
    const FixedOffsetZone tokyo{9 * hour};
    SpanClock clock(time, tokyo);
    clock.countFrom(StartRecord{2020, 11, 1, 1, 40, 0});
    for (const ClockReading& moment :
         {at(2020, 11, 1, 6, 10, 0), at(2030, 2, 28, 23, 59, 59), at(1999, 12, 31, 15, 0, 0)}) {
        // The 450 ms check that the part of a second comes through as well; the moments lie on
        // both sides of the start.
        time.set(unixMsOf(moment) + 450);
        EXPECT_EQ(shown(clock.read()), shown(localReadingAt(time.unixMs(), tokyo)));
    }
}

// Such a start names no instant; the program's arithmetic is left to make of it what it makes
// of it today.
TEST_F(SpanClockTest, AStartOutsideTheCalendarLeavesTheLocalClock) {
    // Each start has one field out of range for its date, such as 29 February in 2021, which is no
    // leap year, or hour 24.
    const StartRecord starts[] = {
        {2020, 13, 1, 1, 40, 0}, {2021, 4, 31, 1, 40, 0},  {2021, 2, 29, 1, 0, 0},
        {2020, 11, 1, 24, 0, 0}, {2020, 11, 1, 1, 60, 0},  {0, 11, 1, 1, 40, 0},
        {2020, 11, 0, 1, 40, 0}, {2020, 11, 1, 1, 40, -1},
    };
    for (const StartRecord& start : starts) {
        SpanClock clock(time, newYorkFallBack);
        // A good start comes first, so that the bad one has something to undo: were the earlier
        // offset kept, the clock would read 02:10 instead of 01:10.
        clock.countFrom(StartRecord{2020, 11, 1, 1, 40, 0});
        clock.countFrom(start);
        setUtc(at(2020, 11, 1, 6, 10, 0));
        EXPECT_EQ(shown(clock.read()), "2020-11-01 01:10:00.0")
            << start.year << "-" << start.month << "-" << start.day << " " << start.hour << ":"
            << start.minute << ":" << start.second;
    }
}

std::vector<std::uint8_t> recordOf(const StartRecord& start) {
    const StartRecordBytes bytes = encodeStartRecord(start);
    return {bytes.begin(), bytes.end()};
}

// Both texts are the same instant, 06:10 UTC: local at the zone's -5 hours, counted at the start's
// -4. Which one the clock gives tells whether the start has reached it.
TEST_F(SpanClockTest, TheStoreSharesTheStartItReadsOrWritesAndChangesNoByte) {
    const StartRecord start{2020, 11, 1, 1, 40, 0};
    setUtc(at(2020, 11, 1, 6, 10, 0));
    const std::string local = "2020-11-01 01:10:00.0";
    const std::string counted = "2020-11-01 02:10:00.0";

    // A later run reads the file.
    {
        SpanClock clock(time, newYorkFallBack);
        testing::FakeRecordStore file;
        file.file = recordOf(start);
        StartSharingStore store(file, clock);
        StartRecord loaded;
        loadStartRecord(store, loaded);
        EXPECT_EQ(loaded, start);
        EXPECT_EQ(shown(clock.read()), counted);
    }
    // A first run writes it: the clock is read for the record before it knows a start.
    {
        SpanClock clock(time, newYorkFallBack);
        testing::FakeRecordStore file;
        StartSharingStore store(file, clock);
        std::string readForTheRecord;
        // The clock is read inside the callback that makes the bytes, so this pins the order: the
        // start may reach the clock only after the record has been made, or a first run would
        // record a time shifted by its own start.
        EXPECT_EQ(store.create([&] {
            readForTheRecord = shown(clock.read());
            return encodeStartRecord(start);
        }),
                  Creation::created);
        EXPECT_EQ(readForTheRecord, local);
        EXPECT_EQ(file.file, recordOf(start));
        EXPECT_EQ(shown(clock.read()), counted);
    }
    // A file too short for a start tells the clock nothing.
    {
        SpanClock clock(time, newYorkFallBack);
        testing::FakeRecordStore file;
        const std::vector<std::uint8_t> whole = recordOf(start);
        // Eleven bytes, one fewer than the twelve that hold a start. The store must still return
        // them unchanged.
        file.file = std::vector<std::uint8_t>(whole.begin(), whole.begin() + 11);
        StartSharingStore store(file, clock);
        EXPECT_EQ(store.readLeading(12), *file.file);
        EXPECT_EQ(shown(clock.read()), local);
    }
}

}  // namespace
}  // namespace zuduzoze
