#include "machine/display/damage.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zuduzoze {

void DamageGrid::clear() {
    for (std::uint32_t rows = rows_; rows != 0; rows &= rows - 1) {
        const int row = std::countr_zero(rows) + 1;
        std::memset(&columns_[index(row, 1)], 0, textColumns);
    }
    rows_ = 0;
}

void damagedRects(const DamageGrid& damage, std::vector<PixelRect>& rects) {
    rects.clear();
    // Rectangles that reach the bottom of the previous text row and may grow downwards, and
    // those that reach the bottom of this one; a row has at most one run for every other cell.
    std::array<std::array<std::size_t, textColumns>, 2> openLists{};
    std::array<std::size_t, 2> openCounts{};
    int above = 0;
    for (int row = 1; row <= textRows; ++row) {
        const int here = 1 - above;
        openCounts[static_cast<std::size_t>(here)] = 0;
        for (int column = 1; damage.row(row) && column <= textColumns;) {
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
            const auto& open = openLists[static_cast<std::size_t>(above)];
            const auto openEnd = open.begin() + static_cast<std::ptrdiff_t>(
                                                    openCounts[static_cast<std::size_t>(above)]);
            const auto grown = std::find_if(open.begin(), openEnd, [&](std::size_t index) {
                return rects[index].x_px == run.x_px && rects[index].width_px == run.width_px;
            });
            std::size_t index = rects.size();
            if (grown != openEnd) {
                index = *grown;
                rects[index].height_px += cellHeight_px;
            } else {
                rects.push_back(run);
            }
            auto& count = openCounts[static_cast<std::size_t>(here)];
            openLists[static_cast<std::size_t>(here)][count++] = index;
        }
        above = here;
    }
}

}  // namespace zuduzoze
