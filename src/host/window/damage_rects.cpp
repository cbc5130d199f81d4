#include "host/window/damage_rects.hpp"

#include <algorithm>
#include <bit>

namespace zuduzoze::window {

std::vector<PixelRect> damagedRects(const DamageGrid& damage) {
    constexpr int tileWidth = DamageGrid::tileWidth;
    constexpr int tileHeight = DamageGrid::tileHeight;
    std::vector<PixelRect> rects;
    // Rectangles that reach the bottom of the previous tile row and may grow downwards.
    std::vector<std::size_t> open;
    std::vector<std::size_t> stillOpen;
    for (int row = 0; row < DamageGrid::rows; ++row) {
        stillOpen.clear();
        for (int column = 0; column < DamageGrid::columns;) {
            if (!damage.tile(row, column)) {
                ++column;
                continue;
            }
            // From the first damaged pixel column of the run's first tile to the last one
            // of its last tile.
            const int left = column * tileWidth + std::countr_zero(damage.tileColumns(row, column));
            while (column < DamageGrid::columns && damage.tile(row, column)) {
                ++column;
            }
            const int right = (column - 1) * tileWidth + tileWidth - 1 -
                              std::countl_zero(damage.tileColumns(row, column - 1));
            const PixelRect run{left, row * tileHeight, right - left + 1, tileHeight};
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t index) {
                return rects[index].x_px == run.x_px && rects[index].width_px == run.width_px;
            });
            if (above != open.end()) {
                rects[*above].height_px += tileHeight;
                stillOpen.push_back(*above);
            } else {
                rects.push_back(run);
                stillOpen.push_back(rects.size() - 1);
            }
        }
        open.swap(stillOpen);
    }
    return rects;
}

}  // namespace zuduzoze::window
