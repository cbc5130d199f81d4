#pragma once

// A machine for drawing the hourglass in tests.

#include <algorithm>
#include <cstdint>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/picture/outline.hpp"
#include "program/picture/picture_machine.hpp"
#include "program/picture/sand.hpp"
#include "program/picture/start_up_picture.hpp"
#include "program/picture/stream.hpp"

namespace zuduzoze::testing {

// The page the picture is drawn on, and one of its pixels.
inline const Page& drawingPage(const PictureMachine& machine) {
    return machine.display().page(machine.display().activePage());
}
inline int pixelAt(const PictureMachine& machine, int x, int y) {
    return drawingPage(machine).at(x, y);
}
inline void plot(PictureMachine& machine, int x, int y, int colour) {
    machine.display().plotPoint(static_cast<Real>(x), static_cast<Real>(y),
                                static_cast<Integer>(colour));
}

// An Elapsed whose daysPassed is `days` (0..3650), with months and days in their sound ranges.
inline Elapsed elapsedForDays(int days) {
    Elapsed elapsed;
    elapsed.years = static_cast<Integer>(days / 365);
    const int rest = days % 365;
    elapsed.months = static_cast<Integer>(std::min(rest / 30, 11));
    elapsed.days = static_cast<Integer>(rest - 30 * elapsed.months);
    return elapsed;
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
