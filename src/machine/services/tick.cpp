#include "machine/services/tick.hpp"

#include "machine/services/errors.hpp"

namespace zuduzoze {

void Tick::registerHandler(std::int32_t intervalSeconds, Handler handler) {
    if (intervalSeconds < 1 || intervalSeconds > 86400) {
        raiseError(error_code::illegalArgument);
    }
    intervalMs_ = std::int64_t{intervalSeconds} * 1000;
    handler_ = std::move(handler);
}

void Tick::enable(std::int64_t nowMs) {
    if (mode_ != Mode::off) {
        return;
    }
    mode_ = Mode::on;
    enabledAtMs_ = nowMs;
    nextDueMs_ = nowMs + intervalMs_;
}

void Tick::disable() {
    mode_ = Mode::off;
    pending_ = false;
}

void Tick::advanceTo(std::int64_t nowMs) {
    if (mode_ == Mode::off || nowMs < nextDueMs_) {
        return;
    }
    // However many ticks fell due since the last look, they merge into one pending tick and
    // the countdown keeps its phase from enable().
    pending_ = true;
    const std::int64_t intervalsPassed = (nowMs - enabledAtMs_) / intervalMs_;
    nextDueMs_ = enabledAtMs_ + (intervalsPassed + 1) * intervalMs_;
}

bool Tick::deliver(bool deliveryAllowed) {
    if (!pending_ || mode_ != Mode::on || !deliveryAllowed) {
        return false;
    }
    pending_ = false;
    mode_ = Mode::held;
    // A handler that leaves by an exception ends the program, so the hold need not end then.
    if (handler_) {
        handler_();
    }
    if (mode_ == Mode::held) {
        mode_ = Mode::on;
    }
    return true;
}

}  // namespace zuduzoze
