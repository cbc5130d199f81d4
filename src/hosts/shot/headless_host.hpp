#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "hosts/common/cause_line.hpp"
#include "hosts/shot/screen_snapshot.hpp"
#include "hosts/shot/stepped_clock.hpp"
#include "machine/seam/host.hpp"
#include "machine/seam/keyboard.hpp"

namespace zuduzoze {

class Display;

// The host of a headless run. It types the one key that ends the main loop after the
// requested number of passes, moving the fake time on so that the whole duration has passed
// by then, answers every other key wait at once, and keeps a snapshot of the screen as it
// was when the run read its last key (or when it ended without one).
class HeadlessHost final : public Host {
public:
    // passes >= 1; reports receive the fatal report as UTF-8, then the line causeLine gives
    // for its code (none when it is empty).
    HeadlessHost(Display& display, SteppedTime& time, std::int64_t passes, std::int64_t durationMs,
                 std::ostream& reports, CauseLineFor causeLine = {});

    void loopPass(PollLoop loop, Keyboard& keyboard) override;
    void keyTaken() override;
    bool isConsole() const override { return false; }
    void reportCopy(int code, std::string_view shiftJisReport) override;

    // What the screen showed when the run read its last key; once the program has ended
    // without one, what it shows now.
    ScreenSnapshot finalSnapshot();
    std::int64_t mainLoopPasses() const { return mainLoopPasses_; }

    // The fake time after main-loop pass k: k/passes of the duration, in whole milliseconds.
    std::int64_t elapsedAfterPass(std::int64_t pass) const;

private:
    Display& display_;
    SteppedTime& time_;
    std::ostream& reports_;
    CauseLineFor causeLine_;
    std::int64_t passes_;
    std::int64_t durationMs_;
    std::int64_t mainLoopPasses_ = 0;
    std::optional<ScreenSnapshot> snapshot_;
};

}  // namespace zuduzoze
