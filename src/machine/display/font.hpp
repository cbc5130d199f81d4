#pragma once

#include <array>
#include <cstdint>

namespace zuduzoze {

// Glyphs of the 16-dot bitmap fonts built into the program. A row is a bit pattern, most
// significant bit leftmost.
struct SingleByteGlyph {
    std::array<std::uint8_t, 16> rows{};
};
struct DoubleByteGlyph {
    std::array<std::uint16_t, 16> rows{};
};

// 8x16 glyph of a single-byte character (JIS X 0201: ASCII with the yen sign and overline,
// half-width katakana from 0xA1).
const SingleByteGlyph& singleByteGlyph(std::uint8_t code);

// 16x16 glyph of a double-byte Shift-JIS character; blank for codes the font lacks.
const DoubleByteGlyph& doubleByteGlyph(std::uint8_t lead, std::uint8_t trail);

}  // namespace zuduzoze
