#pragma once

#include <optional>

#include "hosts/window/periodic_deadline.hpp"

namespace zuduzoze::window {

// How the host sleeps: until an event waits for SDL to hand it over, a signal arrived, or
// the deadline came.
class EventWait {
public:
    enum class Woken { deadline, events, signal };

    virtual ~EventWait() = default;

    // No deadline: no limit. A signal may also come as an SDL event; the host looks at both.
    virtual Woken until(std::optional<SteadyClock::time_point> deadline) = 0;
};

}  // namespace zuduzoze::window
