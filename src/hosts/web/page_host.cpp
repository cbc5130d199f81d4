#include "hosts/web/page_host.hpp"

#include <string>
#include <string_view>

#include "hosts/common/pacing.hpp"
#include "machine/screen/screen.hpp"
#include "machine/seam/keyboard.hpp"
#include "platform/iconv/shift_jis.hpp"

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

}  // namespace

PageHost::PageHost(Screen& screen) : screen_(screen), holdAfterPasses_(holdAfterPasses()) {}

KeyAction::Kind PageHost::keyDown(const KeyPress& press) {
    KeyAction action = keyMeaning(press);
    const KeyAction::Kind kind = action.kind;
    if (kind != KeyAction::Kind::none && kind != KeyAction::Kind::toggleFullscreen) {
        pending_.push_back(std::move(action));
    }
    return kind;
}

void PageHost::loopPass(PollLoop loop, Keyboard& keyboard) {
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
    holdUntilKey(lastWords);
}

void PageHost::showFrame() {
    screen_.advanceBlink(static_cast<std::int64_t>(monotonicMs()));
    presenter_.present(screen_.takeFrame());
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

void PageHost::reportCopy(int, std::string_view shiftJisReport) {
    reportToConsole(shiftJisToUtf8(shiftJisReport));
}

}  // namespace zuduzoze::web
