#pragma once

#include <array>
#include <cstdint>

namespace zuduzoze {

// What changed on the visible picture since the host last presented it: per 8x16 tile (one
// text cell, so text and pixel changes land on the same grid), which of its 8 pixel columns.
// The column detail keeps the sand stream, one pixel wide, from costing whole tiles.
class DamageGrid {
public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;
    static constexpr int tileWidth = 8;
    static constexpr int tileHeight = 16;
    // Bit i stands for pixel column i of a tile, counted from its left edge.
    static constexpr std::uint8_t wholeTile = 0xFF;

    void markPixel(int x, int y) {
        columns_[index(y / tileHeight, x / tileWidth)] |=
            static_cast<std::uint8_t>(1U << (x % tileWidth));
        marked_ = true;
    }
    // row and column counted from 0.
    void markCell(int row, int column) {
        columns_[index(row, column)] = wholeTile;
        marked_ = true;
    }
    void markAll() {
        columns_.fill(wholeTile);
        marked_ = true;
    }
    bool any() const { return marked_; }
    bool tile(int row, int column) const { return columns_[index(row, column)] != 0; }
    std::uint8_t tileColumns(int row, int column) const { return columns_[index(row, column)]; }
    void clear() {
        columns_.fill(0);
        marked_ = false;
    }

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row * columns + column);
    }

    std::array<std::uint8_t, columns * rows> columns_{};
    bool marked_ = false;
};

}  // namespace zuduzoze
