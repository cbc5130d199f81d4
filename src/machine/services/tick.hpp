#pragma once

#include <cstdint>
#include <functional>

namespace zuduzoze {

// The one-second tick: a countdown that only marks a tick as due, and the rules by which a
// due tick is handed to its handler at a step boundary.
//
// Ticks fall due at whole multiples of the interval after enable(), however late they are
// noticed; a tick that falls due while one is pending merges into it. The handler runs in the
// held mode, so a tick that falls due meanwhile waits for the next boundary.
class Tick {
public:
    enum class Mode { off, on, held };
    using Handler = std::function<void()>;

    // Sets interval and handler; the mode is not changed. Error 5 outside 1..86400 seconds.
    void registerHandler(std::int32_t intervalSeconds, Handler handler);

    // From off: mode on, the first tick due one interval after nowMs. Otherwise no effect.
    void enable(std::int64_t nowMs);

    // Mode off, countdown stopped, a pending tick dropped.
    void disable();

    // Notes every tick that has fallen due up to nowMs.
    void advanceTo(std::int64_t nowMs);

    // Runs the handler if a tick is pending, the mode is on and deliveryAllowed. Returns
    // whether it ran.
    bool deliver(bool deliveryAllowed);

    Mode mode() const { return mode_; }
    bool pending() const { return pending_; }

private:
    std::int64_t intervalMs_ = 1000;
    Handler handler_;
    Mode mode_ = Mode::off;
    bool pending_ = false;
    std::int64_t enabledAtMs_ = 0;
    std::int64_t nextDueMs_ = 0;
};

}  // namespace zuduzoze
