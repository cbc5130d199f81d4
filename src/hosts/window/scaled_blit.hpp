#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "hosts/common/picture_placement.hpp"

namespace zuduzoze::window {

// Copies the destination rectangle (inside placement.destination_px()) of the 640x400
// 0xRRGGBB frame, scaled nearest-neighbour, into a surface of any pixel format. The caller
// locks the surface when it must be locked.
void blitScaled(std::span<const std::uint32_t> frame, const PicturePlacement& placement,
                PixelRect destination_px, SDL_Surface& surface);

}  // namespace zuduzoze::window
