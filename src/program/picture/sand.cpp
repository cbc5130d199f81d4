// The sand is painted with four fills and four lines, in an order that matters.
//
// The first fill whitens the whole inside of the thin outline. The cut across the neck
// (row 204) splits that white into the upper and the lower part, and because the cut pokes
// out of the glass on the left and its seed touches the right neck wall, the second fill,
// seeded on the cut with white as the border, blacks out the cut, the outside and the whole
// thin outline in one go. The roof lines under the pile tip and the V under the upper
// surface then close off what is to become empty, and two black-on-black fills empty it.
//
// The roof lines fall one row for every two columns, so each of their steps lies exactly
// halfway between two rows. The display's line rule settles such a tie on the side of the
// line's first end (the tip): each roof line starts with two pixels on the tip's row and
// then steps down one row every two columns (see the note at the top of
// display/line.cpp). The fills' results only need the lines to be gap-free.

#include "program/picture/sand.hpp"

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/picture/sand_levels.hpp"

namespace zuduzoze {

namespace {

// The four grains of one speckle, around the pair (rx, ry), in drawing order.
struct GrainOffset {
    Real dx;
    Real dy;
};
constexpr GrainOffset speckleOffsets[] = {{0, 0}, {-7, -3}, {10, 10}, {-20, 15}};

void speckle(Display& display, Services& services) {
    services.stepBoundary();
    const Real rx = floorReal(services.randomUnit() * 150.0F - 75.0F + 234.0F);
    services.stepBoundary();
    const Real ry = floorReal(services.randomUnit() * 300.0F - 140.0F + 204.0F);
    for (const auto& offset : speckleOffsets) {
        services.stepBoundary();
        display.plotPoint(rx + offset.dx, ry + offset.dy, 0);
    }
}

}  // namespace

void drawSand(Display& display, Services& services, const Elapsed& elapsed) {
    const auto [d, t] = daysAndApexFor(services, elapsed);
    services.stepBoundary();
    const Real s = surfaceApexFor(d);

    services.stepBoundary();
    display.floodFill(neckPoint.x, neckPoint.y, 7, 1);
    services.stepBoundary();
    display.drawLine(neckPoint.x, neckPoint.y, 219, neckPoint.y, 0);
    services.stepBoundary();
    display.floodFill(neckPoint.x, neckPoint.y, 0, 7);

    services.stepBoundary();
    display.drawLineBy(neckPoint.x, t, -100, 50, 0);
    services.stepBoundary();
    display.drawLineBy(neckPoint.x, t, 100, 50, 0);
    services.stepBoundary();
    display.drawLineBy(neckPoint.x, s, -100, -10, 0);
    services.stepBoundary();
    display.drawLineBy(neckPoint.x, s, 100, -10, 0);

    services.stepBoundary();
    display.floodFill(neckPoint.x, 206, 0, 0);
    services.stepBoundary();
    display.floodFill(neckPoint.x, 50, 0, 0);

    services.countedLoop(1, 1000, 1, [&](Real) { speckle(display, services); });
}

}  // namespace zuduzoze
