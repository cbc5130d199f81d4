#include "host/window/final_screen.hpp"

#include "display/display.hpp"

namespace zuduzoze::window {

std::unique_ptr<Display> textOverBlack(const Display& display) {
    auto screen = std::make_unique<Display>(display);
    const auto shown = static_cast<Integer>(display.visualPage());
    screen->selectPages(shown, shown);
    // clearScreen would blank the text as well; lines of colour 0 clear only the pixels.
    for (int y = 0; y < Display::height; ++y) {
        const auto row = static_cast<Real>(y);
        screen->drawLine(0, row, Display::width - 1, row, 0);
    }
    screen->damage().markAll();
    return screen;
}

}  // namespace zuduzoze::window
