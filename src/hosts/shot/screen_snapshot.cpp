#include "hosts/shot/screen_snapshot.hpp"

#include "machine/display/display.hpp"

namespace zuduzoze {

ScreenSnapshot takeSnapshot(Display& display) {
    ScreenSnapshot snapshot;
    const Page& page = display.page(display.visualPage());
    snapshot.visualPage.assign(page.pixels.begin(), page.pixels.end());
    const FrameUpdate frame = display.takeFrame();
    snapshot.frame.assign(frame.pixels.begin(), frame.pixels.end());
    snapshot.cells.reserve(textRows * textColumns);
    for (int row = 1; row <= textRows; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            snapshot.cells.push_back(display.text().cell(row, column));
        }
    }
    return snapshot;
}

}  // namespace zuduzoze
