/*
 * Wires one headless run together and writes its files. Its clocks rest on one SteppedTime: the
 * host moves it on in loopPass, and the wall and monotonic clocks given to the program read it, so
 * they advance in step. Once the program has ended, the screen is copied and written out, whatever
 * the status.
 */
#include "hosts/shot/shot_run.hpp"

#include "hosts/common/cause_line.hpp"
#include "hosts/common/local_time.hpp"
#include "hosts/common/recording_wall_clock.hpp"
#include "hosts/common/span_clock.hpp"
#include "hosts/common/start_sharing_store.hpp"
#include "hosts/shot/headless_host.hpp"
#include "hosts/shot/screen_snapshot.hpp"
#include "hosts/shot/shot_files.hpp"
#include "hosts/shot/stepped_clock.hpp"
#include "platform/posix/local_zone_rules.hpp"
#include "platform/posix/posix_record_store.hpp"
#include "platform/posix/system_clock.hpp"
#include "program/control/program.hpp"

namespace zuduzoze {

int runShot(const ShotOptions& options, ShotOutputs& outputs, std::ostream& errors) {
    const LocalZoneRules zone;
    // --now is read off the local clock, as a person reads it.
    const std::int64_t start =
        options.now ? instantOfLocalReading(*options.now, zone) : SystemRealTime().unixMs();
    SteppedTime time;
    SteppedRealTime realTime(start, time);
    SpanClock spanClock(realTime, zone);
    RecordingWallClock wallClock(spanClock);
    SteppedMonotonicClock monotonic(time);
    PosixRecordStore store;
    StartSharingStore programStore(store, spanClock);
    Program program(wallClock, monotonic, programStore);
    // Called when a report is made, so it reads the store's trouble and the last clock reading as
    // they are then, not as they are here.
    HeadlessHost host(time, options.passes, options.durationMs, errors, [&](int code) {
        return fatalCauseLine(code, store.trouble(), wallClock.last());
    });

    const ProgramOutcome outcome = program.run(host);

    // The screen as the last pass left it, the day's new picture included.
    if (!writeShotFiles(outputs, takeSnapshot(program.screen()), errors)) {
        // A failed write takes precedence over the program's own status.
        return 1;
    }
    return outcome.status;
}

}  // namespace zuduzoze
