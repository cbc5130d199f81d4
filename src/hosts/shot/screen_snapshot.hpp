#pragma once

#include <cstdint>
#include <vector>

#include "machine/display/text_layer.hpp"

namespace zuduzoze {

class Display;

// What the screen showed at one moment, copied so that later drawing cannot change it.
struct ScreenSnapshot {
    // The visual page, one colour number per pixel, 640x400 row-major.
    std::vector<std::uint8_t> visualPage;
    // The finished picture, 0xRRGGBB per pixel (blinking text in the phase the machine is
    // in; headless that is always the visible one).
    std::vector<std::uint32_t> frame;
    // The text layer, 25 rows of 80 cells.
    std::vector<TextCell> cells;
};

// Takes the machine's finished frame, so what changed since the last one is handed over.
ScreenSnapshot takeSnapshot(Display& display);

}  // namespace zuduzoze
