#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

namespace zuduzoze::x11 {

// The X display and window behind an SDL window; none when SDL does not run it on X.
std::optional<SDL_SysWMinfo> wmInfo(SDL_Window& window);

}  // namespace zuduzoze::x11
