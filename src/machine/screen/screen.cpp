/*
 * Forwards frame and blink calls straight to the display and wraps it in a view, keeping no state
 * beyond that reference.
 */
#include "machine/screen/screen.hpp"

#include "machine/display/display.hpp"

namespace zuduzoze {

FrameUpdate Screen::takeFrame() {
    return display_.takeFrame();
}

ScreenView Screen::view() const {
    return ScreenView(display_);
}

void Screen::advanceBlink(std::int64_t nowMs) {
    display_.advanceBlink(nowMs);
}

std::optional<std::int64_t> Screen::nextBlinkFlipMs(std::int64_t nowMs) const {
    return display_.nextBlinkFlipMs(nowMs);
}

}  // namespace zuduzoze
