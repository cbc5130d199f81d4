#include "hosts/window/signal_wakeup.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace zuduzoze::window {

namespace {

// The pipe's write end for the handler; -1 while nobody listens.
volatile std::sig_atomic_t writeEnd = -1;
std::atomic<Uint32> signalEventType{0};

}  // namespace

SignalWakeup::SignalWakeup() {
    int ends[2];
    // A handler must never block on a full pipe.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return;
    }
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) {
        close(ends[0]);
        close(ends[1]);
        return;
    }
    signalEventType = type;
    readEnd_ = ends[0];
    writeEnd = ends[1];
    watcher_ = std::thread([readEnd = readEnd_, type] {
        char byte = 0;
        for (;;) {
            const ssize_t got = read(readEnd, &byte, 1);
            if (got == 0 || (got < 0 && errno != EINTR)) {
                return;
            }
            if (got == 1) {
                SDL_Event event{};
                event.type = type;
                SDL_PushEvent(&event);
            }
        }
    });
}

SignalWakeup::~SignalWakeup() {
    const int write = writeEnd;
    if (write < 0) {
        return;
    }
    writeEnd = -1;
    // The watcher reads the end of the pipe and goes.
    close(write);
    watcher_.join();
    close(readEnd_);
}

Uint32 SignalWakeup::eventType() {
    return signalEventType;
}

void SignalWakeup::fromHandler() {
    const int write = writeEnd;
    if (write >= 0) {
        const int savedErrno = errno;
        const char byte = 1;
        // A full pipe already holds a wake-up; nothing is lost by dropping this one.
        [[maybe_unused]] const ssize_t written = ::write(write, &byte, 1);
        errno = savedErrno;
    }
}

}  // namespace zuduzoze::window
