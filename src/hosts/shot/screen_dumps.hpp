#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zuduzoze {

// The plain file forms of a snapshot's text cells, 25 rows of 80, row-major.

// Each row as its 80 cell bytes (Shift-JIS), then LF.
std::string textDump(std::span<const std::uint8_t> cellBytes);

// Each row as 80 base-32 digits of the cell colours (0-9, A-V), then LF.
std::string colourDump(std::span<const std::uint8_t> cellColours);

}  // namespace zuduzoze
