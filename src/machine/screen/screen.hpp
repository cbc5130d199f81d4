#pragma once

#include <cstdint>
#include <optional>

#include "machine/screen/frame.hpp"
#include "machine/screen/screen_view.hpp"

namespace zuduzoze {

class Display;

// The machine's screen as a host has it: the finished frame to show, a read-only view of
// what the screen holds, and the blink phase, which follows the host's monotonic clock.
// Nothing else of the screen's insides reaches a host.
class Screen {
public:
    explicit Screen(Display& display) : display_(display) {}

    // Brings the finished frame up to date with everything that changed since it was last
    // taken, and hands it over. The pixels stay valid until the next call.
    FrameUpdate takeFrame();

    ScreenView view() const;

    // Blinking text shows for a second, then hides for a second, from the first reading.
    void advanceBlink(std::int64_t nowMs);
    // When the blink phase next flips after nowMs; none while no text blinks.
    std::optional<std::int64_t> nextBlinkFlipMs(std::int64_t nowMs) const;

private:
    Display& display_;
};

}  // namespace zuduzoze
