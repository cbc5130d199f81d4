#pragma once

#include <cstdint>
#include <optional>

#include "hosts/common/real_time.hpp"
#include "machine/seam/clock.hpp"
#include "program/record/start_record.hpp"

namespace zuduzoze {

// The wall clock the program reads: the local clock until the span's start is known, then
// the real time read at the offset from UTC that the zone had at the start. The program
// subtracts readings field by field, so a clock that changed its offset since the start
// (daylight saving) would make the count jump an hour; read at the start's offset, the count
// follows real time and a reading is earlier than the start exactly when its instant is.
// Within one season the two readings are the same.
class SpanClock final : public WallClock {
public:
    SpanClock(RealTime& time, const ZoneRules& zone) : time_(time), zone_(zone) {}

    // The start, a local reading, as the data file holds it. A start outside the calendar
    // (month 13, a 31 April) names no instant: the local clock is read as it is.
    void countFrom(const StartRecord& start);

    ClockReading read() override;

private:
    RealTime& time_;
    const ZoneRules& zone_;
    std::optional<std::int64_t> startOffsetMs_;
};

}  // namespace zuduzoze
