/*
 * One handler, shared by three signals, records an arrival in process-wide flags and wakes the
 * host, which reads and clears the flags later through the take functions; repeated arrivals
 * before a read count as one.
 */
#include "hosts/window/signal_requests.hpp"

#include "hosts/window/signal_wakeup.hpp"

namespace zuduzoze::window {

namespace {

// A handler is given only the signal number, so the flags live outside the object, in a type a
// handler may write.
volatile std::sig_atomic_t interruptArrived = 0;
volatile std::sig_atomic_t terminateArrived = 0;

void noteSignal(int signal) {
    if (signal == SIGINT) {
        interruptArrived = 1;
    } else {
        terminateArrived = 1;
    }
    // The flag is set first, so a host woken by this already finds it up.
    SignalWakeup::fromHandler();
}

void catchSignal(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls: the flags are looked at within a frame anyway.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &previous);
}

bool take(volatile std::sig_atomic_t& flag) {
    if (flag == 0) {
        return false;
    }
    flag = 0;
    return true;
}

}  // namespace

SignalRequests::SignalRequests() {
    catchSignal(SIGINT, previousInterrupt_);
    catchSignal(SIGTERM, previousTerminate_);
    catchSignal(SIGHUP, previousHangUp_);
}

SignalRequests::~SignalRequests() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
    sigaction(SIGHUP, &previousHangUp_, nullptr);
}

bool SignalRequests::takeInterrupt() {
    return take(interruptArrived);
}

bool SignalRequests::takeTerminate() {
    return take(terminateArrived);
}

}  // namespace zuduzoze::window
