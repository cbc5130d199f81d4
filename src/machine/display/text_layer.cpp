/*
 * Keeps the grid of character cells and the cursor that printing moves through it. Printed bytes
 * are split into single and double-byte characters, wrapped at the row's end and stored cell by
 * cell; running past row 24 scrolls. Each change to the cells is marked in the caller's damage
 * grid, which decides what the frame composes again.
 */
#include "machine/display/text_layer.hpp"

#include <algorithm>

#include "machine/display/damage.hpp"

namespace zuduzoze {

namespace {

constexpr int lastScrollingRow = 24;

}  // namespace

TextLayer::TextLayer() = default;

void TextLayer::moveCursor(int row, int column) {
    cursorRow_ = row;
    cursorColumn_ = column;
}

// The current print colour survives; the cells themselves go back to the default colour 7.
void TextLayer::clear(DamageGrid& damage) {
    cells_.fill(TextCell{});
    damage.markAll();
    moveCursor(1, 1);
}

void TextLayer::print(std::string_view shiftJis, bool lineEnd, DamageGrid& damage) {
    const auto colour = static_cast<std::uint8_t>(colour_);
    for (std::size_t index = 0; index < shiftJis.size(); ++index) {
        const auto byte = static_cast<std::uint8_t>(shiftJis[index]);
        // A lead byte with nothing after it is shown as a single-byte character.
        const bool doubleByte = isLeadByte(byte) && index + 1 < shiftJis.size();
        const int width = doubleByte ? 2 : 1;
        // Wrapping waits for the next character: after one in column 80 the cursor rests at 81, so
        // a line end there advances one row, not two. A double-byte character at column 80 moves
        // down whole, which keeps both halves in one row.
        if (cursorColumn_ + width - 1 > textColumns) {
            advanceLine(damage);
        }
        if (doubleByte) {
            const auto trail = static_cast<std::uint8_t>(shiftJis[++index]);
            // Lead before trail: if this cell held an old lead, put blanks the old trail beside
            // it, and the second call then finds no partner that would wipe the new lead.
            put(cursorRow_, cursorColumn_, TextCell{byte, colour, TextCell::Half::lead}, damage);
            put(cursorRow_, cursorColumn_ + 1, TextCell{trail, colour, TextCell::Half::trail},
                damage);
        } else {
            put(cursorRow_, cursorColumn_, TextCell{byte, colour, TextCell::Half::single}, damage);
        }
        cursorColumn_ += width;
    }
    if (lineEnd) {
        advanceLine(damage);
    }
}

void TextLayer::advanceLine(DamageGrid& damage) {
    cursorColumn_ = 1;
    // A cursor on row 25 also takes the scrolling path and ends up on row 24.
    if (cursorRow_ < lastScrollingRow) {
        ++cursorRow_;
        return;
    }
    // Rows 1..24 scroll; row 25 stays as it is.
    const auto rowStart = [](int row) { return static_cast<std::size_t>((row - 1) * textColumns); };
    std::copy(cells_.begin() + static_cast<std::ptrdiff_t>(rowStart(2)),
              cells_.begin() + static_cast<std::ptrdiff_t>(rowStart(lastScrollingRow + 1)),
              cells_.begin() + static_cast<std::ptrdiff_t>(rowStart(1)));
    std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(rowStart(lastScrollingRow)),
              cells_.begin() + static_cast<std::ptrdiff_t>(rowStart(lastScrollingRow + 1)),
              TextCell{});
    for (int row = 1; row <= lastScrollingRow; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            damage.markCell(row, column);
        }
    }
    cursorRow_ = lastScrollingRow;
}

// Overwriting one half of a double-byte character turns its other half into a space of the
// same colour, so no cell is ever left holding half a character.
void TextLayer::put(int row, int column, TextCell cell, DamageGrid& damage) {
    const TextCell& old = at(row, column);
    int partner = 0;
    if (old.half == TextCell::Half::lead) {
        partner = column + 1;
    } else if (old.half == TextCell::Half::trail) {
        partner = column - 1;
    }
    if (partner != 0) {
        TextCell& orphan = at(row, partner);
        orphan = TextCell{' ', orphan.colour, TextCell::Half::single};
        damage.markCell(row, partner);
    }
    at(row, column) = cell;
    damage.markCell(row, column);
}

}  // namespace zuduzoze
