/*
 * Passes window-system messages on to the X11 check only if the constructor's request to watch
 * visibility succeeded; otherwise each yields nothing.
 */
#include "hosts/window/window_covering.hpp"

#include "platform/x11/x11_window.hpp"

namespace zuduzoze::window {

WindowCovering::WindowCovering(SDL_Window& window) : watching_(x11::watchVisibility(window)) {}

std::optional<bool> WindowCovering::coveredBy(const SDL_SysWMmsg& message) const {
    return watching_ ? x11::coveredBy(message) : std::nullopt;
}

}  // namespace zuduzoze::window
