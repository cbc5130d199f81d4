#pragma once

#include <vector>

#include "display/damage.hpp"
#include "host/common/window_geometry.hpp"

namespace zuduzoze::window {

// The damaged tiles as a few rectangles of the 640x400 picture: each run of damaged tiles in
// a tile row, merged with the run of the same columns in the rows above it.
std::vector<PixelRect> damagedRects(const DamageGrid& damage);

}  // namespace zuduzoze::window
