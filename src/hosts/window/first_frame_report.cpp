/*
 * Prints the monotonic time of the first presented frame, if the environment asked for it when the
 * object was made; later calls return at once.
 */
#include "hosts/window/first_frame_report.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace zuduzoze::window {

namespace {

bool requested() {
    const char* const value = std::getenv("ZUDUZOZE_REPORT_FIRST_FRAME");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

FirstFrameReport::FirstFrameReport() : pending_(requested()) {}

void FirstFrameReport::framePresented() {
    if (!pending_) {
        return;
    }
    pending_ = false;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds are cut to microseconds and padded to six digits: 5000000 ns prints as .005000.
    std::fprintf(stderr, "zuduzoze: first frame presented at monotonic %lld.%06ld s\n",
                 static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
}

}  // namespace zuduzoze::window
