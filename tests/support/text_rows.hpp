#pragma once

// A text row as the bytes its cells hold, for comparing with Shift-JIS literals.

#include <span>
#include <string>

#include "machine/display/text_layer.hpp"

namespace zuduzoze::testing {

// Columns first..last of a row (counted from 1) of cells laid out row after row.
inline std::string textBytes(std::span<const TextCell> cells, int row, int first = 1,
                             int last = textColumns) {
    std::string bytes;
    for (int column = first; column <= last; ++column) {
        bytes += static_cast<char>(
            cells[static_cast<std::size_t>((row - 1) * textColumns + column - 1)].byte);
    }
    return bytes;
}

inline std::string textBytes(const TextLayer& text, int row, int first = 1,
                             int last = textColumns) {
    std::string bytes;
    for (int column = first; column <= last; ++column) {
        bytes += static_cast<char>(text.cell(row, column).byte);
    }
    return bytes;
}

// The row without its trailing blanks.
inline std::string trimmedTextBytes(const TextLayer& text, int row) {
    std::string bytes = textBytes(text, row);
    return bytes.substr(0, bytes.find_last_not_of(' ') + 1);
}

}  // namespace zuduzoze::testing
