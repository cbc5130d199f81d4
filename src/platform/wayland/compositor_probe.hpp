#pragma once

#include <optional>

namespace zuduzoze::wayland {

// What the compositor the environment names offers, asked over a connection of its own.
struct CompositorOffer {
    // A seat: keyboard and pointer. SDL 2.26 crashes when there is none.
    bool seat = false;
};

// None when no compositor answers.
std::optional<CompositorOffer> probeCompositor();

}  // namespace zuduzoze::wayland
