#pragma once

#include <SDL.h>

#include <optional>

namespace zuduzoze::x11 {

// What the X server knows of an SDL window that SDL does not say. Each answers nothing when
// the window is not on X.

// The window's size as the server has it.
struct WindowSize {
    int width_px = 0;
    int height_px = 0;
};
std::optional<WindowSize> windowSize(SDL_Window& window);

// Asks the server to report the window's visibility, keeping the events SDL asked for, and
// lets SDL hand those reports on; false where that is not possible.
bool watchVisibility(SDL_Window& window);

// What a window-system event says: fully covered (true), at least partly seen (false), or
// nothing about it.
std::optional<bool> coveredBy(const SDL_SysWMmsg& message);

}  // namespace zuduzoze::x11
