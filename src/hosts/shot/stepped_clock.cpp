/*
 * Computes the current reading as the start plus elapsed time.
 */
#include "hosts/shot/stepped_clock.hpp"

#include "hosts/shot/calendar.hpp"

namespace zuduzoze {

ClockReading SteppedWallClock::read() {
    return addMilliseconds(start_, time_.elapsedMs());
}

}  // namespace zuduzoze
