#pragma once

#include <cstdint>
#include <vector>

#include "display/text_layer.hpp"

namespace zuduzoze {

class Display;

// What the screen showed at one moment, copied so that later drawing cannot change it.
struct ScreenSnapshot {
    // The visual page, one colour number per pixel, 640x400 row-major.
    std::vector<std::uint8_t> visualPage;
    // The composed picture, blinking cells in their visible phase, 0xRRGGBB per pixel.
    std::vector<std::uint32_t> frame;
    // The text layer, 25 rows of 80 cells.
    std::vector<TextCell> cells;
};

ScreenSnapshot takeSnapshot(const Display& display);

}  // namespace zuduzoze
