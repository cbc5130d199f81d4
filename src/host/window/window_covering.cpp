/*
 * Tells from X11 visibility events whether the window is wholly covered: the constructor selects
 * those events, and coveredBy reads them out of SDL's system messages. Built without X11, it
 * answers nullopt for every message.
 */
#include "host/window/window_covering.hpp"

#include <SDL_syswm.h>

namespace zuduzoze::window {

WindowCovering::WindowCovering([[maybe_unused]] SDL_Window& window) {
#if defined(ZUDUZOZE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL compares this version with its own and refuses the query when it is not filled in.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return;
    }
    // Keep what SDL asked for; add the visibility reports.
    XSelectInput(info.info.x11.display, info.info.x11.window,
                 attributes.your_event_mask | VisibilityChangeMask);
    // SDL keeps these messages off by default.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    watching_ = true;
#endif
}

std::optional<bool> WindowCovering::coveredBy([[maybe_unused]] const SDL_SysWMmsg& message) const {
#if defined(ZUDUZOZE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    if (watching_ && message.subsystem == SDL_SYSWM_X11 &&
        message.msg.x11.event.type == VisibilityNotify) {
        // A partly covered window counts as not covered.
        return message.msg.x11.event.xvisibility.state == VisibilityFullyObscured;
    }
#endif
    return std::nullopt;
}

}  // namespace zuduzoze::window
