#pragma once

// Runs the real window program on a private X server, in a fresh directory, while the test
// types keys, closes the window, sends signals and reads the screen back.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/program_run.hpp"
#include "window/virtual_screen.hpp"

namespace zuduzoze::testing {

// For a program run under libfaketime: the sanitizer runtime would insist on coming before
// the preloaded library, and LeakSanitizer's check at exit aborts on libfaketime's futex
// handling ("The futex facility returned an unexpected error code"), so these runs check
// memory errors but not leaks; the runs with the real clock check leaks too.
inline constexpr const char* fakedClockSanitizerOptions = "detect_leaks=0:verify_asan_link_order=0";

class WindowRunTest : public ProgramRunTest {
protected:
    using Clock = std::chrono::steady_clock;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts the program in runDirectory with DISPLAY set to the private server, standard
    // input from /dev/null and standard error to errors() (or closed, and perhaps with no
    // /dev/null to open either: a tmpfs on /dev in a mount namespace of its own); `environment`
    // adds variables.
    enum class StandardError { toErrors, closed, closedWithoutDevNull };
    void start(const std::map<std::string, std::string>& environment = {},
               StandardError standardError = StandardError::toErrors,
               const std::vector<std::string>& args = {});
    // The same with the wall clock faked from this local time on ("YYYY-MM-DD hh:mm:ss"); the
    // monotonic clock, which paces frames and the tick, stays real.
    void startAt(const std::string& localTime, const std::vector<std::string>& args = {});
    // The environment that fakes the wall clock so.
    static std::map<std::string, std::string> fakedClockAt(const std::string& localTime);

    // Why the wall clock cannot be faked in this build, if it cannot; tests that fake it skip
    // then. A missing library fails in CI, where the packages are installed.
    std::optional<std::string> fakedClockUnavailable();

    // The program's window, once it is shown; fails the test after a few seconds.
    ::Window window();
    // The window's _NET_WM_NAME as xprop reads it, once the program has set one that is not
    // `other`; what it is at the deadline otherwise.
    std::string titleOtherThan(const std::string& other,
                               std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Types a key, in xdotool's names ("a", "ctrl+c"), into the program's window.
    void typeKey(const std::string& key);
    // The exit status, once the program ends within the timeout; nullopt while it runs.
    std::optional<int> exitStatusWithin(std::chrono::milliseconds timeout);
    bool stillRunningAfter(std::chrono::milliseconds wait) {
        return !exitStatusWithin(wait).has_value();
    }
    // Polls the window's picture until the text shows (in the ink colour, when one is given);
    // false at the deadline.
    bool textAppears(std::string_view shiftJis, std::optional<std::uint32_t> ink = std::nullopt,
                     bool reverse = false,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5));

    static std::unique_ptr<VirtualScreen> screen_;
    static std::string screenMissing_;
    pid_t program_ = -1;
    std::optional<::Window> window_;
};

}  // namespace zuduzoze::testing
