#pragma once

// A session bus of the test's own (dbus-daemon on a socket in a folder the test made), with
// dbus-monitor writing down every call to the desktop's notification service on it. Nothing
// answers those calls: the test sees what was sent, and no notification daemon is needed.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace zuduzoze::testing {

class WatchedSessionBus {
public:
    // Starts the bus and its monitor in `folder`; the reason when that is impossible here,
    // else the empty text.
    std::string start(const std::filesystem::path& folder);
    ~WatchedSessionBus();

    // For DBUS_SESSION_BUS_ADDRESS.
    std::string address() const { return "unix:path=" + (folder_ / "bus").string(); }
    // What the monitor wrote down so far.
    std::string watched() const;

private:
    std::filesystem::path folder_;
    pid_t daemon_ = -1;
    pid_t monitor_ = -1;
};

}  // namespace zuduzoze::testing
