#include "host/shot/shot_run.hpp"

#include <memory>

#include "control/sequence.hpp"
#include "display/display.hpp"
#include "host/common/posix_record_store.hpp"
#include "host/common/stepped_clock.hpp"
#include "host/common/system_clock.hpp"
#include "host/shot/headless_host.hpp"
#include "host/shot/shot_files.hpp"
#include "services/services.hpp"

namespace zuduzoze {

int runShot(const ShotOptions& options, std::ostream& errors) {
    const ClockReading start = options.now ? *options.now : SystemWallClock().read();
    // The display holds two pages; keep it off the stack.
    auto display = std::make_unique<Display>();
    SteppedTime time;
    SteppedWallClock wallClock(start, time);
    SteppedMonotonicClock monotonic(time);
    HeadlessHost host(*display, time, options.passes, options.durationMs, errors);
    Services services(*display, wallClock, monotonic, host);

    PosixRecordStore store;
    const ProgramOutcome outcome = ProgramSequence(*display, services, store).run();

    if (!writeShotFiles(options, host.finalSnapshot(), errors)) {
        return 1;
    }
    return outcome.status;
}

}  // namespace zuduzoze
