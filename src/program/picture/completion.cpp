#include "program/picture/completion.hpp"

#include <string>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/picture/sand_levels.hpp"

namespace zuduzoze {

void showCompletion(Display& display, Services& services) {
    // From just above the neck down to the last stream row at ten years, the stream of the
    // ten-year picture the program shows by then; a longer stream would keep its grains below.
    services.countedLoop(190, 238, 1, [&](Real y) {
        services.stepBoundary();
        display.plotPoint(neckPoint.x, y, 0);
    });
    services.stepBoundary();
    display.moveCursor(25, 1);
    services.stepBoundary();
    display.setTextColour(15);
    services.stepBoundary();
    // Row 25 never scrolls, so the full 80 columns fit without moving anything.
    display.printText(completionBanner, false);
    services.stepBoundary();
    display.setTextColour(7);
    std::string key;
    do {
        services.startPollPass(PollLoop::keyWait);
        key = services.pollKey();
        services.stepBoundary();
    } while (key.empty());
}

}  // namespace zuduzoze
