/*
 * Puts the browser's time zone, real time and monotonic time behind the program's clock
 * interfaces.
 */
#include "hosts/web/page_clocks.hpp"

#include <cmath>

#include "hosts/common/local_time.hpp"
#include "hosts/web/page_bridge.hpp"

namespace zuduzoze::web {

int PageZoneRules::utcOffsetSecondsAt(std::int64_t unixSeconds) const {
    return browserUtcOffsetSecondsAt(static_cast<double>(unixSeconds));
}

PageRealTime::PageRealTime(const ZoneRules& zone) {
    // Asked once, at construction; the zone turns the local reading into an instant.
    if (const auto reading = fixedClockReading()) {
        fixedUnixMs_ = instantOfLocalReading(*reading, zone);
    }
}

std::int64_t PageRealTime::unixMs() {
    // Floor also rounds down before 1970: -0.5 becomes -1, not 0.
    return fixedUnixMs_ ? *fixedUnixMs_ : static_cast<std::int64_t>(std::floor(realTimeMs()));
}

std::int64_t PageMonotonicClock::nowMs() {
    return static_cast<std::int64_t>(monotonicMs());
}

}  // namespace zuduzoze::web
