#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "machine/display/text_layer.hpp"

namespace zuduzoze {

// The plain file forms of a snapshot. The cells are 25 rows of 80, row-major.

// Each row as its 80 cell bytes (Shift-JIS), then LF.
std::string textDump(std::span<const TextCell> cells);

// Each row as 80 base-32 digits of the cell colours (0-9, A-V), then LF.
std::string colourDump(std::span<const TextCell> cells);

// The picture as a PNG of 8-bit RGB; frame holds 0xRRGGBB per pixel, row-major. Empty if
// the encoder fails.
std::vector<std::uint8_t> pngImage(std::span<const std::uint32_t> frame, int width, int height);

}  // namespace zuduzoze
