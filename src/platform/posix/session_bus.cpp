/*
 * Looks for a bus by environment and one stat call, then writes the answer into this process's
 * environment, where it reaches only code that reads the variable afterwards.
 */
#include "platform/posix/session_bus.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace zuduzoze::window {

bool sessionBusIsAbsent(const char* busAddress, const char* runtimeDirectory, unsigned uid) {
    if (busAddress != nullptr) {
        // A set but empty address still counts as named, unlike an empty runtime directory, which
        // falls back.
        return false;
    }
    const std::string directory = runtimeDirectory != nullptr && *runtimeDirectory != '\0'
                                      ? std::string(runtimeDirectory)
                                      : "/run/user/" + std::to_string(uid);
    struct stat status {};
    return stat((directory + "/bus").c_str(), &status) != 0 || !S_ISSOCK(status.st_mode);
}

void disableAbsentSessionBus() {
    if (sessionBusIsAbsent(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"),
                           getuid())) {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    }
}

}  // namespace zuduzoze::window
