#pragma once

#include <SDL.h>

#include <optional>

namespace zuduzoze::x11 {

// A sleep on SDL's own connection to the X server and one more descriptor at once, in one
// poll: what SDL's timed wait does in several rounds of reads that find nothing.
class ConnectionWait {
public:
    enum class Woken { timeout, connection, other };

    // None when the window is not on X. other: a descriptor to wake for, the signal pipe.
    static std::optional<ConnectionWait> forWindow(SDL_Window& window, int other);

    // Sends what Xlib holds back, then sleeps until the connection has something to read,
    // the other descriptor has, or timeout_ms pass (negative: no limit). Events Xlib has
    // read already, which no descriptor shows, end the wait at once.
    Woken until(int timeout_ms);

private:
    ConnectionWait(void* display, int other) : display_(display), other_(other) {}

    // SDL's Display; kept untyped so that Xlib's macros stay out of the host's files.
    void* display_;
    int other_;
};

}  // namespace zuduzoze::x11
