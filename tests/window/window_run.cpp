/*
 * Runs the window program as a child process on a virtual X server shared by the tests of a suite,
 * and lets a test act on it and observe it from outside. start() forks the program and keeps its
 * pid in program_; window() finds its window and remembers it for the title, key and text helpers.
 * Those helpers poll until a deadline, as the program draws and ends in its own time.
 * exitStatusWithin() reaps the child, and TearDown() kills one that is still running.
 */
#include "window/window_run.hpp"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "window/screen_text.hpp"

extern char** environ;

namespace zuduzoze::testing {

namespace {

constexpr auto windowTimeout = std::chrono::seconds(10);

// Only the exact text "true" counts; an unset CI or "1" does not.
bool inContinuousIntegration() {
    const char* const ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// The map keeps one entry for each name, so a change replaces the inherited value instead of
// standing beside it.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Splits at the first equals sign: "A=b=c" gives the name A and the value "b=c".
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    // Only the private server: never a Wayland session or a driver forced from outside.
    variables.erase("WAYLAND_DISPLAY");
    variables.erase("SDL_VIDEODRIVER");
    // Applied after the removals, so a test can still set one of those two variables itself.
    for (const auto& [name, value] : changes) {
        variables[name] = value;
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

}  // namespace

std::unique_ptr<VirtualScreen> WindowRunTest::screen_;
std::string WindowRunTest::screenMissing_;

void WindowRunTest::SetUpTestSuite() {
    // A null screen_ means no server, with the reason left in screenMissing_; SetUp() reports it
    // for each test.
    screen_ = VirtualScreen::start(screenMissing_);
}

void WindowRunTest::TearDownTestSuite() {
    screen_.reset();
}

void WindowRunTest::SetUp() {
    ProgramRunTest::SetUp();
    if (!screen_) {
        // CI installs the packages: there a missing server is a failure, not a reason to skip.
        if (inContinuousIntegration()) {
            FAIL() << screenMissing_;
        }
        GTEST_SKIP() << screenMissing_;
    }
}

void WindowRunTest::TearDown() {
    // A test that failed or stopped early leaves its program running. The check also keeps -1 away
    // from kill, where it would mean every process within reach.
    if (program_ > 0) {
        kill(program_, SIGKILL);
        waitpid(program_, nullptr, 0);
    }
    ProgramRunTest::TearDown();
}

void WindowRunTest::start(const std::map<std::string, std::string>& environment,
                          StandardError standardError, const std::vector<std::string>& args) {
    std::map<std::string, std::string> changes = environment;
    // DISPLAY is assigned and so overrides what the test passed; the emplaced defaults below give
    // way to the test's own values, though not to inherited ones.
    changes["DISPLAY"] = screen_->name();
    // A desktop session has one; without it the Wayland library complains on stderr.
    changes.emplace("XDG_RUNTIME_DIR", base.string());
    // The window's remembered place goes to the test's folder, never the user's.
    changes.emplace("XDG_CONFIG_HOME", (base / "config").string());
    // SDL's D-Bus connection keeps a few bytes until exit on purpose.
    changes.emplace("LSAN_OPTIONS", "suppressions=" ZUDUZOZE_LSAN_SUPPRESSIONS);
    // envp points into these strings, so they have to stay alive and unchanged until execve.
    const std::vector<std::string> entries = environmentWith(changes);
    std::vector<char*> envp;
    for (const std::string& entry : entries) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    const std::string errorsPath = (base / "stderr").string();
    const std::string directory = runDirectory.string();

    program_ = fork();
    ASSERT_GE(program_, 0);
    if (program_ == 0) {
        // Both files are opened before /dev may be covered, since /dev/null cannot be opened after
        // that.
        const int input = open("/dev/null", O_RDONLY);
        const int errorsFile = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input < 0 || errorsFile < 0 || chdir(directory.c_str()) != 0) {
            // _exit leaves the forked copy of the test without running its exit handlers or
            // flushing its buffers a second time. The statuses 125, 126 and 127 tell which step
            // failed.
            _exit(126);
        }
        dup2(input, STDIN_FILENO);
        // The order matters: a mount namespace of its own, then private propagation, then an empty
        // /dev. Without the first two the mount could cover /dev for the whole machine.
        if (standardError == StandardError::closedWithoutDevNull &&
            (unshare(CLONE_NEWNS) != 0 ||
             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
             mount("tmpfs", "/dev", "tmpfs", 0, nullptr) != 0)) {
            _exit(125);
        }
        if (standardError != StandardError::toErrors) {
            close(STDERR_FILENO);
        } else {
            dup2(errorsFile, STDERR_FILENO);
        }
        std::vector<char*> argv{const_cast<char*>(ZUDUZOZE_WINDOW_BINARY)};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execve(ZUDUZOZE_WINDOW_BINARY, argv.data(), envp.data());
        _exit(127);
    }
}

// The "@" makes the clock start at that time and run on from there. The text is read in the zone
// TZ names, here UTC, and the monotonic clock stays real.
std::map<std::string, std::string> WindowRunTest::fakedClockAt(const std::string& localTime) {
    return {{"LD_PRELOAD", ZUDUZOZE_FAKETIME_LIBRARY},
            {"FAKETIME", "@" + localTime},
            {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
            {"TZ", "UTC"},
            {"ASAN_OPTIONS", fakedClockSanitizerOptions}};
}

void WindowRunTest::startAt(const std::string& localTime, const std::vector<std::string>& args) {
    start(fakedClockAt(localTime), StandardError::toErrors, args);
}

std::optional<std::string> WindowRunTest::fakedClockUnavailable() {
    if (!std::filesystem::exists(ZUDUZOZE_FAKETIME_LIBRARY)) {
        const std::string why = "libfaketime is not installed (the libfaketime package)";
        if (inContinuousIntegration()) {
            // The failure is recorded and the reason still returned, so a caller that skips on it
            // stops there and the test counts as failed.
            ADD_FAILURE() << why;
        }
        return why;
    }
    return std::nullopt;
}

::Window WindowRunTest::window() {
    // Only a window that was found is remembered; after a failure the next call waits the full
    // time again. A test that starts a second program has to reset window_ first, or it gets the
    // old window.
    if (!window_) {
        window_ = screen_->waitForWindow("Zuduzoze", Clock::now() + windowTimeout);
    }
    if (!window_) {
        ADD_FAILURE() << "no window appeared; the program said: " << errors();
        return 0;
    }
    return *window_;
}

std::string WindowRunTest::titleOtherThan(const std::string& other,
                                          std::chrono::milliseconds timeout) {
    const std::string command = "DISPLAY=" + screen_->name() + " timeout 5 xprop -id " +
                                std::to_string(window()) + " _NET_WM_NAME";
    const auto deadline = Clock::now() + timeout;
    std::string title;
    // Asks at least once, even with a zero timeout. When time runs out it returns the title last
    // read, still equal to `other`, so the caller has to compare.
    do {
        FILE* const pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << command;
            return title;
        }
        std::string line;
        char buffer[256];
        // A line longer than the buffer arrives in pieces and is joined here.
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            line += buffer;
        }
        pclose(pipe);
        // _NET_WM_NAME(UTF8_STRING) = "Zuduzoze - ..."
        const std::size_t open = line.find('"');
        // The last quote, so that quotes inside the title stay part of it. With "Zuduzoze" the
        // quotes are at 28 and 37, and substr(29, 8) is the title; output without quotes is
        // returned whole.
        const std::size_t close = line.rfind('"');
        title = open != std::string::npos && close > open ? line.substr(open + 1, close - open - 1)
                                                          : line;
        if (title != other) {
            return title;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < deadline);
    return title;
}

void WindowRunTest::typeKey(const std::string& key) {
    const std::string command =
        "DISPLAY=" + screen_->name() + " timeout 5 xdotool key " + shellQuoted(key);
    // On a loaded machine xdotool can still find the focus at the root (it then fails on a
    // BadWindow before typing anything): the focus is given again and the key typed again.
    int status = -1;
    for (int attempt = 0; attempt < 3 && status != 0; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Focus is given before each attempt, because xdotool sends the key to whichever window
        // has it.
        screen_->focus(window());
        status = std::system(command.c_str());
    }
    ASSERT_EQ(status, 0) << command;
}

// No value means the program is still running, and -1 that a signal killed it; neither equals a
// normal status, so a plain comparison fails.
std::optional<int> WindowRunTest::exitStatusWithin(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    do {
        int status = 0;
        const pid_t ended = waitpid(program_, &status, WNOHANG);
        if (ended == program_) {
            // The pid is reaped and may be given to another process, so TearDown() must not kill
            // it.
            program_ = -1;
            if (WIFEXITED(status)) {
                return WEXITSTATUS(status);
            }
            ADD_FAILURE() << "killed by signal " << WTERMSIG(status) << "; " << errors();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < deadline);
    return std::nullopt;
}

bool WindowRunTest::textAppears(std::string_view shiftJis, std::optional<std::uint32_t> ink,
                                bool reverse, std::chrono::milliseconds timeout) {
    // Found before the deadline is set, so waiting for the window takes nothing from the time
    // allowed for the text.
    const ::Window shown = window();
    const auto deadline = Clock::now() + timeout;
    do {
        if (findText(screen_->picture(shown), shiftJis, ink, reverse)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    } while (Clock::now() < deadline);
    return false;
}

}  // namespace zuduzoze::testing
