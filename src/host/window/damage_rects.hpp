#pragma once

#include <vector>

#include "display/damage.hpp"
#include "host/common/window_geometry.hpp"

namespace zuduzoze::window {

// The damage as a few rectangles of the 640x400 picture: each run of damaged tiles in a tile
// row, narrowed to the damaged pixel columns of its end tiles, merged with the run of the
// same columns in the rows above it.
std::vector<PixelRect> damagedRects(const DamageGrid& damage);

}  // namespace zuduzoze::window
