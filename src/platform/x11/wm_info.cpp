/*
 * Passes on SDL's native window handles for X11 alone.
 */
#include "platform/x11/wm_info.hpp"

namespace zuduzoze::x11 {

std::optional<SDL_SysWMinfo> wmInfo(SDL_Window& window) {
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, so it is set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return info;
}

}  // namespace zuduzoze::x11
