#pragma once

#include <cstdint>
#include <span>

#include "display/damage.hpp"

namespace zuduzoze {

class Display;

// The picture as a person sees it: the visual page through the palette with the text layer
// composed over it, one 0xRRGGBB value per pixel, 640x400 row-major.
//
// Where a character's strokes are drawn the text colour covers the graphics, elsewhere the
// graphics show through; reverse video covers the cell except the strokes. Blinking cells
// show their covered part only while blinkVisible. Tiles are addressed by row and column
// counted from 0, as in DamageGrid.
// pixelColumns limits the work to those columns of the tile (bit i: column i from the left).
void composeTile(const Display& display, bool blinkVisible, int row, int column,
                 std::span<std::uint32_t> frame, std::uint8_t pixelColumns = DamageGrid::wholeTile);
void composeFrame(const Display& display, bool blinkVisible, std::span<std::uint32_t> frame);

// Marks every tile that holds a blinking cell, for the host when the blink phase flips.
void markBlinkingCells(Display& display);

}  // namespace zuduzoze
