#pragma once

// Helpers for driving a Display in tests. A Display holds two full pages, so it lives on the
// heap.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "machine/display/display.hpp"
#include "machine/services/errors.hpp"
#include "support/text_rows.hpp"

namespace zuduzoze::testing {

inline std::unique_ptr<Display> makeDisplay() {
    return std::make_unique<Display>();
}

// (x, y, colour) of every pixel of the page that is not 0.
using Lit = std::set<std::tuple<int, int, int>>;

inline Lit litPixels(const Page& page) {
    Lit lit;
    for (int y = 0; y < screenHeight_px; ++y) {
        for (int x = 0; x < screenWidth_px; ++x) {
            if (page.at(x, y) != 0) {
                lit.emplace(x, y, page.at(x, y));
            }
        }
    }
    return lit;
}

inline int countColour(const Page& page, int colour) {
    int count = 0;
    for (const auto pixel : page.pixels) {
        count += pixel == colour ? 1 : 0;
    }
    return count;
}

// Runs the action and expects it to raise error 5.
inline void expectIllegalArgument(const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "no error raised";
    } catch (const RaisedError& error) {
        EXPECT_EQ(error.code, 5);
    }
}

inline bool sameText(const TextLayer& a, const TextLayer& b) {
    if (a.cursorRow() != b.cursorRow() || a.cursorColumn() != b.cursorColumn() ||
        a.colour() != b.colour()) {
        return false;
    }
    for (int row = 1; row <= textRows; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            const TextCell& left = a.cell(row, column);
            const TextCell& right = b.cell(row, column);
            if (left.byte != right.byte || left.colour != right.colour || left.half != right.half) {
                return false;
            }
        }
    }
    return true;
}

// Row r of the text layer as a string of its bytes.
inline std::string textRow(const Display& display, int row) {
    return textBytes(display.text(), row);
}

}  // namespace zuduzoze::testing
