#pragma once

#include <SDL.h>

#include "machine/screen/geometry.hpp"

namespace zuduzoze::window {

// The size the window really has on the screen. SDL's own idea of it can be wrong: asked for
// full screen where no window manager acts on it, SDL takes the desktop's size while the X
// window keeps its own, and a picture placed for SDL's size is shifted and cut off. So on X
// the server is asked; elsewhere SDL's size in pixels is all there is.
PixelSize drawableSize(SDL_Window& window);

}  // namespace zuduzoze::window
