/*
 * Takes the X server's answer for the window's size where there is one, and SDL's size in pixels
 * otherwise.
 */
#include "hosts/window/drawable_size.hpp"

#include "platform/x11/x11_window.hpp"

namespace zuduzoze::window {

PixelSize drawableSize(SDL_Window& window) {
    if (const auto size = x11::windowSize(window)) {
        return {size->width_px, size->height_px};
    }
    PixelSize size;
    SDL_GetWindowSizeInPixels(&window, &size.width_px, &size.height_px);
    return size;
}

}  // namespace zuduzoze::window
