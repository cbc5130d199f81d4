#pragma once

namespace zuduzoze::window {

// For the start-up benchmark: with ZUDUZOZE_REPORT_FIRST_FRAME=1 in the environment, the
// moment the first frame of the running program reached the window is written to standard
// error once, as seconds of CLOCK_MONOTONIC, so a caller can subtract its own start time.
// Without the variable it does nothing.
class FirstFrameReport {
public:
    FirstFrameReport();

    void framePresented();

private:
    bool pending_;
};

}  // namespace zuduzoze::window
