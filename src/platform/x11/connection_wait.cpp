/*
 * Waits on the X connection and a second descriptor together, and reports which of them ended the
 * wait. The second descriptor is not read here, so its bytes stay for the caller.
 */
#include "platform/x11/connection_wait.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <array>

#include "platform/x11/wm_info.hpp"

namespace zuduzoze::x11 {

std::optional<ConnectionWait> ConnectionWait::forWindow(SDL_Window& window, int other) {
    const auto info = wmInfo(window);
    if (!info) {
        return std::nullopt;
    }
    return ConnectionWait(info->info.x11.display, other);
}

ConnectionWait::Woken ConnectionWait::until(int timeout_ms) {
    auto* const display = static_cast<::Display*>(display_);
    // Requests still in Xlib's buffer would get no answer, and so nothing to wake the poll.
    XFlush(display);
    if (XEventsQueued(display, QueuedAlready) > 0) {
        return Woken::connection;
    }
    std::array<pollfd, 2> wanted{pollfd{ConnectionNumber(display), POLLIN, 0},
                                 pollfd{other_, POLLIN, 0}};
    if (poll(wanted.data(), wanted.size(), timeout_ms) <= 0) {
        // Interrupted by a signal: its byte is in the pipe already, and the next wait sees it.
        return Woken::timeout;
    }
    // Tested first, so the other descriptor wins when both are ready; a hang-up or error flag
    // counts too.
    if (wanted[1].revents != 0) {
        return Woken::other;
    }
    return Woken::connection;
}

}  // namespace zuduzoze::x11
