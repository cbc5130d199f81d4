/*
 * Turns the display's visual page, palette and text layer into RGB pixels, one text cell at a
 * time. composeFrame covers the screen by calling composeTile for each cell, while a caller with
 * damage information can compose single tiles or some of their columns. Nothing is kept between
 * calls, so the caller supplies the blink phase and owns the frame. Tiles count from 0 but text
 * cells from 1, hence the shifts by one.
 */
#include "display/frame.hpp"

#include <array>
#include <cassert>

#include "display/display.hpp"
#include "display/font.hpp"

namespace zuduzoze {

namespace {

constexpr int cellWidth = 8;
constexpr int cellHeight = 16;

// The 8 columns of strokes a cell shows, one byte per pixel row, leftmost column in bit 7.
// A double-byte character's lead cell shows the left half of its 16x16 glyph, the trail
// cell the right half.
std::array<std::uint8_t, cellHeight> cellStrokes(const TextLayer& text, int row, int column) {
    std::array<std::uint8_t, cellHeight> strokes{};
    const TextCell& cell = text.cell(row, column);
    switch (cell.half) {
        case TextCell::Half::single:
            strokes = singleByteGlyph(cell.byte).rows;
            break;
        case TextCell::Half::lead: {
            // The glyph is looked up by both bytes, so a lead cell needs its trail cell to the
            // right, and a trail cell its lead to the left. A glyph row of 0xF00F yields 0xF0 here
            // and 0x0F in the trail case.
            const auto& glyph = doubleByteGlyph(cell.byte, text.cell(row, column + 1).byte);
            for (int y = 0; y < cellHeight; ++y) {
                strokes[static_cast<std::size_t>(y)] =
                    static_cast<std::uint8_t>(glyph.rows[static_cast<std::size_t>(y)] >> 8);
            }
            break;
        }
        case TextCell::Half::trail: {
            const auto& glyph = doubleByteGlyph(text.cell(row, column - 1).byte, cell.byte);
            for (int y = 0; y < cellHeight; ++y) {
                strokes[static_cast<std::size_t>(y)] =
                    static_cast<std::uint8_t>(glyph.rows[static_cast<std::size_t>(y)] & 0xFF);
            }
            break;
        }
    }
    return strokes;
}

}  // namespace

void composeTile(const Display& display, bool blinkVisible, int row, int column,
                 std::span<std::uint32_t> frame, std::uint8_t pixelColumns) {
    // The span must be the whole picture even for one tile, because pixels are written at their
    // screen positions.
    assert(frame.size() == static_cast<std::size_t>(Display::width * Display::height));
    std::array<std::uint32_t, 16> shown{};
    for (int number = 0; number < 16; ++number) {
        shown[static_cast<std::size_t>(number)] = toRgb888(display.palette().entry(number));
    }
    const Page& page = display.page(display.visualPage());
    const TextCell& cell = display.text().cell(row + 1, column + 1);
    const std::uint32_t ink = toRgb888(textColour(cell.colour));
    // Bit 3 of the cell's colour means reverse and bit 4 means blinking.
    const bool reverse = (cell.colour & 8) != 0;
    const bool hidden = (cell.colour & 16) != 0 && !blinkVisible;
    const auto strokes = cellStrokes(display.text(), row + 1, column + 1);

    for (int y = 0; y < cellHeight; ++y) {
        const int pixelY = row * cellHeight + y;
        const unsigned rowStrokes = strokes[static_cast<std::size_t>(y)];
        for (int x = 0; x < cellWidth; ++x) {
            // The mask runs opposite to the strokes: bit 0 is the leftmost column here, bit 7
            // there. For x = 2 the mask's bit 2 and the stroke's bit 5 are tested. Skipped pixels
            // keep their earlier value in the frame.
            if ((pixelColumns >> x & 1U) == 0) {
                continue;
            }
            const int pixelX = column * cellWidth + x;
            const bool stroke = (rowStrokes >> (cellWidth - 1 - x) & 1U) != 0;
            // In reverse video the comparison selects the pixels without strokes. A hidden cell
            // covers nothing, so graphics show throughout, reversed or not.
            const bool covered = !hidden && stroke != reverse;
            frame[static_cast<std::size_t>(pixelY * Display::width + pixelX)] =
                covered ? ink : shown[page.at(pixelX, pixelY)];
        }
    }
}

void composeFrame(const Display& display, bool blinkVisible, std::span<std::uint32_t> frame) {
    for (int row = 0; row < TextLayer::rows; ++row) {
        for (int column = 0; column < TextLayer::columns; ++column) {
            composeTile(display, blinkVisible, row, column, frame);
        }
    }
}

void markBlinkingCells(Display& display) {
    for (int row = 1; row <= TextLayer::rows; ++row) {
        for (int column = 1; column <= TextLayer::columns; ++column) {
            // This must test the same bit as composeTile, or cells would blink without being
            // marked for redrawing.
            if ((display.text().cell(row, column).colour & 16) != 0) {
                display.damage().markCell(row - 1, column - 1);
            }
        }
    }
}

}  // namespace zuduzoze
