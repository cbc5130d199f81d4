/*
 * Places panel text by working out the start column from the text's width in cells.
 */
#include "program/panel/text_helpers.hpp"

#include "machine/display/display.hpp"

namespace zuduzoze {

namespace {

// A text takes one cell per Shift-JIS byte.
Real widthInCells(std::string_view text) {
    return static_cast<Real>(text.size());
}

}  // namespace

void centreText(Display& display, std::string_view text, Real column, Real row) {
    const Real width = widthInCells(text);
    // Twelve cells on column 60 start at 54 and end at 65; nine start at 56 and end at 64.
    display.moveCursor(roundToInt(row), roundToInt(column - floorReal(width / 2)));
    display.printText(text, true);
}

void printValueUnit(Display& display, std::string_view valueText, std::string_view unitText,
                    Real column, Real row) {
    const Real width = widthInCells(valueText);
    // The value is right-aligned: three cells on column 60 start at 54 and end at 56, with the
    // unit from 58.
    display.moveCursor(roundToInt(row), roundToInt(column - width - 3));
    display.printText(valueText, true);
    display.moveCursor(roundToInt(row), roundToInt(column - 2));
    display.printText(unitText, true);
}

std::string numberText(Integer n) {
    return std::to_string(n);
}

}  // namespace zuduzoze
