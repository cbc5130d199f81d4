#pragma once

namespace zuduzoze::window {

// libwayland finds its compositor's socket in XDG_RUNTIME_DIR unless WAYLAND_SOCKET hands it
// one or WAYLAND_DISPLAY is a path of its own. Without that directory it cannot connect, and
// says so on standard error before the window's own message; so the window does not ask it.
//
// True when none of the three lets a connection be tried.
bool waylandIsUnreachable(const char* waylandSocket, const char* waylandDisplay,
                          const char* runtimeDirectory);

// The same, from the environment.
bool waylandIsUnreachable();

}  // namespace zuduzoze::window
