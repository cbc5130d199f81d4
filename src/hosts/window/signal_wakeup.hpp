#pragma once

#include <SDL.h>

#include <thread>

namespace zuduzoze::window {

// Wakes the host's wait when a signal arrives, so a window that sleeps until something
// changes still ends at once on SIGTERM. Inside a handler only write() is safe: it writes a
// byte into a pipe. A wait that polls descriptors polls the pipe's other end; for SDL's event
// wait a thread sleeps on it and pushes an SDL event, which any thread may. One instance at
// a time.
class SignalWakeup {
public:
    SignalWakeup();
    ~SignalWakeup();
    SignalWakeup(const SignalWakeup&) = delete;
    SignalWakeup& operator=(const SignalWakeup&) = delete;

    // From now on a signal pushes an SDL event of eventType(); needs SDL up.
    void wakeSdlWaits();
    // The event type that stands for "a signal arrived"; 0 while no SDL wait is woken.
    static Uint32 eventType();

    // The pipe's end to poll, for a wait that takes no SDL event; -1 when there is no pipe.
    int readEnd() const { return readEnd_; }
    // Empties the pipe after a poll found it readable.
    void drain();

    // Async-signal-safe: called from a signal handler.
    static void fromHandler();

private:
    int readEnd_ = -1;
    std::thread watcher_;
};

}  // namespace zuduzoze::window
