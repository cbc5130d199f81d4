#include "host/window/window_host.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "display/display.hpp"
#include "display/frame.hpp"
#include "host/common/shift_jis.hpp"
#include "host/window/final_screen.hpp"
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
constexpr int orderlyStatus = 0;

// How long the held final screen sleeps at most before it looks at the signals again.
constexpr auto signalLookPeriod = std::chrono::milliseconds(100);

SteadyClock::duration framePeriod(int refreshRate_hz) {
    return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::seconds(1)) /
           refreshRate_hz;
}

}  // namespace

WindowHost::WindowHost(Display& display)
    : display_(display),
      presenter_(*window_.get()),
      events_(window_, presenter_),
      passBudget_(mainLoopPasses_per_s, framesPerSecond(window_.refreshRate_hz())),
      passesThisFrame_(passBudget_.nextFrame()),
      frame_(framePeriod(framesPerSecond(window_.refreshRate_hz())), SteadyClock::now()),
      blink_(blinkHalfPeriod, SteadyClock::now()) {
    // Some video drivers give no window surface; fail here, while the error can still say so.
    if (SDL_GetWindowSurface(window_.get()) == nullptr) {
        throw SdlError("SDL_GetWindowSurface");
    }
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

void WindowHost::programEnding(int status) {
    if (status == orderlyStatus && !endWasAsked()) {
        holdFinalScreen();
    }
}

// A key taken by the program, a close, SIGTERM or a break answering a prompt: the person
// wants out, and the window goes at once.
bool WindowHost::endWasAsked() const {
    if (keyTaken_) {
        return true;
    }
    if (services_ == nullptr) {
        return false;
    }
    const Keyboard& keyboard = services_->keyboard();
    return keyboard.endRequested().has_value() || keyboard.breakRequested();
}

void WindowHost::holdFinalScreen() {
    const std::unique_ptr<Display> screen = textOverBlack(display_);
    presenter_.invalidate();
    // Keys pressed before the last words were shown must not take them away unread.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
    // Whatever the keyboard would be given is an answer; nobody reads it any more.
    Keyboard answers;
    for (;;) {
        flipBlinkWhenDue(*screen, SteadyClock::now());
        presenter_.present(*screen, blinkVisible_);
        window_.showIcon();
        if (signals_.takeTerminate() || signals_.takeInterrupt()) {
            return;
        }
        const auto deadline = std::min(blink_.next(), SteadyClock::now() + signalLookPeriod);
        if (answeredBefore(deadline, answers)) {
            return;
        }
    }
}

bool WindowHost::answeredBefore(SteadyClock::time_point deadline, Keyboard& answers) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, millisecondsUntil(deadline, SteadyClock::now())) == 0) {
        return false;
    }
    const bool answered = events_.dispatch(event, answers);
    return events_.drain(answers) || answered;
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
    flipBlinkWhenDue(display_, SteadyClock::now());
    presenter_.present(display_, blinkVisible_);
    firstFrame_.framePresented();
    window_.showIcon();
    if (services_ == nullptr) {
        return;
    }
    // A key wakes the wait at once; the rest of a burst is drained behind it. A wait that
    // ran to its deadline found the queue empty, and asking again costs a round of polling.
    bool fed = waitForInputUntil(frame_.next());
    if (fed) {
        events_.drain(services_->keyboard());
    }
    const auto now = SteadyClock::now();
    if (frame_.reached(now)) {
        frame_.advance(now);
    }
    if (fed) {
        services_->noteRequests();
    }
}

void WindowHost::flipBlinkWhenDue(Display& display, SteadyClock::time_point now) {
    if (!blink_.reached(now)) {
        return;
    }
    blink_.advance(now);
    blinkVisible_ = !blinkVisible_;
    markBlinkingCells(display);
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
