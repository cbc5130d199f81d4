#pragma once

// A text row as the bytes its cells hold, for comparing with Shift-JIS literals.

#include <string>

#include "machine/display/text_layer.hpp"

namespace zuduzoze::testing {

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
