#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "hosts/window/canvas.hpp"
#include "hosts/window/event_wait.hpp"

namespace zuduzoze::window {

class SignalWakeup;

// How frames reach the window and how the host sleeps between them: a pair, because the
// sleep must wake for what the drawing waits on.
struct PresentPath {
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<EventWait> wait;
};

// SDL's window surface and SDL's event wait: every video driver has them.
PresentPath sdlPresentPath(SDL_Window& window, SignalWakeup& signals);
// SDL's event wait alone, with signals arriving as SDL events.
std::unique_ptr<EventWait> sdlEventWait(SignalWakeup& signals);

// On Wayland: shared-memory buffers on the window's own surface, where SDL's window surface
// would go through software OpenGL, and SDL's event wait. None elsewhere, or without wl_shm.
std::optional<PresentPath> waylandPresentPath(SDL_Window& window, SignalWakeup& signals);

// On X with shared memory: the frame put straight into the window, and one poll on the X
// connection and the signal pipe. None elsewhere, or without MIT-SHM (a remote display).
std::optional<PresentPath> x11PresentPath(SDL_Window& window, SignalWakeup& signals);

// The X11 or the Wayland path where one works, SDL's otherwise.
PresentPath choosePresentPath(SDL_Window& window, SignalWakeup& signals);

}  // namespace zuduzoze::window
