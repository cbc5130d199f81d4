#include "hosts/window/signal_wakeup.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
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
    // A handler must never block on a full pipe, nor a drain on an empty one.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    readEnd_ = ends[0];
    writeEnd = ends[1];
}

SignalWakeup::~SignalWakeup() {
    const int write = writeEnd;
    if (write < 0) {
        return;
    }
    writeEnd = -1;
    // A watcher reads the end of the pipe and goes.
    close(write);
    if (watcher_.joinable()) {
        watcher_.join();
    }
    signalEventType = 0;
    close(readEnd_);
}

void SignalWakeup::wakeSdlWaits() {
    if (readEnd_ < 0 || watcher_.joinable()) {
        return;
    }
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) {
        return;
    }
    signalEventType = type;
    watcher_ = std::thread([readEnd = readEnd_, type] {
        std::array<char, 16> bytes{};
        for (;;) {
            pollfd wanted{readEnd, POLLIN, 0};
            if (poll(&wanted, 1, -1) < 0 && errno != EINTR) {
                return;
            }
            const ssize_t got = read(readEnd, bytes.data(), bytes.size());
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
                return;
            }
            if (got > 0) {
                SDL_Event event{};
                event.type = type;
                SDL_PushEvent(&event);
            }
        }
    });
}

Uint32 SignalWakeup::eventType() {
    return signalEventType;
}

void SignalWakeup::drain() {
    std::array<char, 16> bytes{};
    while (readEnd_ >= 0 && read(readEnd_, bytes.data(), bytes.size()) > 0) {
    }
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
