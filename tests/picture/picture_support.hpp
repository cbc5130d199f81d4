#pragma once

// A machine for drawing the hourglass in tests.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/picture/outline.hpp"
#include "program/picture/sand.hpp"
#include "program/picture/start_up_picture.hpp"
#include "program/picture/stream.hpp"
#include "support/fakes.hpp"

namespace zuduzoze::testing {

// Display and services on fakes, set up as the program has them when it draws the glass:
// page 1 drawn on while page 0 is shown, colour 6 shown as white.
struct PictureMachine {
    FakeWallClock wallClock;
    FakeMonotonicClock monotonic;
    FakeHost host;
    std::unique_ptr<Display> display = std::make_unique<Display>();
    Services services{*display, wallClock, monotonic, host};

    PictureMachine() {
        display->selectPages(1, 0);
        display->setPaletteEntry(6, 7);
    }

    const Page& drawing() const { return display->page(display->activePage()); }
    int pixel(int x, int y) const { return drawing().at(x, y); }
    void set(int x, int y, int colour) {
        display->plotPoint(static_cast<Real>(x), static_cast<Real>(y),
                           static_cast<Integer>(colour));
    }
};

// An Elapsed whose daysPassed is `days` (0..3650), with months and days in their sound ranges.
inline Elapsed elapsedForDays(int days) {
    Elapsed elapsed;
    elapsed.years = static_cast<Integer>(days / 365);
    const int rest = days % 365;
    elapsed.months = static_cast<Integer>(std::min(rest / 30, 11));
    elapsed.days = static_cast<Integer>(rest - 30 * elapsed.months);
    return elapsed;
}

// The picture as the program draws it before its main loop; returns the kept pile apex.
inline Real drawStartPicture(PictureMachine& machine, const Elapsed& elapsed) {
    return drawStartUpPicture(*machine.display, machine.services, elapsed);
}

// FNV-1a over the colour numbers of a page.
inline std::uint64_t pageHash(const Page& page) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint8_t pixel : page.pixels) {
        hash = (hash ^ pixel) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace zuduzoze::testing
