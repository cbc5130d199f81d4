/*
 * Turns each clock's seconds and nanoseconds into whole milliseconds, dropping the rest: 2 s and
 * 1,999,999 ns give 2001.
 */
#include "platform/posix/system_clock.hpp"

#include <ctime>

namespace zuduzoze {

std::int64_t SystemRealTime::unixMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

std::int64_t SystemMonotonicClock::nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace zuduzoze
