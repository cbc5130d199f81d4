#pragma once

#include <cstdint>
#include <vector>

namespace zuduzoze {

class Screen;

// What the screen showed at one moment, copied so that later drawing cannot change it.
struct ScreenSnapshot {
    // The shown page, one colour number per pixel, 640x400 row-major.
    std::vector<std::uint8_t> shownPage;
    // The finished picture, 0xRRGGBB per pixel (blinking text in the phase the machine is
    // in; headless that is always the visible one).
    std::vector<std::uint32_t> frame;
    // The text cells' bytes (Shift-JIS) and colours, 25 rows of 80, row-major.
    std::vector<std::uint8_t> cellBytes;
    std::vector<std::uint8_t> cellColours;
};

// Takes the machine's finished frame, so what changed since the last one is handed over.
ScreenSnapshot takeSnapshot(Screen& screen);

}  // namespace zuduzoze
