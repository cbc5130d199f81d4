/*
 * Tries X11, then Wayland, then SDL.
 */
#include "hosts/window/present_path.hpp"

namespace zuduzoze::window {

PresentPath choosePresentPath(SDL_Window& window, SignalWakeup& signals) {
    if (auto path = x11PresentPath(window, signals)) {
        // PresentPath holds unique_ptrs, so it has to be moved out of the optional.
        return std::move(*path);
    }
    if (auto path = waylandPresentPath(window, signals)) {
        return std::move(*path);
    }
    return sdlPresentPath(window, signals);
}

}  // namespace zuduzoze::window
