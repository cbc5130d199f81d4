/*
 * Turns a snapshot's cells into lines of text, one character a cell, with both dumps sharing one
 * row-breaking loop.
 */
#include "hosts/shot/screen_dumps.hpp"

#include <string_view>

#include "machine/screen/geometry.hpp"

namespace zuduzoze {

namespace {

template <class CellCharacter>
std::string rowsOfCells(std::span<const std::uint8_t> cells, CellCharacter character) {
    std::string dump;
    dump.reserve(cells.size() + textRows);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        dump.push_back(character(cells[i]));
        // With 80 columns the LF follows indexes 79, 159 and so on; an incomplete last row gets
        // none.
        if ((i + 1) % textColumns == 0) {
            dump.push_back('\n');
        }
    }
    return dump;
}

}  // namespace

std::string textDump(std::span<const std::uint8_t> cellBytes) {
    return rowsOfCells(cellBytes, [](std::uint8_t byte) { return static_cast<char>(byte); });
}

std::string colourDump(std::span<const std::uint8_t> cellColours) {
    constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    // The remainder keeps the index inside the 32 digits: 10 gives A, 31 gives V, 32 gives 0
    // again.
    return rowsOfCells(cellColours, [&](std::uint8_t colour) { return digits[colour % 32]; });
}

}  // namespace zuduzoze
