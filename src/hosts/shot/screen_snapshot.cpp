/*
 * Copies the shown page, the finished picture and the text cells out of the screen into vectors
 * the snapshot owns.
 */
#include "hosts/shot/screen_snapshot.hpp"

#include "machine/screen/geometry.hpp"
#include "machine/screen/screen.hpp"

namespace zuduzoze {

ScreenSnapshot takeSnapshot(Screen& screen) {
    ScreenSnapshot snapshot;
    const ScreenView view = screen.view();
    const auto page = view.shownPage();
    snapshot.shownPage.assign(page.begin(), page.end());
    const FrameUpdate frame = screen.takeFrame();
    snapshot.frame.assign(frame.pixels.begin(), frame.pixels.end());
    snapshot.cellBytes.reserve(textRows * textColumns);
    snapshot.cellColours.reserve(textRows * textColumns);
    // The view numbers rows and columns from 1 while the vectors count from 0: row 2, column 1
    // lands at index 80.
    for (int row = 1; row <= textRows; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            snapshot.cellBytes.push_back(view.cellByte(row, column));
            snapshot.cellColours.push_back(view.cellColour(row, column));
        }
    }
    return snapshot;
}

}  // namespace zuduzoze
