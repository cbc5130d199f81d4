#include "hosts/common/local_time.hpp"

#include <optional>

#include "hosts/common/calendar.hpp"

namespace zuduzoze {

namespace {

// From 0001-01-01 to 1970-01-01.
constexpr std::int64_t unixEpochSinceYearOneMs = 719'162 * msPerDay;

std::int64_t offsetMsAt(std::int64_t unixMs, const ZoneRules& zone) {
    return std::int64_t{zone.utcOffsetSecondsAt(floorDivide(unixMs, 1000))} * 1000;
}

// The reading as if it were read in UTC.
std::int64_t readingAsUnixMs(const ClockReading& reading) {
    return millisecondsSinceYearOne(reading) - unixEpochSinceYearOneMs;
}

}  // namespace

ClockReading readingAtOffset(std::int64_t unixMs, std::int64_t offsetMs) {
    return readingAtMilliseconds(unixMs + offsetMs + unixEpochSinceYearOneMs);
}

ClockReading localReadingAt(std::int64_t unixMs, const ZoneRules& zone) {
    return readingAtOffset(unixMs, offsetMsAt(unixMs, zone));
}

std::int64_t instantOfLocalReading(const ClockReading& reading, const ZoneRules& zone) {
    const std::int64_t local = readingAsUnixMs(reading);
    // Offsets stay within a day of UTC, so the offsets in force a day either side of the
    // reading, taken as an instant, are those before and after any change near it.
    const std::int64_t before = offsetMsAt(local - msPerDay, zone);
    const std::int64_t after = offsetMsAt(local + msPerDay, zone);
    std::optional<std::int64_t> earliest;
    for (const std::int64_t offset : {before, after}) {
        const std::int64_t instant = local - offset;
        if (offsetMsAt(instant, zone) == offset && (!earliest || instant < *earliest)) {
            earliest = instant;
        }
    }
    // No instant shows the reading: it lies in a skipped hour, read with the offset before.
    return earliest ? *earliest : local - before;
}

std::int64_t offsetMsOf(const ClockReading& reading, std::int64_t unixMs) {
    return readingAsUnixMs(reading) - unixMs;
}

}  // namespace zuduzoze
