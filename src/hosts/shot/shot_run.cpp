#include "hosts/shot/shot_run.hpp"

#include "hosts/common/cause_line.hpp"
#include "hosts/common/recording_wall_clock.hpp"
#include "hosts/shot/headless_host.hpp"
#include "hosts/shot/screen_snapshot.hpp"
#include "hosts/shot/shot_files.hpp"
#include "hosts/shot/stepped_clock.hpp"
#include "platform/posix/posix_record_store.hpp"
#include "platform/posix/system_clock.hpp"
#include "program/control/program.hpp"

namespace zuduzoze {

int runShot(const ShotOptions& options, ShotOutputs& outputs, std::ostream& errors) {
    const ClockReading start = options.now ? *options.now : SystemWallClock().read();
    SteppedTime time;
    SteppedWallClock steppedClock(start, time);
    RecordingWallClock wallClock(steppedClock);
    SteppedMonotonicClock monotonic(time);
    PosixRecordStore store;
    Program program(wallClock, monotonic, store);
    HeadlessHost host(time, options.passes, options.durationMs, errors, [&](int code) {
        return fatalCauseLine(code, store.trouble(), wallClock.last());
    });

    const ProgramOutcome outcome = program.run(host);

    // The screen as the last pass left it, the day's new picture included.
    if (!writeShotFiles(outputs, takeSnapshot(program.screen()), errors)) {
        return 1;
    }
    return outcome.status;
}

}  // namespace zuduzoze
