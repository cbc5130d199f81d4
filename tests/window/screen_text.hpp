#pragma once

// Reads text back from a picture of the screen: where the built-in font's strokes of a
// Shift-JIS text appear in one colour, cell-aligned, with the rest of the cells unlike it.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zuduzoze::testing {

struct CellPosition {
    int row = 0;     // 1..25
    int column = 0;  // 1..80
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// The first cell (row by row) at which the text appears on the 640x400 0xRRGGBB picture in
// the ink colour, or in any one colour when none is given; in reverse video the ink covers
// the cells and the strokes are cut out.
std::optional<CellPosition> findText(std::span<const std::uint32_t> picture,
                                     std::string_view shiftJis,
                                     std::optional<std::uint32_t> ink = std::nullopt,
                                     bool reverse = false);

}  // namespace zuduzoze::testing
