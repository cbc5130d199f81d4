#include "host/window/window_host.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "display/display.hpp"
#include "host/common/shift_jis.hpp"
#include "services/keyboard.hpp"

namespace zuduzoze::window {

namespace {

// The main loop's passes per second: one stream step each, enough for the sand stream to
// look like trickling sand while the program sleeps most of every frame.
constexpr int mainLoopPasses_per_s = 2400;

// SIGTERM ends the program as an orderly end.
constexpr int terminatedStatus = 0;

// How long the held last words sleep at most before they look at the signals again.
constexpr auto signalLookPeriod = std::chrono::milliseconds(100);

void writeToStandardError(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

SteadyClock::duration framePeriod(int refreshRate_hz) {
    return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::seconds(1)) /
           refreshRate_hz;
}

}  // namespace

WindowHost::WindowHost(Display& display, CauseLineFor causeLine)
    : display_(display),
      presenter_(*window_.get()),
      events_(window_, presenter_),
      passBudget_(mainLoopPasses_per_s, framesPerSecond(window_.refreshRate_hz())),
      passesThisFrame_(passBudget_.nextFrame()),
      frame_(framePeriod(framesPerSecond(window_.refreshRate_hz())), SteadyClock::now()),
      causeLine_(std::move(causeLine)) {
    // Some video drivers give no window surface; fail here, while the error can still say so.
    if (SDL_GetWindowSurface(window_.get()) == nullptr) {
        throw SdlError("SDL_GetWindowSurface");
    }
}

void WindowHost::loopPass(PollLoop loop, Keyboard& keyboard) {
    takeSignals(keyboard);
    // A prompt without a fatal report before it follows the break key.
    if (loop == PollLoop::fatalPrompt && !promptExplained_) {
        writeToStandardError("zuduzoze: " + breakCauseLine() + "\n");
        promptExplained_ = true;
    }
    if (loop == PollLoop::mainLoop) {
        ++passesInFrame_;
        if (passesInFrame_ < passesThisFrame_ && !frame_.reached(SteadyClock::now())) {
            return;
        }
    }
    passesInFrame_ = 0;
    passesThisFrame_ = passBudget_.nextFrame();
    endFrame(keyboard);
}

void WindowHost::holdLastWords() {
    display_.clearGraphics();
    // Keys pressed before the last words were shown must not take them away unread.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
    // Whatever the keyboard would be given is an answer; nobody reads it any more.
    Keyboard answers;
    for (;;) {
        showFrame();
        if (signals_.takeTerminate() || signals_.takeInterrupt()) {
            return;
        }
        const auto now = SteadyClock::now();
        auto deadline = now + signalLookPeriod;
        if (const auto flipMs = display_.nextBlinkFlipMs(steadyMs(now))) {
            deadline = std::min(deadline, started_ + std::chrono::milliseconds(*flipMs));
        }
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

void WindowHost::reportCopy(int code, std::string_view shiftJisReport) {
    std::string lines = shiftJisToUtf8(shiftJisReport) + "\n";
    if (causeLine_) {
        lines += "zuduzoze: " + causeLine_(code) + "\n";
    }
    writeToStandardError(lines);
    promptExplained_ = true;
}

void WindowHost::takeSignals(Keyboard& keyboard) {
    if (signals_.takeInterrupt()) {
        keyboard.requestBreak();
    }
    if (signals_.takeTerminate()) {
        keyboard.requestEnd(terminatedStatus);
    }
}

void WindowHost::showFrame() {
    display_.advanceBlink(steadyMs(SteadyClock::now()));
    presenter_.present(display_.takeFrame());
    firstFrame_.framePresented();
    window_.showIcon();
}

void WindowHost::endFrame(Keyboard& keyboard) {
    showFrame();
    // A key wakes the wait at once; the rest of a burst is drained behind it. A wait that
    // ran to its deadline found the queue empty, and asking again costs a round of polling.
    if (waitForInputUntil(frame_.next(), keyboard)) {
        events_.drain(keyboard);
    }
    const auto now = SteadyClock::now();
    if (frame_.reached(now)) {
        frame_.advance(now);
    }
}

bool WindowHost::waitForInputUntil(SteadyClock::time_point deadline, Keyboard& keyboard) {
    for (;;) {
        const int timeout_ms = millisecondsUntil(deadline, SteadyClock::now());
        if (timeout_ms == 0) {
            return false;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout_ms) != 0 && events_.dispatch(event, keyboard)) {
            return true;
        }
    }
}

std::int64_t WindowHost::steadyMs(SteadyClock::time_point time) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time - started_).count();
}

}  // namespace zuduzoze::window
