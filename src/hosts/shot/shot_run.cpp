#include "hosts/shot/shot_run.hpp"

#include <memory>

#include "hosts/common/cause_line.hpp"
#include "hosts/common/recording_wall_clock.hpp"
#include "hosts/shot/headless_host.hpp"
#include "hosts/shot/shot_files.hpp"
#include "hosts/shot/stepped_clock.hpp"
#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "platform/posix/posix_record_store.hpp"
#include "platform/posix/system_clock.hpp"
#include "program/control/sequence.hpp"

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
    HeadlessHost host(*display, time, options.passes, options.durationMs, errors, [&](int code) {
        return fatalCauseLine(code, store.trouble(), wallClock.last());
    });
    Services services(*display, wallClock, monotonic, host);

    const ProgramOutcome outcome = ProgramSequence(*display, services, store).run();

    if (!writeShotFiles(options, host.finalSnapshot(), errors)) {
        return 1;
    }
    return outcome.status;
}

}  // namespace zuduzoze
