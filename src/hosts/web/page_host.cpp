#include "hosts/web/page_host.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "hosts/common/pacing.hpp"
#include "hosts/web/page_text.hpp"
#include "machine/screen/screen.hpp"
#include "machine/seam/keyboard.hpp"
#include "platform/iconv/shift_jis.hpp"
#include "program/elapsed/compute_elapsed.hpp"
#include "program/picture/completion.hpp"

namespace zuduzoze::web {

namespace {

// Shown at the most frames a second (page.js paces the frames, at the rate it reads from here).
constexpr int passesPerFrame = mainLoopPasses_per_s / mostFramesPerSecond;

// Where the program waits, by the name the page shows (and a test waits for).
std::string_view waitingName(PollLoop loop) {
    switch (loop) {
        case PollLoop::mainLoop:
            return "mainLoop";
        case PollLoop::keyWait:
            return "keyWait";
        case PollLoop::promptPause:
            return "promptPause";
        case PollLoop::fatalPrompt:
            return "fatalPrompt";
        case PollLoop::paused:
            return "paused";
    }
    return "mainLoop";
}
// The page's own holds.
constexpr std::string_view testHold = "testHold";
constexpr std::string_view lastWords = "lastWords";

// A break has no report of its own: the prompt follows it.
constexpr std::string_view breakAnnouncement =
    "Broken off by the break key: press any key to end it.";

}  // namespace

PageHost::PageHost(Screen& screen, CauseFor causeFor)
    : screen_(screen), holdAfterPasses_(holdAfterPasses()), causeFor_(std::move(causeFor)) {}

KeyAction::Kind PageHost::keyDown(const KeyPress& press) {
    KeyAction action = keyMeaning(press);
    const KeyAction::Kind kind = action.kind;
    if (kind != KeyAction::Kind::none && kind != KeyAction::Kind::toggleFullscreen) {
        pending_.push_back(std::move(action));
    }
    return kind;
}

void PageHost::loopPass(PollLoop loop, Keyboard& keyboard) {
    if (loop == PollLoop::promptPause || loop == PollLoop::fatalPrompt) {
        announceOnce(promptAnnounced_, std::string(breakAnnouncement));
    } else if (loop == PollLoop::keyWait) {
        announceOnce(completionAnnounced_, trimmed(completionBanner));
    }
    if (loop == PollLoop::mainLoop) {
        ++mainLoopPasses_;
        // This pass comes after the held number of stream steps.
        if (holdAfterPasses_ > 0 && mainLoopPasses_ == holdAfterPasses_ + 1) {
            holdUntilKey(testHold);
            feedKeys(keyboard);
            return;
        }
        if (++passesRunThisFrame_ < passesPerFrame) {
            return;
        }
    }
    passesRunThisFrame_ = 0;
    showFrame();
    waitForNextFrame(waitingName(loop));
    feedKeys(keyboard);
}

void PageHost::holdLastWords() {
    // Keys pressed before the last words were shown must not take them away unread.
    pending_.clear();
    announceOnce(lastWordsAnnounced_, std::string(wrongClockWarning));
    holdUntilKey(lastWords);
}

void PageHost::showFrame() {
    screen_.advanceBlink(static_cast<std::int64_t>(monotonicMs()));
    presenter_.present(screen_.takeFrame());
    std::string count = countText(screen_.view());
    if (count != shownCount_) {
        shownCount_ = std::move(count);
        showCount(shownCount_);
    }
}

void PageHost::announceOnce(bool& announced, const std::string& text) {
    if (!announced) {
        announced = true;
        announce(text);
    }
}

void PageHost::holdUntilKey(std::string_view waiting) {
    while (pending_.empty()) {
        showFrame();
        waitForNextFrame(waiting);
    }
}

void PageHost::feedKeys(Keyboard& keyboard) {
    for (const KeyAction& action : pending_) {
        feedKeyAction(action, keyboard);
    }
    pending_.clear();
}

void PageHost::reportCopy(int code, std::string_view shiftJisReport) {
    std::string report = shiftJisToUtf8(shiftJisReport);
    reportToConsole(report);
    const PageCause cause = causeFor_(code);
    showCause(cause.line, cause.recordUnusable);
    // The report explains the prompt that follows it.
    announceOnce(promptAnnounced_, report + "\n" + cause.line);
}

}  // namespace zuduzoze::web
