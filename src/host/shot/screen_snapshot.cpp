/*
 * Copies the visual page, the composed picture and the text cells out of a display, so the result
 * owns all its data and stays valid after the display changes.
 */
#include "host/shot/screen_snapshot.hpp"

#include "display/display.hpp"
#include "display/frame.hpp"

namespace zuduzoze {

ScreenSnapshot takeSnapshot(const Display& display) {
    ScreenSnapshot snapshot;
    const Page& page = display.page(display.visualPage());
    snapshot.visualPage.assign(page.pixels.begin(), page.pixels.end());
    snapshot.frame.resize(static_cast<std::size_t>(Display::width * Display::height));
    composeFrame(display, true, snapshot.frame);
    snapshot.cells.reserve(TextLayer::rows * TextLayer::columns);
    // Cell coordinates start at 1 while the vector starts at 0: row 2, column 1 lands at index 80.
    for (int row = 1; row <= TextLayer::rows; ++row) {
        for (int column = 1; column <= TextLayer::columns; ++column) {
            snapshot.cells.push_back(display.text().cell(row, column));
        }
    }
    return snapshot;
}

}  // namespace zuduzoze
