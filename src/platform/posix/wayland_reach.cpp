/*
 * Judges from three environment values alone, opening no connection, whether libwayland has
 * anywhere to look; an empty value counts as unset.
 */
#include "platform/posix/wayland_reach.hpp"

#include <cstdlib>

namespace zuduzoze::window {

namespace {

bool given(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

bool waylandIsUnreachable(const char* waylandSocket, const char* waylandDisplay,
                          const char* runtimeDirectory) {
    const bool displayIsAPath = given(waylandDisplay) && *waylandDisplay == '/';
    // A plain display name such as wayland-0 does not help, being looked up inside the runtime
    // directory.
    return !given(waylandSocket) && !displayIsAPath && !given(runtimeDirectory);
}

bool waylandIsUnreachable() {
    return waylandIsUnreachable(std::getenv("WAYLAND_SOCKET"), std::getenv("WAYLAND_DISPLAY"),
                                std::getenv("XDG_RUNTIME_DIR"));
}

}  // namespace zuduzoze::window
