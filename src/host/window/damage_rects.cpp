#include "host/window/damage_rects.hpp"

#include <algorithm>

namespace zuduzoze::window {

namespace {

constexpr int tileWidth_px = 8;
constexpr int tileHeight_px = 16;

}  // namespace

std::vector<PixelRect> damagedRects(const DamageGrid& damage) {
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
            const int first = column;
            while (column < DamageGrid::columns && damage.tile(row, column)) {
                ++column;
            }
            const PixelRect run{first * tileWidth_px, row * tileHeight_px,
                                (column - first) * tileWidth_px, tileHeight_px};
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t index) {
                return rects[index].x_px == run.x_px && rects[index].width_px == run.width_px;
            });
            if (above != open.end()) {
                rects[*above].height_px += tileHeight_px;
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
