#pragma once

#include <SDL.h>

#include <thread>

namespace zuduzoze::window {

// Wakes the host's event wait when a signal arrives, so a window that sleeps until something
// changes still ends at once on SIGTERM. Inside a handler only write() is safe: it writes a
// byte into a pipe, and a thread that sleeps on the other end pushes an SDL event, which any
// thread may. One instance at a time, made after SDL is up.
class SignalWakeup {
public:
    SignalWakeup();
    ~SignalWakeup();
    SignalWakeup(const SignalWakeup&) = delete;
    SignalWakeup& operator=(const SignalWakeup&) = delete;

    // The event type that stands for "a signal arrived"; 0 if none could be registered.
    static Uint32 eventType();

    // Async-signal-safe: called from a signal handler.
    static void fromHandler();

private:
    int readEnd_ = -1;
    std::thread watcher_;
};

}  // namespace zuduzoze::window
