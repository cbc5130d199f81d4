#include "hosts/window/window_host.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "hosts/common/window_title.hpp"
#include "machine/screen/screen.hpp"
#include "machine/seam/keyboard.hpp"
#include "platform/dbus/desktop_notification.hpp"
#include "platform/iconv/shift_jis.hpp"

namespace zuduzoze::window {

namespace {

constexpr int deadlineLookPasses = 8;

// A window nobody sees wakes once a second for one pass.
constexpr int hiddenFrames_per_s = 1;
constexpr int hiddenPasses_per_s = 1;

// SIGTERM ends the program as an orderly end.
constexpr int terminatedStatus = 0;

void writeToStandardError(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

SteadyClock::duration framePeriod(int frames_per_s) {
    return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::seconds(1)) /
           frames_per_s;
}

}  // namespace

WindowHost::WindowHost(Screen& screen, CauseLineFor causeLine, const WindowSettings& settings,
                       ElapsedReading elapsed)
    : screen_(screen),
      foreignWatch_(settings.options.saver ? std::make_unique<x11::ForeignWindowWatch>() : nullptr),
      window_(settings),
      path_(choosePresentPath(*window_.get(), signalWakeup_)),
      presenter_(*window_.get(), *path_.canvas),
      events_(window_, presenter_),
      passBudget_(mainLoopPasses_per_s, framesPerSecond(window_.refreshRate_hz())),
      passesAllowedThisFrame_(passBudget_.nextFrame()),
      frameDeadline_(framePeriod(framesPerSecond(window_.refreshRate_hz())), SteadyClock::now()),
      causeLine_(std::move(causeLine)),
      elapsed_(std::move(elapsed)) {
    if (foreignWatch_) {
        foreignWatch_->watch(*window_.get());
        events_.watchForeign(*foreignWatch_);
    }
}

void WindowHost::loopPass(PollLoop loop, Keyboard& keyboard) {
    // A prompt without a fatal report before it follows the break key.
    const bool prompt = loop == PollLoop::promptPause || loop == PollLoop::fatalPrompt;
    if (prompt && !promptExplained_) {
        writeToStandardError("zuduzoze: " + breakCauseLine() + "\n");
        promptExplained_ = true;
    }
    switch (loop) {
        case PollLoop::mainLoop:
            mainLoopPass(keyboard);
            break;
        case PollLoop::promptPause:
            showFrame();
            sleepUntilNextFrame(keyboard);
            break;
        case PollLoop::keyWait:
        case PollLoop::fatalPrompt:
        case PollLoop::paused:
            showFrame();
            sleepUntilChange(keyboard);
            break;
    }
    // Taken after the wait, so a signal that woke it acts at this pass.
    takeSignals(keyboard);
}

void WindowHost::mainLoopPass(Keyboard& keyboard) {
    ++passesRunThisFrame_;
    // The deadline only matters when passes run slow (a tick's drawing); a look at the
    // clock every few passes is enough and costs an eighth.
    if (passesRunThisFrame_ < passesAllowedThisFrame_ &&
        (passesRunThisFrame_ % deadlineLookPasses != 0 ||
         !frameDeadline_.reached(SteadyClock::now()))) {
        return;
    }
    passesRunThisFrame_ = 0;
    showFrame();
    sleepUntilNextFrame(keyboard);
    paceForVisibility();
    passesAllowedThisFrame_ = passBudget_.nextFrame();
}

void WindowHost::holdLastWords() {
    // Keys pressed before the last words were shown must not take them away unread.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
    // Whatever the keyboard would be given is an answer; nobody reads it any more.
    Keyboard answers;
    for (;;) {
        showFrame();
        if (signals_.takeTerminate() || signals_.takeInterrupt() ||
            (foreignWatch_ && foreignWatch_->gone())) {
            return;
        }
        if (sleepUntilChange(answers)) {
            return;
        }
    }
}

void WindowHost::reportCopy(int code, std::string_view shiftJisReport) {
    std::string lines = shiftJisToUtf8(shiftJisReport) + "\n";
    const std::string cause = causeLine_ ? causeLine_(code) : "";
    if (!cause.empty()) {
        lines += "zuduzoze: " + cause + "\n";
    }
    writeToStandardError(lines);
    promptExplained_ = true;
    // Started from the desktop's menu, nobody reads standard error: the cause goes where a
    // person looks, while the report waits for its key.
    if (!cause.empty()) {
        window_.setTitle("Zuduzoze: " + cause);
        // The cause stays in the title for as long as the report waits.
        elapsed_ = nullptr;
        notifyDesktop("Zuduzoze stopped with error " + std::to_string(code), cause);
    }
}

void WindowHost::takeSignals(Keyboard& keyboard) {
    if (signals_.takeInterrupt()) {
        keyboard.requestBreak();
    }
    if (signals_.takeTerminate() || (foreignWatch_ && foreignWatch_->gone())) {
        keyboard.requestEnd(terminatedStatus);
    }
}

void WindowHost::showFrame() {
    followTitle();
    if (!presenter_.visible() || (foreignWatch_ && foreignWatch_->gone())) {
        return;
    }
    screen_.advanceBlink(steadyMs(SteadyClock::now()));
    presenter_.present(screen_.takeFrame());
    firstFrame_.framePresented();
    window_.showIcon();
}

void WindowHost::followTitle() {
    if (!elapsed_) {
        return;
    }
    const std::optional<Elapsed> elapsed = elapsed_();
    const auto sameDay = [](const Elapsed& a, const Elapsed& b) {
        return a.years == b.years && a.months == b.months && a.days == b.days;
    };
    if (!elapsed || (titled_ && sameDay(*titled_, *elapsed))) {
        return;
    }
    titled_ = elapsed;
    window_.setTitle(windowTitle(elapsed));
}

void WindowHost::sleepUntilNextFrame(Keyboard& keyboard) {
    while (!frameDeadline_.reached(SteadyClock::now())) {
        // Uncovered or back from the task bar: shown at once, not at the deadline.
        if (sleepUntilFed(frameDeadline_.next(), keyboard) ||
            (presenter_.visible() && presenter_.stale())) {
            break;
        }
    }
    const auto now = SteadyClock::now();
    if (frameDeadline_.reached(now)) {
        frameDeadline_.advance(now);
    }
}

bool WindowHost::sleepUntilChange(Keyboard& keyboard) {
    for (;;) {
        const std::optional<SteadyClock::time_point> flip = nextBlinkFlip();
        if (sleepUntilFed(flip, keyboard)) {
            return true;
        }
        // The blink phase flips, or the window must be drawn again: show what there is and
        // look again.
        if ((flip && SteadyClock::now() >= *flip) || (presenter_.visible() && presenter_.stale())) {
            return false;
        }
    }
}

bool WindowHost::sleepUntilFed(std::optional<SteadyClock::time_point> deadline,
                               Keyboard& keyboard) {
    switch (path_.wait->until(deadline)) {
        case EventWait::Woken::deadline:
            return false;
        case EventWait::Woken::signal:
            return true;
        case EventWait::Woken::events:
            // A key wakes the wait at once; the rest of a burst is drained behind it.
            return events_.drain(keyboard);
    }
    return false;
}

void WindowHost::paceForVisibility() {
    const bool visible = presenter_.visible();
    if (visible == pacedVisible_) {
        return;
    }
    pacedVisible_ = visible;
    const int frames_per_s =
        visible ? framesPerSecond(window_.refreshRate_hz()) : hiddenFrames_per_s;
    passBudget_ = PassBudget(visible ? mainLoopPasses_per_s : hiddenPasses_per_s, frames_per_s);
    frameDeadline_ = PeriodicDeadline(framePeriod(frames_per_s), SteadyClock::now());
}

std::optional<SteadyClock::time_point> WindowHost::nextBlinkFlip() const {
    if (!presenter_.visible()) {
        return std::nullopt;
    }
    const auto flipMs = screen_.nextBlinkFlipMs(steadyMs(SteadyClock::now()));
    if (!flipMs) {
        return std::nullopt;
    }
    return started_ + std::chrono::milliseconds(*flipMs);
}

std::int64_t WindowHost::steadyMs(SteadyClock::time_point time) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time - started_).count();
}

}  // namespace zuduzoze::window
