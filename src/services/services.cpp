#include "services/services.hpp"

#include <string>

#include "display/display.hpp"
#include "services/fatal_report.hpp"

namespace zuduzoze {

namespace {

// How long the key prompt ignores keys, so one typed just before the report cannot answer it.
constexpr std::int64_t promptPauseMs = 300;
constexpr int fatalStatus = 1;
constexpr int breakStatus = 0;
constexpr int orderlyStatus = 0;

}  // namespace

Services::Services(Display& display, WallClock& wallClock, MonotonicClock& monotonic, Host& host)
    : display_(display), wallClock_(wallClock), monotonic_(monotonic), host_(host) {}

std::string Services::clockDate() {
    readingForTime_ = wallClock_.read();
    return dateText(*readingForTime_);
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

void Services::loopPass(PollLoop loop) {
    host_.loopPass(loop);
    tick_.advanceTo(monotonic_.nowMs());
    updateAttention();
    stepBoundary();
}

std::string Services::pollKey() {
    std::string key = keyboard_.take();
    if (!key.empty()) {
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
    display_.printText("", true);
    display_.printText(message, true);
    display_.printText(position, true);
    host_.reportCopy(std::string(message) + "\n" + position);
    endAfterFatal(fatalStatus);
}

void Services::endProgram() {
    end(orderlyStatus);
}

void Services::serviceStepBoundary() {
    if (stepsUntilClockLook_ <= 0) {
        stepsUntilClockLook_ = stepsBetweenClockLooks;
        tick_.advanceTo(monotonic_.nowMs());
    }
    if (const std::optional<int> requested = keyboard_.endRequested()) {
        end(endingStatus_.value_or(*requested));
    }
    // Once the program is ending nothing but a request to end at once may act.
    if (!endingStatus_) {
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
    display_.printText("*Break*", false);
    endAfterFatal(breakStatus);
}

void Services::waitWhilePaused() {
    keyboard_.clearPause();
    // Keys typed before the pause wait for pollKey; only a later press resumes.
    const std::size_t typedBefore = keyboard_.waiting();
    for (;;) {
        // Not loopPass: its step boundary would deliver the ticks this pause holds back.
        host_.loopPass(PollLoop::paused);
        tick_.advanceTo(monotonic_.nowMs());
        if (const std::optional<int> requested = keyboard_.endRequested()) {
            end(*requested);
        }
        if (keyboard_.breakRequested()) {
            breakProgram();
        }
        // CTRL+S again is a key press like any other.
        if (keyboard_.pauseRequested()) {
            keyboard_.clearPause();
            return;
        }
        if (keyboard_.takeResumingKeyAfter(typedBefore)) {
            return;
        }
    }
}

void Services::endAfterFatal(int status) {
    endingStatus_ = status;
    if (host_.isConsole()) {
        display_.printText("", true);
        display_.printText(keyPromptText(), false);
        const std::int64_t promptShownMs = monotonic_.nowMs();
        while (monotonic_.nowMs() - promptShownMs < promptPauseMs) {
            loopPass(PollLoop::fatalPrompt);
        }
        keyboard_.clear();
        keyboard_.clearBreak();
        // A break answers the prompt as a key would: the person wants out.
        do {
            loopPass(PollLoop::fatalPrompt);
        } while (pollKey().empty() && !keyboard_.breakRequested());
        display_.printText("", true);
    }
    end(status);
}

void Services::end(int status) {
    host_.programEnding(status);
    throw ProgramEnd{status};
}

}  // namespace zuduzoze
