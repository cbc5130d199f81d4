#include "hosts/shot/headless_host.hpp"

#include <algorithm>
#include <ostream>

#include "platform/iconv/shift_jis.hpp"

namespace zuduzoze {

HeadlessHost::HeadlessHost(SteppedTime& time, std::int64_t passes, std::int64_t durationMs,
                           std::ostream& reports, CauseLineFor causeLine)
    : time_(time),
      reports_(reports),
      causeLine_(std::move(causeLine)),
      passes_(passes),
      durationMs_(durationMs) {}

std::int64_t HeadlessHost::elapsedAfterPass(std::int64_t pass) const {
    // Split so that pass * durationMs cannot overflow; the last pass lands exactly on it.
    const std::int64_t whole = durationMs_ / passes_;
    const std::int64_t rest = durationMs_ % passes_;
    return pass * whole + pass * rest / passes_;
}

namespace {

void typeKeyUnlessWaiting(Keyboard& keyboard) {
    if (!keyboard.hasKey()) {
        keyboard.typeKey(" ");
    }
}

}  // namespace

void HeadlessHost::loopPass(PollLoop loop, Keyboard& keyboard) {
    if (loop == PollLoop::mainLoop) {
        ++mainLoopPasses_;
        // Ticks that fall due now are noted after this turn, so they run before the poll.
        time_.setElapsedMs(elapsedAfterPass(std::min(mainLoopPasses_, passes_)));
        if (mainLoopPasses_ >= passes_) {
            typeKeyUnlessWaiting(keyboard);
        }
        return;
    }
    // The completion screen's wait is answered at once; a pause or a key prompt cannot come
    // up headless, but a key there keeps the run from hanging all the same.
    typeKeyUnlessWaiting(keyboard);
}

void HeadlessHost::reportCopy(int code, std::string_view shiftJisReport) {
    reports_ << shiftJisToUtf8(shiftJisReport) << '\n';
    if (causeLine_) {
        reports_ << "zuduzoze-shot: " << causeLine_(code) << '\n';
    }
    reports_ << std::flush;
}

}  // namespace zuduzoze
