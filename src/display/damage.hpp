#pragma once

#include <bitset>

namespace zuduzoze {

// Which 8x16 tiles of the visible picture changed since the host last presented them. A
// tile is exactly one text cell, so text and pixel changes land on the same grid.
class DamageGrid {
public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;

    void markPixel(int x, int y) {
        tiles_.set(static_cast<std::size_t>((y / 16) * columns + x / 8));
    }
    // row and column counted from 0.
    void markCell(int row, int column) {
        tiles_.set(static_cast<std::size_t>(row * columns + column));
    }
    void markAll() { tiles_.set(); }
    bool any() const { return tiles_.any(); }
    bool tile(int row, int column) const {
        return tiles_.test(static_cast<std::size_t>(row * columns + column));
    }
    void clear() { tiles_.reset(); }

private:
    std::bitset<columns * rows> tiles_;
};

}  // namespace zuduzoze
