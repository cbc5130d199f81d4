#include "hosts/web/page_clocks.hpp"

#include "hosts/web/page_bridge.hpp"

namespace zuduzoze::web {

ClockReading PageWallClock::read() {
    return localClock();
}

std::int64_t PageMonotonicClock::nowMs() {
    return static_cast<std::int64_t>(monotonicMs());
}

}  // namespace zuduzoze::web
