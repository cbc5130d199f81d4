// The step boundary. Every step of the program passes one, so it must cost next to nothing
// when nothing is due: a flag test and a countdown. The flag (attention) is raised whenever
// a tick is pending or the keyboard holds a request; the countdown makes the boundary look
// at the clock every so many steps, so a tick still falls due inside a long stretch of
// drawing without a loop pass.
//
// When it does look: an end request ends at once (a prompt already on the screen keeps its
// status); otherwise, while the program runs, a break prints *Break* and goes to the key
// prompt, a pause waits for a later key press with ticks held back, and a due tick is
// delivered unless the error trap runs. Where this leaves pause, break and the end is
// decided by Ending's transition function; the end leaves by throwing its ProgramOutcome.

#include "machine/services/services.hpp"

#include <string>

#include "machine/services/fatal_report.hpp"

namespace zuduzoze {

namespace {

// How long the key prompt ignores keys, so one typed just before the report cannot answer it.
constexpr std::int64_t promptPauseMs = 300;

}  // namespace

Services::Services(TextOutput& screen, WallClock& wallClock, MonotonicClock& monotonic, Host& host)
    : screen_(screen), wallClock_(wallClock), monotonic_(monotonic), host_(host) {}

std::string Services::clockDate() {
    const ClockReading reading = wallClock_.read();
    // Five characters where four are read would shift every field that follows.
    if (!dateTextHolds(reading)) {
        readingForTime_.reset();
        raiseError(error_code::illegalArgument);
    }
    readingForTime_ = reading;
    return dateText(reading);
}

std::string Services::clockTime() {
    const ClockReading reading = readingForTime_ ? *readingForTime_ : wallClock_.read();
    readingForTime_.reset();
    return timeText(reading);
}

void Services::tickRegister(std::int32_t intervalSeconds, Tick::Handler handler) {
    tick_.registerHandler(intervalSeconds, std::move(handler));
}

void Services::tickEnable() {
    tick_.enable(monotonic_.nowMs());
}

void Services::tickDisable() {
    tick_.disable();
    updateAttention();
}

void Services::startPollPass(PollLoop loop) {
    host_.loopPass(loop, keyboard_);
    tick_.advanceTo(monotonic_.nowMs());
    updateAttention();
    stepBoundary();
}

std::string Services::pollKey() {
    std::string key = keyboard_.take();
    if (!key.empty()) {
        keyTaken_ = true;
        host_.keyTaken();
    }
    return key;
}

void Services::routeError(const RaisedError& error) {
    errors_.route(error, [this](int code) { reportFatalError(code); });
}

void Services::reportFatalError(int code) {
    const std::string_view message = messageText(code);
    const std::string position = positionLine(errors_.trapInstalled(), codePosition_);
    screen_.printText("", true);
    screen_.printText(message, true);
    screen_.printText(position, true);
    host_.reportCopy(code, std::string(message) + "\n" + position);
    ending_.apply(Ending::Event::fatal);
    endAfterFatal();
}

void Services::endProgram() {
    ending_.apply(Ending::Event::finish);
    end();
}

void Services::serviceStepBoundary() {
    if (stepsUntilClockLook_ <= 0) {
        stepsUntilClockLook_ = stepsBetweenClockLooks;
        tick_.advanceTo(monotonic_.nowMs());
    }
    if (const std::optional<int> requested = keyboard_.endRequested()) {
        ending_.apply(Ending::Event::endRequest, *requested);
        end();
    }
    // Once the program is ending nothing but a request to end at once may act.
    if (ending_.phase() == Ending::Phase::running) {
        if (keyboard_.breakRequested()) {
            breakProgram();
        }
        if (keyboard_.pauseRequested()) {
            waitWhilePaused();
        }
        tick_.deliver(!errors_.trapRunning());
    }
    updateAttention();
}

void Services::updateAttention() {
    attention_ = tick_.pending() || keyboard_.anyRequest();
}

void Services::breakProgram() {
    keyboard_.clearBreak();
    keyboard_.clearPause();
    keyboard_.clear();
    screen_.printText("*Break*", false);
    ending_.apply(Ending::Event::breakOff);
    endAfterFatal();
}

void Services::waitWhilePaused() {
    keyboard_.clearPause();
    ending_.apply(Ending::Event::pause);
    // Keys typed before the pause wait for pollKey; only a later press resumes.
    const std::size_t typedBefore = keyboard_.waiting();
    for (;;) {
        // Not startPollPass: its step boundary would deliver the ticks this pause holds back.
        host_.loopPass(PollLoop::paused, keyboard_);
        tick_.advanceTo(monotonic_.nowMs());
        if (const std::optional<int> requested = keyboard_.endRequested()) {
            ending_.apply(Ending::Event::endRequest, *requested);
            end();
        }
        if (keyboard_.breakRequested()) {
            breakProgram();
        }
        if (keyboard_.pauseRequested()) {
            keyboard_.clearPause();
            ending_.apply(Ending::Event::pause);
            return;
        }
        if (keyboard_.takeResumingKeyAfter(typedBefore)) {
            ending_.apply(Ending::Event::resume);
            return;
        }
    }
}

void Services::endAfterFatal() {
    if (host_.isConsole()) {
        screen_.printText("", true);
        screen_.printText(keyPromptText(), false);
        const std::int64_t promptShownMs = monotonic_.nowMs();
        while (monotonic_.nowMs() - promptShownMs < promptPauseMs) {
            startPollPass(PollLoop::promptPause);
        }
        keyboard_.clear();
        keyboard_.clearBreak();
        // A break answers the prompt as a key would: the person wants out.
        do {
            startPollPass(PollLoop::fatalPrompt);
        } while (pollKey().empty() && !keyboard_.breakRequested());
        screen_.printText("", true);
    }
    ending_.apply(Ending::Event::answered);
    end();
}

void Services::end() {
    const Ending::State& state = ending_.state();
    // Thrown from wherever the program ends, caught only by the program's runner.
    throw ProgramOutcome{state.status, state.holdsLastWords && !keyTaken_};
}

}  // namespace zuduzoze
