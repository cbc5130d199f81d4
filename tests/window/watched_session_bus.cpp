/*
 * Runs a private dbus-daemon and a dbus-monitor as child processes and learns how they fare from
 * the files they print to in one folder. start() has to come first: it sets the folder from which
 * address() and watched() are derived, then waits for the daemon before it spawns the monitor, and
 * for the monitor before it returns. After the empty text a caller can therefore send at once and
 * find the call recorded.
 */
#include "window/watched_session_bus.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "support/program_run.hpp"

extern char** environ;

namespace zuduzoze::testing {

namespace {

// The program started with standard output and error to `output`; -1 when it cannot start.
pid_t spawn(std::vector<std::string> arguments, const std::filesystem::path& output) {
    // The pointers lead into `arguments`, taken by value, so the text is writable and outlives the
    // spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in order: after the open, standard error shares the file and its offset, and
    // neither stream overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        child = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Asks before it looks at the clock, so a condition that already holds costs no wait; false comes
// after about ten seconds.
bool waitFor(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void stop(pid_t child) {
    // With -1, kill would signal every process it may reach.
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
}

}  // namespace

std::string WatchedSessionBus::start(const std::filesystem::path& folder) {
    folder_ = folder;
    // The daemon says its address once it takes connections; its socket is there a moment
    // before that, and a monitor started then is turned away.
    daemon_ = spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                     "--address=" + address()},
                    folder / "bus.log");
    const auto listening = [&] {
        return fileContents(folder / "bus.log").find("unix:path=") != std::string::npos;
    };
    if (daemon_ < 0 || !waitFor(listening)) {
        return "dbus-daemon cannot start a session bus here (the dbus-daemon package)";
    }
    monitor_ =
        spawn({"dbus-monitor", "--address", address(), "interface='org.freedesktop.Notifications'"},
              folder / "watched");
    // A monitor loses its own name as it starts to watch.
    if (monitor_ < 0 ||
        !waitFor([&] { return watched().find("member=NameLost") != std::string::npos; })) {
        return "dbus-monitor cannot watch the bus here (the dbus-bin package)";
    }
    return {};
}

WatchedSessionBus::~WatchedSessionBus() {
    // The monitor goes first, while its bus is still there.
    stop(monitor_);
    stop(daemon_);
}

std::string WatchedSessionBus::watched() const {
    return fileContents(folder_ / "watched");
}

}  // namespace zuduzoze::testing
