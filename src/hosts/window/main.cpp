#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "hosts/common/cause_line.hpp"
#include "hosts/common/command_line.hpp"
#include "hosts/common/recording_wall_clock.hpp"
#include "hosts/common/span_clock.hpp"
#include "hosts/common/start_sharing_store.hpp"
#include "hosts/common/window_options.hpp"
#include "hosts/common/window_place.hpp"
#include "hosts/window/window_host.hpp"
#include "platform/posix/local_zone_rules.hpp"
#include "platform/posix/posix_record_store.hpp"
#include "platform/posix/settings_file.hpp"
#include "platform/posix/standard_descriptors.hpp"
#include "platform/posix/system_clock.hpp"
#include "program/control/program.hpp"
#include "program/record/unwritten_record_store.hpp"

namespace {

using namespace zuduzoze;

std::optional<std::string> variable(const char* name) {
    const char* const value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// The window's place from the last run, and the file it is kept in.
struct RememberedPlace {
    std::optional<SettingsFile> file;
    std::optional<WindowPlace> place;
};

RememberedPlace rememberedPlace() {
    RememberedPlace remembered{SettingsFile::named("window"), std::nullopt};
    if (!remembered.file) {
        return remembered;
    }
    const std::optional<std::string> text = remembered.file->read();
    if (!text) {
        return remembered;
    }
    remembered.place = placeFromText(*text);
    if (!remembered.place) {
        std::fprintf(stderr, "zuduzoze: ignoring %s, which holds no window place\n",
                     remembered.file->path().c_str());
    }
    return remembered;
}

void rememberPlace(const RememberedPlace& remembered, const std::optional<WindowPlace>& place) {
    if (!remembered.file || !place || place == remembered.place) {
        return;
    }
    if (const auto trouble = remembered.file->replace(placeText(*place))) {
        std::fprintf(stderr, "zuduzoze: the window's place is not remembered: %s\n",
                     trouble->c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Before the X connection can take a closed descriptor 2 and receive the report's copy.
    openMissingStandardDescriptors();
    // Arguments are looked at before anything opens, so none of them starts a span.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto answer =
            answerInformationRequest(args, "zuduzoze", ZUDUZOZE_VERSION, windowUsage())) {
        std::cout << answer->text;
        return 0;
    }
    const bool information = !args.empty() && (args[0] == "--help" || args[0] == "--version");
    const auto parsed = parseWindowOptions(args, variable("XSCREENSAVER_WINDOW"));
    if (information || std::holds_alternative<std::string>(parsed)) {
        std::cerr << "zuduzoze: "
                  << (information ? args[0] + " takes no other arguments"
                                  : std::get<std::string>(parsed))
                  << '\n'
                  << windowUsage();
        return 2;
    }
    const WindowOptions& options = std::get<WindowOptions>(parsed);
    // A screen saver only looks on: it neither starts a span nor moves the window's place.
    const bool looksOn = options.saver.has_value();
    const RememberedPlace remembered = looksOn ? RememberedPlace{} : rememberedPlace();

    SystemRealTime realTime;
    const LocalZoneRules zone;
    SpanClock spanClock(realTime, zone);
    RecordingWallClock wallClock(spanClock);
    SystemMonotonicClock monotonicClock;
    PosixRecordStore dataFile;
    UnwrittenRecordStore unwritten(dataFile);
    StartSharingStore programStore(looksOn ? static_cast<RecordStore&>(unwritten) : dataFile,
                                   spanClock);
    Program program(wallClock, monotonicClock, programStore);
    if (looksOn) {
        // A saver that deactivates sends SIGTERM as it destroys the window, and the window's
        // going may already have ended the program: once the host's own handler is gone, the
        // signal must not end the process by its default action.
        std::signal(SIGTERM, SIG_IGN);
    }
    std::unique_ptr<window::WindowHost> host;
    try {
        host = std::make_unique<window::WindowHost>(
            program.screen(),
            [&](int code) { return fatalCauseLine(code, dataFile.trouble(), wallClock.last()); },
            window::WindowSettings{options, remembered.place},
            [&program] { return program.elapsed(); });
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
    if (!looksOn) {
        rememberPlace(remembered, host->place());
    }
    return outcome.status;
}
