#include "program/picture/hourglass.hpp"

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/picture/start_up_picture.hpp"

namespace zuduzoze {

Real redrawHourglass(Display& display, Services& services, const Elapsed& elapsed) {
    services.stepBoundary();
    const Integer shown = display.visualPage();
    services.stepBoundary();
    display.selectPages(shown == 0 ? 1 : 0, shown);
    // A start draws on a blank page; this one still holds the picture of an earlier day.
    services.stepBoundary();
    display.clearActivePage();
    // The speckles and the stream are those of a start, and so is the trickle after them.
    services.stepBoundary();
    services.restartRandom();
    return drawStartUpPicture(display, services, elapsed);
}

}  // namespace zuduzoze
