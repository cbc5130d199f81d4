#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "host/shot/screen_snapshot.hpp"
#include "host/shot/shot_clocks.hpp"
#include "services/host.hpp"

namespace zuduzoze {

class Display;
class Keyboard;

// The host of a headless run. It types the one key that ends the main loop after the
// requested number of passes, moving the fake time on so that the whole duration has passed
// by then, answers every other key wait at once, and keeps a snapshot of the screen as it
// was when the run read its last key (or when it ended without one).
class HeadlessHost final : public Host {
public:
    // passes >= 1; reports receive the fatal report as UTF-8.
    HeadlessHost(const Display& display, ShotTime& time, std::int64_t passes,
                 std::int64_t durationMs, std::ostream& reports);

    // The keyboard the keys are typed into; attach before the program runs.
    void attachKeyboard(Keyboard& keyboard) { keyboard_ = &keyboard; }

    void loopPass(PollLoop loop) override;
    void keyTaken() override;
    void programEnding(int status) override;
    bool isConsole() const override { return false; }
    void reportCopy(std::string_view shiftJisReport) override;

    const std::optional<ScreenSnapshot>& snapshot() const { return snapshot_; }
    std::int64_t mainLoopPasses() const { return mainLoopPasses_; }

    // The fake time after main-loop pass k: k/passes of the duration, in whole milliseconds.
    std::int64_t elapsedAfterPass(std::int64_t pass) const;

private:
    void typeKeyUnlessWaiting();

    const Display& display_;
    ShotTime& time_;
    Keyboard* keyboard_ = nullptr;
    std::ostream& reports_;
    std::int64_t passes_;
    std::int64_t durationMs_;
    std::int64_t mainLoopPasses_ = 0;
    bool keyWasTaken_ = false;
    std::optional<ScreenSnapshot> snapshot_;
};

}  // namespace zuduzoze
