#pragma once

#include <csignal>

namespace zuduzoze::window {

// SIGINT, SIGTERM and SIGHUP, caught for the lifetime of the object and kept as flags until
// the host turns them into requests at its next pass: SIGINT as the break key, SIGTERM and
// SIGHUP (the terminal closing) as an end.
// The previous handlers come back when the object goes. One instance at a time.
class SignalRequests {
public:
    SignalRequests();
    ~SignalRequests();
    SignalRequests(const SignalRequests&) = delete;
    SignalRequests& operator=(const SignalRequests&) = delete;

    // Whether the signal arrived since the last call; clears it. SIGHUP counts as SIGTERM.
    bool takeInterrupt();
    bool takeTerminate();

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
    struct sigaction previousHangUp_ {};
};

}  // namespace zuduzoze::window
