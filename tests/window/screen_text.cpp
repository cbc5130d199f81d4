#include "window/screen_text.hpp"

#include <vector>

#include "machine/display/font.hpp"
#include "machine/display/text_layer.hpp"

namespace zuduzoze::testing {

namespace {

constexpr int pictureWidth = 640;
constexpr int rows = 25;
constexpr int columns = 80;
constexpr int cellWidth = 8;
constexpr int cellHeight = 16;

// The text's strokes as rows of pixels, one bool per pixel, cell after cell.
struct Strokes {
    int width = 0;
    std::vector<std::vector<bool>> rows = std::vector<std::vector<bool>>(cellHeight);
};

Strokes strokesOf(std::string_view shiftJis) {
    Strokes strokes;
    for (std::size_t i = 0; i < shiftJis.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(shiftJis[i]);
        if (TextLayer::isLeadByte(byte) && i + 1 < shiftJis.size()) {
            const auto& glyph = doubleByteGlyph(byte, static_cast<std::uint8_t>(shiftJis[++i]));
            for (int y = 0; y < cellHeight; ++y) {
                for (int x = 0; x < 2 * cellWidth; ++x) {
                    strokes.rows[y].push_back((glyph.rows[y] >> (2 * cellWidth - 1 - x) & 1) != 0);
                }
            }
            strokes.width += 2 * cellWidth;
        } else {
            const auto& glyph = singleByteGlyph(byte);
            for (int y = 0; y < cellHeight; ++y) {
                for (int x = 0; x < cellWidth; ++x) {
                    strokes.rows[y].push_back((glyph.rows[y] >> (cellWidth - 1 - x) & 1) != 0);
                }
            }
            strokes.width += cellWidth;
        }
    }
    return strokes;
}

std::uint32_t pixelAt(std::span<const std::uint32_t> picture, int x, int y) {
    return picture[static_cast<std::size_t>(y * pictureWidth + x)];
}

// The colour of the first inked pixel: what an ink not given must be everywhere.
std::optional<std::uint32_t> firstInk(std::span<const std::uint32_t> picture,
                                      const Strokes& strokes, int left, int top, bool reverse) {
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < strokes.width; ++x) {
            if (strokes.rows[y][x] != reverse) {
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
    if (!ink) {
        return false;
    }
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < strokes.width; ++x) {
            const bool inked = strokes.rows[y][x] != reverse;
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
    if (picture.size() != static_cast<std::size_t>(pictureWidth * rows * cellHeight)) {
        return std::nullopt;
    }
    const Strokes strokes = strokesOf(shiftJis);
    const int cells = strokes.width / cellWidth;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column + cells - 1 <= columns; ++column) {
            if (shownAt(picture, strokes, (column - 1) * cellWidth, (row - 1) * cellHeight, ink,
                        reverse)) {
                return CellPosition{row, column};
            }
        }
    }
    return std::nullopt;
}

}  // namespace zuduzoze::testing
