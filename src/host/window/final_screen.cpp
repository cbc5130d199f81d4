/*
 * Builds the closing screen on a copy, leaving the caller's display untouched.
 */
#include "host/window/final_screen.hpp"

#include "display/display.hpp"

namespace zuduzoze::window {

std::unique_ptr<Display> textOverBlack(const Display& display) {
    auto screen = std::make_unique<Display>(display);
    screen->clearGraphics();
    return screen;
}

}  // namespace zuduzoze::window
