/*
 * Runs the whole program without a window and writes what its screen showed. One stepped time
 * drives both clocks and is also handed to the host, so they agree on how much time has passed.
 * The program must finish before the host's final snapshot is written out.
 */
#include "host/shot/shot_run.hpp"

#include <memory>

#include "control/sequence.hpp"
#include "display/display.hpp"
#include "host/common/cause_line.hpp"
#include "host/common/posix_record_store.hpp"
#include "host/common/recording_wall_clock.hpp"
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
    SteppedWallClock steppedClock(start, time);
    RecordingWallClock wallClock(steppedClock);
    SteppedMonotonicClock monotonic(time);
    PosixRecordStore store;
    // The callback refers to the store and the wall clock, so both are declared before the host
    // and outlive it. It looks up the store's trouble and the last clock reading only when called.
    HeadlessHost host(*display, time, options.passes, options.durationMs, errors, [&](int code) {
        return fatalCauseLine(code, store.trouble(), wallClock.last());
    });
    Services services(*display, wallClock, monotonic, host);

    const ProgramOutcome outcome = ProgramSequence(*display, services, store).run();

    // A failed output file takes precedence over the program's own exit status.
    if (!writeShotFiles(options, host.finalSnapshot(), errors)) {
        return 1;
    }
    return outcome.status;
}

}  // namespace zuduzoze
