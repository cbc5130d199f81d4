/*
 * Runs the program in a desktop window. The display is created first, the window host is opened on
 * it, and the services tie both to the system clocks before the program sequence runs to its end.
 * The sequence's outcome supplies the exit status.
 */
#include <cstdio>
#include <memory>

#include "control/sequence.hpp"
#include "display/display.hpp"
#include "host/common/posix_record_store.hpp"
#include "host/common/system_clock.hpp"
#include "host/window/window_host.hpp"
#include "services/services.hpp"

int main() {
    using namespace zuduzoze;
    // The display holds two pages and the finished frame; keep it off the stack.
    auto display = std::make_unique<Display>();
    // Declared outside the try block so it lives on after it, and after the display so it is
    // destroyed first.
    std::unique_ptr<window::WindowHost> host;
    try {
        host = std::make_unique<window::WindowHost>(*display);
    } catch (const window::SdlError& error) {
        std::fprintf(stderr,
                     "zuduzoze: cannot open a window: %s (zuduzoze-shot draws the hourglass "
                     "without a display)\n",
                     error.sdlMessage().c_str());
        return 1;
    }
    SystemWallClock wallClock;
    SystemMonotonicClock monotonicClock;
    Services services(*display, wallClock, monotonicClock, *host);
    PosixRecordStore store;
    const ProgramOutcome outcome = ProgramSequence(*display, services, store).run();
    // Must happen while the host still exists, as returning from main destroys it.
    if (outcome.holdsLastWords) {
        host->holdLastWords();
    }
    return outcome.status;
}
