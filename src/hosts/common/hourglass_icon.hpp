#pragma once

#include <cstdint>
#include <vector>

namespace zuduzoze {

// The program's icon: its own hourglass, half run through, drawn by the picture code on an
// emulated screen and scaled down to size x size by averaging, so thin walls stay visible.
// Pixels are 0xAARRGGBB, row-major; outside the glass is transparent.
std::vector<std::uint32_t> hourglassIcon(int size);

}  // namespace zuduzoze
