#pragma once

#include <optional>

#include "machine/seam/clock.hpp"

namespace zuduzoze {

// A wall clock that remembers its last reading, so a fatal error the reading caused can be
// explained in words.
class RecordingWallClock final : public WallClock {
public:
    explicit RecordingWallClock(WallClock& clock) : clock_(clock) {}

    ClockReading read() override {
        last_ = clock_.read();
        return *last_;
    }
    const std::optional<ClockReading>& last() const { return last_; }

private:
    WallClock& clock_;
    std::optional<ClockReading> last_;
};

}  // namespace zuduzoze
