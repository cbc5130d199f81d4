#include "machine/services/errors.hpp"

#include <stdexcept>

namespace zuduzoze {

void raiseError(int code) {
    if (code < 1 || code > 255) {
        code = error_code::illegalArgument;
    }
    throw RaisedError{code};
}

void ErrorState::route(const RaisedError& error, const std::function<void(int)>& fatal) {
    int fatalCode = error.code;
    if (trapInstalled() && !trapRunning_) {
        trapRunning_ = true;
        errorCode_ = static_cast<std::int16_t>(error.code);
        try {
            trap_();
            // A trap that falls off its end has not said where to go on: the error stands.
        } catch (const RaisedError& raisedInTrap) {
            fatalCode = raisedInTrap.code;
        }
    }
    fatal(fatalCode);
    throw std::logic_error("the fatal report returned");
}

void ErrorState::resumeAfterError(int stage) {
    trapRunning_ = false;
    errorCode_ = 0;
    throw ResumeAt{stage};
}

}  // namespace zuduzoze
