#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "machine/screen/geometry.hpp"

namespace zuduzoze {

class DamageGrid;

// A text cell's colour: bits 0-2 the text colour, then these attributes.
namespace text_attribute {
inline constexpr int colourMask = 7;
inline constexpr int reverse = 8;
inline constexpr int blinking = 16;
}  // namespace text_attribute

// One character cell. A double-byte character occupies two cells of a row: the first holds
// its lead byte, the second its trail byte.
struct TextCell {
    enum class Half : std::uint8_t { single, lead, trail };
    std::uint8_t byte = ' ';
    std::uint8_t colour = 7;  // 0..31: a text colour and the text_attribute bits
    Half half = Half::single;
};

// The 80x25 text layer with its cursor. Rows 1..24 scroll; row 25 never scrolls and is never
// scrolled into. Rows and columns here count from 1 as the program does; the cursor column
// may be 81, after the end of its row.
class TextLayer {
public:
    TextLayer();

    const TextCell& cell(int row, int column) const {
        return cells_[static_cast<std::size_t>((row - 1) * textColumns + (column - 1))];
    }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    int colour() const { return colour_; }

    void setColour(int colour) { colour_ = colour; }
    void moveCursor(int row, int column);
    void clear(DamageGrid& damage);
    void print(std::string_view shiftJis, bool lineEnd, DamageGrid& damage);

    // Whether a byte starts a double-byte Shift-JIS character.
    static bool isLeadByte(std::uint8_t byte) {
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    }

private:
    TextCell& at(int row, int column) {
        return cells_[static_cast<std::size_t>((row - 1) * textColumns + (column - 1))];
    }
    void advanceLine(DamageGrid& damage);
    void put(int row, int column, TextCell cell, DamageGrid& damage);

    std::array<TextCell, textRows * textColumns> cells_{};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int colour_ = 7;
};

}  // namespace zuduzoze
