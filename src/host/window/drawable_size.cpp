/*
 * Finds the window's size in pixels, asking the X server directly when SDL runs on X11 and falling
 * back to SDL's own figure otherwise or when that query fails.
 */
#include "host/window/drawable_size.hpp"

#include <SDL_syswm.h>

namespace zuduzoze::window {

PixelSize drawableSize(SDL_Window& window) {
#if defined(ZUDUZOZE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version to learn the structure's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
            return {attributes.width, attributes.height};
        }
    }
#endif
    PixelSize size;
    SDL_GetWindowSizeInPixels(&window, &size.width_px, &size.height_px);
    return size;
}

}  // namespace zuduzoze::window
