// Finishing the frame. The visual page goes through the palette and the text layer is laid
// over it, one text cell at a time: where a character's strokes are drawn the text colour
// covers the graphics, elsewhere the graphics show through; reverse video covers the cell
// except the strokes; blinking cells show their covered part only in the visible phase.
//
// Only damaged cells are composed, and only their damaged pixel columns, so the one-pixel
// stream costs one pixel column a step. The damage is cleared here and nowhere else: what a
// host is handed is exactly what changed since it was last handed a frame.

#include <array>
#include <bit>

#include "machine/display/display.hpp"
#include "machine/display/font.hpp"

namespace zuduzoze {

namespace {

// How long blinking text shows, and then hides.
constexpr std::int64_t blinkHalfPeriodMs = 1000;

// The 8 columns of strokes a cell shows, one byte per pixel row, leftmost column in bit 7.
// A double-byte character's lead cell shows the left half of its 16x16 glyph, the trail
// cell the right half.
std::array<std::uint8_t, cellHeight_px> cellStrokes(const TextLayer& text, int row, int column) {
    std::array<std::uint8_t, cellHeight_px> strokes{};
    const TextCell& cell = text.cell(row, column);
    switch (cell.half) {
        case TextCell::Half::single:
            strokes = singleByteGlyph(cell.byte).rows;
            break;
        case TextCell::Half::lead: {
            const auto& glyph = doubleByteGlyph(cell.byte, text.cell(row, column + 1).byte);
            for (std::size_t y = 0; y < strokes.size(); ++y) {
                strokes[y] = static_cast<std::uint8_t>(glyph.rows[y] >> 8);
            }
            break;
        }
        case TextCell::Half::trail: {
            const auto& glyph = doubleByteGlyph(text.cell(row, column - 1).byte, cell.byte);
            for (std::size_t y = 0; y < strokes.size(); ++y) {
                strokes[y] = static_cast<std::uint8_t>(glyph.rows[y] & 0xFF);
            }
            break;
        }
    }
    return strokes;
}

}  // namespace

// shown: the colour each colour number of the graphics shows as.
void Display::composeCell(int row, int column, std::uint8_t pixelColumns,
                          const std::array<std::uint32_t, 16>& shown) {
    const Page& page = pages_[static_cast<std::size_t>(visualPage_)];
    const TextCell& cell = text_.cell(row, column);
    const std::uint32_t ink = toRgb888(textColour(cell.colour));
    const bool reverse = (cell.colour & text_attribute::reverse) != 0;
    const bool hidden = (cell.colour & text_attribute::blinking) != 0 && !blinkVisible_;
    const auto strokes = cellStrokes(text_, row, column);

    for (int y = 0; y < cellHeight_px; ++y) {
        const int pixelY = pixelRowOf(row) + y;
        const unsigned rowStrokes = strokes[static_cast<std::size_t>(y)];
        // Only the damaged pixel columns, lowest first.
        for (unsigned columns = pixelColumns; columns != 0; columns &= columns - 1) {
            const int x = std::countr_zero(columns);
            const int pixelX = pixelColumnOf(column) + x;
            const bool stroke = (rowStrokes >> (cellWidth_px - 1 - x) & 1U) != 0;
            const bool covered = !hidden && stroke != reverse;
            frame_[static_cast<std::size_t>(pixelY * screenWidth_px + pixelX)] =
                covered ? ink : shown[page.at(pixelX, pixelY)];
        }
    }
}

FrameUpdate Display::takeFrame() {
    if (frame_.empty()) {
        frame_.resize(static_cast<std::size_t>(screenWidth_px * screenHeight_px));
        damage_.markAll();
    }
    changed_.clear();
    if (damage_.any()) {
        std::array<std::uint32_t, 16> shown{};
        for (int number = 0; number < 16; ++number) {
            shown[static_cast<std::size_t>(number)] = toRgb888(palette_.entry(number));
        }
        for (int row = 1; row <= textRows; ++row) {
            for (int column = 1; damage_.row(row) && column <= textColumns; ++column) {
                if (const std::uint8_t columns = damage_.cellColumns(row, column)) {
                    composeCell(row, column, columns, shown);
                }
            }
        }
        damagedRects(damage_, changed_);
        damage_.clear();
    }
    return FrameUpdate{frame_, changed_};
}

void Display::advanceBlink(std::int64_t nowMs) {
    if (!blinkOriginMs_) {
        blinkOriginMs_ = nowMs;
    }
    const bool visible = (nowMs - *blinkOriginMs_) / blinkHalfPeriodMs % 2 == 0;
    if (visible == blinkVisible_) {
        return;
    }
    blinkVisible_ = visible;
    for (int row = 1; row <= textRows; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            if ((text_.cell(row, column).colour & text_attribute::blinking) != 0) {
                damage_.markCell(row, column);
            }
        }
    }
}

std::optional<std::int64_t> Display::nextBlinkFlipMs(std::int64_t nowMs) const {
    bool anyBlinking = false;
    for (int row = 1; row <= textRows && !anyBlinking; ++row) {
        for (int column = 1; column <= textColumns && !anyBlinking; ++column) {
            anyBlinking = (text_.cell(row, column).colour & text_attribute::blinking) != 0;
        }
    }
    if (!anyBlinking) {
        return std::nullopt;
    }
    const std::int64_t origin = blinkOriginMs_.value_or(nowMs);
    return origin + ((nowMs - origin) / blinkHalfPeriodMs + 1) * blinkHalfPeriodMs;
}

}  // namespace zuduzoze
