/*
 * Asks the X server for a window's size, and turns its visibility events into a covered or seen
 * answer. coveredBy depends on watchVisibility having selected those events first.
 */
#include "platform/x11/x11_window.hpp"

#include "platform/x11/wm_info.hpp"

namespace zuduzoze::x11 {

std::optional<WindowSize> windowSize(SDL_Window& window) {
    const auto info = wmInfo(window);
    XWindowAttributes attributes{};
    if (!info ||
        XGetWindowAttributes(info->info.x11.display, info->info.x11.window, &attributes) == 0) {
        return std::nullopt;
    }
    return WindowSize{attributes.width, attributes.height};
}

bool watchVisibility(SDL_Window& window) {
    const auto info = wmInfo(window);
    XWindowAttributes attributes{};
    if (!info ||
        XGetWindowAttributes(info->info.x11.display, info->info.x11.window, &attributes) == 0) {
        return false;
    }
    // XSelectInput replaces this client's whole mask for the window, so the current one is merged
    // in; otherwise SDL would stop getting its own events.
    XSelectInput(info->info.x11.display, info->info.x11.window,
                 attributes.your_event_mask | VisibilityChangeMask);
    // SDL drops these raw events unless they are enabled.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

std::optional<bool> coveredBy(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != VisibilityNotify) {
        return std::nullopt;
    }
    // A partly covered window gives false, like one in full view.
    return message.msg.x11.event.xvisibility.state == VisibilityFullyObscured;
}

}  // namespace zuduzoze::x11
