// The stream keeps no state of its own: column 234 is its state. The neck point (white) is the
// source, any colour other than black is a grain, and only white below a grain holds it, so
// the grains pile up on the white sand under the pile tip and nowhere else. Colour 6 is shown
// as white but reads back as 6, and -3 is stored as 13: both are grains that stop nothing.

#include "program/picture/stream.hpp"

#include "machine/display/coordinates.hpp"
#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/picture/sand_levels.hpp"

namespace zuduzoze {

namespace {

constexpr Integer empty = 0;
constexpr Integer sand = 7;

// Colour 3 times c, where c is a whole real.
Integer grainColour(Real c) {
    return roundToInt(3.0F * c);
}

// One step at the rows of column 234 it looks at: read(0) and read(1) give the colours of y2
// and of the row below it, plot(0 or 1, colour) plots there and plot(-1, colour) at the neck.
template <typename Read, typename Plot>
void trickle(Services& services, Read read, Plot plot) {
    services.stepBoundary();
    const Integer p = read(0);
    services.stepBoundary();
    const Integer q = read(1);
    services.stepBoundary();
    if (p == empty || q == sand) {
        return;
    }
    services.stepBoundary();
    const Real below = floorReal(services.randomUnit() * 2.0F) + 1.0F;
    services.stepBoundary();
    plot(1, grainColour(below));
    services.stepBoundary();
    const Real here = floorReal(services.randomUnit() * 4.0F - 1.0F);
    services.stepBoundary();
    plot(0, grainColour(here));
    services.stepBoundary();
    plot(-1, sand);
}

}  // namespace

Real drawStream(Display& display, Services& services, const Elapsed& elapsed) {
    const Real t = daysAndApexFor(services, elapsed).pileApex;
    services.stepBoundary();
    display.plotPoint(neckPoint.x, neckPoint.y, sand);
    services.countedLoop(205, t, 1, [&](Real y) {
        services.stepBoundary();
        const Real c = floorReal(services.randomUnit() * 3.0F);
        services.stepBoundary();
        display.plotPoint(neckPoint.x, y, grainColour(c));
    });
    services.stepBoundary();
    // The page drawn on comes into view: page 1 at the start, either page on a new day.
    display.selectPages(display.activePage(), display.activePage());
    return t;
}

void streamStep(Display& display, Services& services, Real pileApex) {
    services.stepBoundary();
    const Real y2 = floorReal(services.randomUnit() * (pileApex - 204.0F)) + 204.0F;
    // Both rows lie on the screen for every apex of ten years: checked once here, the step's
    // reads and plots need no rounding or clipping of their own.
    const int column = pixelCoordinate(neckPoint.x);
    const int row = pixelCoordinate(y2);
    if (onScreen(column, row) && onScreen(column, row + 1)) {
        trickle(
            services, [&](int below) { return display.readPixelOnScreen(column, row + below); },
            [&](int below, Integer colour) {
                display.plotPointOnScreen(
                    column, below < 0 ? pixelCoordinate(neckPoint.y) : row + below, colour);
            });
        return;
    }
    const auto rowY = [&](int below) {
        return below < 0 ? neckPoint.y : y2 + static_cast<Real>(below);
    };
    trickle(
        services, [&](int below) { return display.readPixel(neckPoint.x, rowY(below)); },
        [&](int below, Integer colour) { display.plotPoint(neckPoint.x, rowY(below), colour); });
}

}  // namespace zuduzoze
