#include "host/window/window_host.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "display/display.hpp"
#include "display/frame.hpp"
#include "host/common/shift_jis.hpp"
#include "services/services.hpp"

namespace zuduzoze::window {

namespace {

// The main loop's passes per second: one stream step each, enough for the sand stream to
// look like trickling sand while the program sleeps most of every frame.
constexpr int mainLoopPasses_per_s = 2400;

// The blink phase flips three times a second: text blinks at about 1.5 Hz.
constexpr auto blinkHalfPeriod = std::chrono::milliseconds(333);

// SIGTERM ends the program as an orderly end.
constexpr int terminatedStatus = 0;

SteadyClock::duration framePeriod(int refreshRate_hz) {
    return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::seconds(1)) /
           refreshRate_hz;
}

}  // namespace

WindowHost::WindowHost(Display& display)
    : display_(display),
      presenter_(*window_.get()),
      events_(window_, presenter_),
      passBudget_(mainLoopPasses_per_s, window_.refreshRate_hz()),
      passesThisFrame_(passBudget_.nextFrame()),
      frame_(framePeriod(window_.refreshRate_hz()), SteadyClock::now()),
      blink_(blinkHalfPeriod, SteadyClock::now()) {
    // Some video drivers give no window surface; fail here, while the error can still say so.
    if (SDL_GetWindowSurface(window_.get()) == nullptr) {
        throw SdlError("SDL_GetWindowSurface");
    }
    presenter_.present(display_, blinkVisible_);
}

void WindowHost::loopPass(PollLoop loop) {
    takeSignals();
    if (loop == PollLoop::mainLoop) {
        ++passesInFrame_;
        if (passesInFrame_ < passesThisFrame_ && !frame_.reached(SteadyClock::now())) {
            return;
        }
    }
    passesInFrame_ = 0;
    passesThisFrame_ = passBudget_.nextFrame();
    endFrame();
}

void WindowHost::reportCopy(std::string_view shiftJisReport) {
    const std::string line = shiftJisToUtf8(shiftJisReport) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WindowHost::takeSignals() {
    if (services_ == nullptr) {
        return;
    }
    bool requested = false;
    if (signals_.takeInterrupt()) {
        services_->keyboard().requestBreak();
        requested = true;
    }
    if (signals_.takeTerminate()) {
        services_->keyboard().requestEnd(terminatedStatus);
        requested = true;
    }
    if (requested) {
        services_->noteRequests();
    }
}

void WindowHost::endFrame() {
    flipBlinkWhenDue(SteadyClock::now());
    presenter_.present(display_, blinkVisible_);
    if (services_ == nullptr) {
        return;
    }
    bool fed = waitForInputUntil(frame_.next());
    fed = events_.drain(services_->keyboard()) || fed;
    const auto now = SteadyClock::now();
    if (frame_.reached(now)) {
        frame_.advance(now);
    }
    if (fed) {
        services_->noteRequests();
    }
}

void WindowHost::flipBlinkWhenDue(SteadyClock::time_point now) {
    if (!blink_.reached(now)) {
        return;
    }
    blink_.advance(now);
    blinkVisible_ = !blinkVisible_;
    markBlinkingCells(display_);
}

bool WindowHost::waitForInputUntil(SteadyClock::time_point deadline) {
    for (;;) {
        const int timeout_ms = millisecondsUntil(deadline, SteadyClock::now());
        if (timeout_ms == 0) {
            return false;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout_ms) != 0 &&
            events_.dispatch(event, services_->keyboard())) {
            return true;
        }
    }
}

}  // namespace zuduzoze::window
