#include "machine/display/damage.hpp"

#include <algorithm>
#include <bit>

namespace zuduzoze {

std::vector<PixelRect> damagedRects(const DamageGrid& damage) {
    std::vector<PixelRect> rects;
    // Rectangles that reach the bottom of the previous text row and may grow downwards.
    std::vector<std::size_t> open;
    std::vector<std::size_t> stillOpen;
    for (int row = 1; row <= textRows; ++row) {
        stillOpen.clear();
        for (int column = 1; column <= textColumns;) {
            if (!damage.cell(row, column)) {
                ++column;
                continue;
            }
            // From the first damaged pixel column of the run's first cell to the last one
            // of its last cell.
            const int left =
                pixelColumnOf(column) + std::countr_zero(damage.cellColumns(row, column));
            while (column <= textColumns && damage.cell(row, column)) {
                ++column;
            }
            const int right = pixelColumnOf(column - 1) + cellWidth_px - 1 -
                              std::countl_zero(damage.cellColumns(row, column - 1));
            const PixelRect run{left, pixelRowOf(row), right - left + 1, cellHeight_px};
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t index) {
                return rects[index].x_px == run.x_px && rects[index].width_px == run.width_px;
            });
            if (above != open.end()) {
                rects[*above].height_px += cellHeight_px;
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

}  // namespace zuduzoze
