#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "hosts/common/cause_line.hpp"
#include "hosts/common/command_line.hpp"
#include "hosts/common/recording_wall_clock.hpp"
#include "hosts/common/span_clock.hpp"
#include "hosts/common/start_sharing_store.hpp"
#include "hosts/window/window_host.hpp"
#include "platform/posix/local_zone_rules.hpp"
#include "platform/posix/posix_record_store.hpp"
#include "platform/posix/standard_descriptors.hpp"
#include "platform/posix/system_clock.hpp"
#include "program/control/program.hpp"

int main(int argc, char** argv) {
    using namespace zuduzoze;
    // Before the X connection can take a closed descriptor 2 and receive the report's copy.
    openMissingStandardDescriptors();
    // Arguments are looked at before anything opens, so none of them starts a span.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto answer =
            answerInformationRequest(args, "zuduzoze", ZUDUZOZE_VERSION, windowUsage())) {
        std::cout << answer->text;
        return 0;
    }
    if (!args.empty()) {
        const bool information = args[0] == "--help" || args[0] == "--version";
        std::cerr << "zuduzoze: "
                  << (information ? args[0] + " takes no other arguments"
                                  : "unknown argument '" + args[0] + "'")
                  << '\n'
                  << windowUsage();
        return 2;
    }
    SystemRealTime realTime;
    const LocalZoneRules zone;
    SpanClock spanClock(realTime, zone);
    RecordingWallClock wallClock(spanClock);
    SystemMonotonicClock monotonicClock;
    PosixRecordStore store;
    StartSharingStore programStore(store, spanClock);
    Program program(wallClock, monotonicClock, programStore);
    std::unique_ptr<window::WindowHost> host;
    try {
        host = std::make_unique<window::WindowHost>(program.screen(), [&](int code) {
            return fatalCauseLine(code, store.trouble(), wallClock.last());
        });
    } catch (const window::SdlError& error) {
        std::fprintf(stderr,
                     "zuduzoze: cannot open a window: %s (zuduzoze-shot draws the hourglass "
                     "without a display)\n",
                     error.sdlMessage().c_str());
        return 1;
    }
    const ProgramOutcome outcome = program.run(*host);
    if (outcome.holdsLastWords) {
        host->holdLastWords();
    }
    return outcome.status;
}
