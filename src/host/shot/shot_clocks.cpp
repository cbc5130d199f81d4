/*
 * Gives the wall-clock time as the start reading plus the run's fake elapsed milliseconds.
 */
#include "host/shot/shot_clocks.hpp"

#include "host/shot/calendar.hpp"

namespace zuduzoze {

ClockReading ShotWallClock::read() {
    return addMilliseconds(start_, time_.elapsedMs());
}

}  // namespace zuduzoze
