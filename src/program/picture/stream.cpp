// The stream keeps no state of its own: column 234 is its state. The neck point (white) is the
// source, any colour other than black is a grain, and only white below a grain holds it, so
// the grains pile up on the white sand under the pile tip and nowhere else. Colour 6 is shown
// as white but reads back as 6, and -3 is stored as 13: both are grains that stop nothing.

#include "program/picture/stream.hpp"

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
    services.stepBoundary();
    const Integer p = display.readPixel(neckPoint.x, y2);
    services.stepBoundary();
    const Integer q = display.readPixel(neckPoint.x, y2 + 1.0F);
    services.stepBoundary();
    if (p == empty || q == sand) {
        return;
    }
    services.stepBoundary();
    const Real below = floorReal(services.randomUnit() * 2.0F) + 1.0F;
    services.stepBoundary();
    display.plotPoint(neckPoint.x, y2 + 1.0F, grainColour(below));
    services.stepBoundary();
    const Real here = floorReal(services.randomUnit() * 4.0F - 1.0F);
    services.stepBoundary();
    display.plotPoint(neckPoint.x, y2, grainColour(here));
    services.stepBoundary();
    display.plotPoint(neckPoint.x, neckPoint.y, sand);
}

}  // namespace zuduzoze
