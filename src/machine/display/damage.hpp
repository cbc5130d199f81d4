#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/screen/geometry.hpp"

namespace zuduzoze {

// What changed on the visible picture since the frame was last handed over: per text cell
// (so text and pixel changes land on the same grid), which of its 8 pixel columns. The
// column detail keeps the sand stream, one pixel wide, from costing whole cells. Rows and
// columns count from 1, as on the text layer.
class DamageGrid {
public:
    // Bit i stands for pixel column i of a cell, counted from its left edge.
    static constexpr std::uint8_t wholeCell = 0xFF;

    void markPixel(int x_px, int y_px) {
        const int row = textRowOf(y_px);
        columns_[index(row, textColumnOf(x_px))] |=
            static_cast<std::uint8_t>(1U << (x_px % cellWidth_px));
        markRow(row);
    }
    void markCell(int row, int column) {
        columns_[index(row, column)] = wholeCell;
        markRow(row);
    }
    void markAll() {
        columns_.fill(wholeCell);
        rows_ = allRows;
    }
    bool any() const { return rows_ != 0; }
    // Whether any cell of the text row is damaged: the rows that are not need no look.
    bool row(int row) const { return (rows_ >> (row - 1) & 1U) != 0; }
    bool cell(int row, int column) const { return columns_[index(row, column)] != 0; }
    std::uint8_t cellColumns(int row, int column) const { return columns_[index(row, column)]; }
    // Clears the damaged rows alone.
    void clear();

private:
    static constexpr std::uint32_t allRows = (1U << textRows) - 1;
    static_assert(textRows < 32, "the damaged rows are bits of one word");

    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * textColumns + (column - 1));
    }
    void markRow(int row) { rows_ |= 1U << (row - 1); }

    std::array<std::uint8_t, textColumns * textRows> columns_{};
    // Bit row - 1 for each text row with a damaged cell.
    std::uint32_t rows_ = 0;
};

// The damage as a few rectangles of the picture, in rects (emptied first): each run of
// damaged cells in a text row, narrowed to the damaged pixel columns of its end cells, merged
// with the run of the same pixel columns in the row above it.
void damagedRects(const DamageGrid& damage, std::vector<PixelRect>& rects);

}  // namespace zuduzoze
