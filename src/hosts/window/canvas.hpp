#pragma once

#include <SDL.h>

#include <span>
#include <string>

#include "machine/screen/geometry.hpp"

namespace zuduzoze::window {

// Where the presenter draws, and how what it drew reaches the window.
class Canvas {
public:
    virtual ~Canvas() = default;

    // The surface to draw into for a window of this size (the drawable's size at the last
    // whole redraw), once the window is done with what was drawn before; null when there
    // is none. Its size may differ from the window's: a size change not yet seen.
    virtual SDL_Surface* surface(PixelSize window_px) = 0;

    // Shows these rectangles of the surface in the window; whole: all of it, bars included.
    // False when that failed.
    virtual bool show(std::span<const SDL_Rect> rects, bool whole) = 0;

    // What failed last, for the one report.
    virtual std::string failure() const = 0;
};

}  // namespace zuduzoze::window
