/*
 * Renders a Shift-JIS text once into a bitmap with the built-in font, then lays that bitmap over
 * each cell position of the picture, row by row, until one agrees in every pixel. When no ink is
 * wanted, the candidate position supplies it: the colour under the first inked pixel, which the
 * rest must then share. A pixel in the ink colour where the bitmap has none rejects the position
 * just as a missing one does.
 */
#include "window/screen_text.hpp"

#include <vector>

#include "machine/display/font.hpp"
#include "machine/display/text_layer.hpp"
#include "machine/screen/geometry.hpp"

namespace zuduzoze::testing {

namespace {

// The text's strokes as textRows of pixels, one bool per pixel, cell after cell.
struct Strokes {
    // In pixels, and kept equal to the length of each row below.
    int width = 0;
    std::vector<std::vector<bool>> textRows = std::vector<std::vector<bool>>(cellHeight_px);
};

Strokes strokesOf(std::string_view shiftJis) {
    Strokes strokes;
    for (std::size_t i = 0; i < shiftJis.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(shiftJis[i]);
        // A lead byte at the very end has no partner to read, so it is drawn as a single-byte
        // character.
        if (TextLayer::isLeadByte(byte) && i + 1 < shiftJis.size()) {
            const auto& glyph = doubleByteGlyph(byte, static_cast<std::uint8_t>(shiftJis[++i]));
            for (int y = 0; y < cellHeight_px; ++y) {
                for (int x = 0; x < 2 * cellWidth_px; ++x) {
                    // The leftmost pixel is the highest bit: in a 16-pixel glyph x = 0 tests bit
                    // 15 and x = 15 tests bit 0.
                    strokes.textRows[y].push_back(
                        (glyph.rows[y] >> (2 * cellWidth_px - 1 - x) & 1) != 0);
                }
            }
            strokes.width += 2 * cellWidth_px;
        } else {
            const auto& glyph = singleByteGlyph(byte);
            for (int y = 0; y < cellHeight_px; ++y) {
                for (int x = 0; x < cellWidth_px; ++x) {
                    strokes.textRows[y].push_back((glyph.rows[y] >> (cellWidth_px - 1 - x) & 1) !=
                                                  0);
                }
            }
            strokes.width += cellWidth_px;
        }
    }
    return strokes;
}

std::uint32_t pixelAt(std::span<const std::uint32_t> picture, int x, int y) {
    return picture[static_cast<std::size_t>(y * screenWidth_px + x)];
}

// The colour of the first inked pixel: what an ink not given must be everywhere.
std::optional<std::uint32_t> firstInk(std::span<const std::uint32_t> picture,
                                      const Strokes& strokes, int left, int top, bool reverse) {
    for (int y = 0; y < cellHeight_px; ++y) {
        for (int x = 0; x < strokes.width; ++x) {
            if (strokes.textRows[y][x] != reverse) {
                return pixelAt(picture, left + x, top + y);
            }
        }
    }
    return std::nullopt;
}

bool shownAt(std::span<const std::uint32_t> picture, const Strokes& strokes, int left, int top,
             std::optional<std::uint32_t> wanted, bool reverse) {
    const std::optional<std::uint32_t> ink =
        wanted ? wanted : firstInk(picture, strokes, left, top, reverse);
    // With no ink given, an empty or all-blank text has no pixel to take a colour from and matches
    // nowhere.
    if (!ink) {
        return false;
    }
    for (int y = 0; y < cellHeight_px; ++y) {
        for (int x = 0; x < strokes.width; ++x) {
            const bool inked = strokes.textRows[y][x] != reverse;
            if (inked != (pixelAt(picture, left + x, top + y) == *ink)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<CellPosition> findText(std::span<const std::uint32_t> picture,
                                     std::string_view shiftJis, std::optional<std::uint32_t> ink,
                                     bool reverse) {
    // pixelAt checks no bounds, so a picture of another size must stop here.
    if (picture.size() != static_cast<std::size_t>(screenWidth_px * textRows * cellHeight_px)) {
        return std::nullopt;
    }
    const Strokes strokes = strokesOf(shiftJis);
    const int cells = strokes.width / cellWidth_px;
    for (int row = 1; row <= textRows; ++row) {
        // Seven cells can start no later than column 74, as 74 + 7 - 1 = 80; a text wider than the
        // row is not tried at all.
        for (int column = 1; column + cells - 1 <= textColumns; ++column) {
            if (shownAt(picture, strokes, (column - 1) * cellWidth_px, (row - 1) * cellHeight_px,
                        ink, reverse)) {
                return CellPosition{row, column};
            }
        }
    }
    return std::nullopt;
}

}  // namespace zuduzoze::testing
