#include "machine/display/font.hpp"

#include <cassert>
#include <cstddef>

namespace zuduzoze {

constexpr std::size_t singleByteGlyphCount = 256;
constexpr std::size_t jisRowsOrCells = 94;
constexpr std::size_t doubleByteGlyphCount = jisRowsOrCells * jisRowsOrCells;
constexpr std::size_t singleByteGlyphBytes = 16;
constexpr std::size_t doubleByteGlyphBytes = 32;

// Defined in the source that cmake/EmbedFonts.cmake generates from data/fonts: the single-byte
// glyphs by byte code, the double-byte glyphs by JIS X 0208 row and cell, rows big-endian.
extern const std::array<std::uint8_t, singleByteGlyphCount * singleByteGlyphBytes>
    singleByteFontBits;
extern const std::array<std::uint8_t, doubleByteGlyphCount * doubleByteGlyphBytes>
    doubleByteFontBits;

namespace {

const DoubleByteGlyph blankDoubleByteGlyph{};

// Unpacked once, on first use, so that a glyph can be handed out by reference.
const std::array<SingleByteGlyph, singleByteGlyphCount>& singleByteGlyphs() {
    static const auto glyphs = [] {
        std::array<SingleByteGlyph, singleByteGlyphCount> table{};
        for (std::size_t code = 0; code < table.size(); ++code) {
            for (std::size_t y = 0; y < singleByteGlyphBytes; ++y) {
                table[code].rows[y] = singleByteFontBits[code * singleByteGlyphBytes + y];
            }
        }
        return table;
    }();
    return glyphs;
}

const std::array<DoubleByteGlyph, doubleByteGlyphCount>& doubleByteGlyphs() {
    static const auto glyphs = [] {
        std::array<DoubleByteGlyph, doubleByteGlyphCount> table{};
        for (std::size_t index = 0; index < table.size(); ++index) {
            const std::uint8_t* bytes = &doubleByteFontBits[index * doubleByteGlyphBytes];
            for (std::size_t y = 0; y < table[index].rows.size(); ++y) {
                table[index].rows[y] =
                    static_cast<std::uint16_t>(bytes[2 * y] << 8 | bytes[2 * y + 1]);
            }
        }
        return table;
    }();
    return glyphs;
}

// The JIS X 0208 row and cell (1..94 each) of a Shift-JIS code. A lead byte covers a pair of
// rows: trail bytes 0x40..0x9E (skipping 0x7F) the odd row, 0x9F..0xFC the even one.
struct JisPosition {
    bool valid = false;
    int row = 0;
    int cell = 0;
};

JisPosition jisPosition(std::uint8_t lead, std::uint8_t trail) {
    int rowPair = 0;
    if (lead >= 0x81 && lead <= 0x9F) {
        rowPair = lead - 0x81;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        rowPair = lead - 0xE0 + 31;
    } else {
        return {};
    }
    if (trail >= 0x40 && trail <= 0x7E) {
        return {true, 2 * rowPair + 1, trail - 0x40 + 1};
    }
    if (trail >= 0x80 && trail <= 0x9E) {
        return {true, 2 * rowPair + 1, trail - 0x80 + 64};
    }
    if (trail >= 0x9F && trail <= 0xFC) {
        return {true, 2 * rowPair + 2, trail - 0x9F + 1};
    }
    return {};
}

}  // namespace

const SingleByteGlyph& singleByteGlyph(std::uint8_t code) {
    return singleByteGlyphs()[code];
}

const DoubleByteGlyph& doubleByteGlyph(std::uint8_t lead, std::uint8_t trail) {
    const JisPosition position = jisPosition(lead, trail);
    if (!position.valid) {
        return blankDoubleByteGlyph;
    }
    const auto index = static_cast<std::size_t>(position.row - 1) * jisRowsOrCells +
                       static_cast<std::size_t>(position.cell - 1);
    assert(index < doubleByteGlyphCount);
    return doubleByteGlyphs()[index];
}

}  // namespace zuduzoze
