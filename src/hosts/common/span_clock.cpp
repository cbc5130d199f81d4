#include "hosts/common/span_clock.hpp"

#include "hosts/common/calendar.hpp"
#include "hosts/common/local_time.hpp"

namespace zuduzoze {

namespace {

bool inCalendar(const StartRecord& start) {
    return start.year >= 1 && start.year <= 9999 && start.month >= 1 && start.month <= 12 &&
           start.day >= 1 && start.day <= daysInMonth(start.year, start.month) && start.hour >= 0 &&
           start.hour <= 23 && start.minute >= 0 && start.minute <= 59 && start.second >= 0 &&
           start.second <= 59;
}

}  // namespace

void SpanClock::countFrom(const StartRecord& start) {
    startOffsetMs_.reset();
    if (!inCalendar(start)) {
        return;
    }
    const ClockReading reading{start.year, start.month,  start.day,
                               start.hour, start.minute, start.second};
    // Taken from the reading and its instant, not asked of the zone: in a skipped hour the
    // zone's offset at the instant would put the start itself an hour after its reading.
    startOffsetMs_ = offsetMsOf(reading, instantOfLocalReading(reading, zone_));
}

ClockReading SpanClock::read() {
    const std::int64_t now = time_.unixMs();
    return startOffsetMs_ ? readingAtOffset(now, *startOffsetMs_) : localReadingAt(now, zone_);
}

}  // namespace zuduzoze
