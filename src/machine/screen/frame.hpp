#pragma once

#include <cstdint>
#include <span>

#include "machine/screen/geometry.hpp"

namespace zuduzoze {

// The picture as a person sees it, finished by the machine, and what changed in it since it
// was last handed over. Hosts only convert these pixels to their own.
struct FrameUpdate {
    // 0xRRGGBB per pixel, screenWidth_px x screenHeight_px, row-major.
    std::span<const std::uint32_t> pixels;
    // The rectangles that changed since the last hand-over; all of it at the first.
    std::span<const PixelRect> changed;
};

}  // namespace zuduzoze
