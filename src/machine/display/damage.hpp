#pragma once

#include <array>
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
        columns_[index(textRowOf(y_px), textColumnOf(x_px))] |=
            static_cast<std::uint8_t>(1U << (x_px % cellWidth_px));
        marked_ = true;
    }
    void markCell(int row, int column) {
        columns_[index(row, column)] = wholeCell;
        marked_ = true;
    }
    void markAll() {
        columns_.fill(wholeCell);
        marked_ = true;
    }
    bool any() const { return marked_; }
    bool cell(int row, int column) const { return columns_[index(row, column)] != 0; }
    std::uint8_t cellColumns(int row, int column) const { return columns_[index(row, column)]; }
    void clear() {
        columns_.fill(0);
        marked_ = false;
    }

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * textColumns + (column - 1));
    }

    std::array<std::uint8_t, textColumns * textRows> columns_{};
    bool marked_ = false;
};

// The damage as a few rectangles of the picture: each run of damaged cells in a text row,
// narrowed to the damaged pixel columns of its end cells, merged with the run of the same
// pixel columns in the rows above it.
std::vector<PixelRect> damagedRects(const DamageGrid& damage);

}  // namespace zuduzoze
