/*
 * Gives the wall-clock time as a fixed start reading plus the milliseconds the shared stepped time
 * has counted.
 */
#include "host/common/stepped_clock.hpp"

#include "host/common/calendar.hpp"

namespace zuduzoze {

ClockReading SteppedWallClock::read() {
    return addMilliseconds(start_, time_.elapsedMs());
}

}  // namespace zuduzoze
