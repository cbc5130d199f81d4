#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "hosts/common/cause_line.hpp"
#include "hosts/shot/stepped_clock.hpp"
#include "machine/seam/host.hpp"
#include "machine/seam/keyboard.hpp"

namespace zuduzoze {

// The host of a headless run. It types the one key that ends the main loop after the
// requested number of passes, moving the fake time on so that the whole duration has passed
// by then, and answers every other key wait at once. What the screen shows when the run has
// ended is the runner's to take.
class HeadlessHost final : public Host {
public:
    // passes >= 1; reports receive the fatal report as UTF-8, then the line causeLine gives
    // for its code (none when it is empty).
    HeadlessHost(SteppedTime& time, std::int64_t passes, std::int64_t durationMs,
                 std::ostream& reports, CauseLineFor causeLine = {});

    void loopPass(PollLoop loop, Keyboard& keyboard) override;
    bool isConsole() const override { return false; }
    void reportCopy(int code, std::string_view shiftJisReport) override;

    std::int64_t mainLoopPasses() const { return mainLoopPasses_; }

    // The fake time after main-loop pass k: k/passes of the duration, in whole milliseconds.
    std::int64_t elapsedAfterPass(std::int64_t pass) const;

private:
    SteppedTime& time_;
    std::ostream& reports_;
    CauseLineFor causeLine_;
    std::int64_t passes_;
    std::int64_t durationMs_;
    std::int64_t mainLoopPasses_ = 0;
};

}  // namespace zuduzoze
