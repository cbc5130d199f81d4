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
    Display display;
    std::unique_ptr<window::WindowHost> host;
    try {
        host = std::make_unique<window::WindowHost>(display);
    } catch (const window::SdlError& error) {
        std::fprintf(stderr,
                     "zuduzoze: cannot open a window: %s (zuduzoze-shot draws the hourglass "
                     "without a display)\n",
                     error.sdlMessage().c_str());
        return 1;
    }
    SystemWallClock wallClock;
    SystemMonotonicClock monotonicClock;
    Services services(display, wallClock, monotonicClock, *host);
    host->attach(services);
    PosixRecordStore store;
    Program program(display, services, store);
    return program.run();
}
