#pragma once

#include <cstdint>
#include <functional>

namespace zuduzoze {

// The error codes the program and its hosts raise; every other code is only reported.
namespace error_code {
inline constexpr int illegalArgument = 5;
inline constexpr int overflow = 6;
inline constexpr int outOfMemory = 7;
inline constexpr int fileNotFound = 53;
inline constexpr int deviceIoError = 57;
inline constexpr int diskFull = 61;
inline constexpr int tooManyFiles = 67;
inline constexpr int writeProtected = 70;
inline constexpr int badPathName = 75;
inline constexpr int pathNotFound = 76;
}  // namespace error_code

// A raised error on its way to the error trap. raiseError throws it; the program's runner
// catches it and routes it through ErrorState, so the trap runs only once the failing
// operation has been left. Nothing observable happens in between: unwinding passes no step
// boundary, so no tick, break or pause can act.
struct RaisedError {
    int code;
};

// Ends the trap's run: execution goes on at the given stage of the program's sequence.
struct ResumeAt {
    int stage;
};

// Hands the code to the trap, or ends the program with the fatal report. Codes 0 and above
// 255 become 5.
[[noreturn]] void raiseError(int code);

// The error trap's state: whether one is installed, whether it is running and the code it
// handles.
class ErrorState {
public:
    using Trap = std::function<void()>;

    void installTrap(Trap trap) { trap_ = std::move(trap); }
    bool trapInstalled() const { return static_cast<bool>(trap_); }
    bool trapRunning() const { return trapRunning_; }

    // The code of the error that the running trap is handling; 0 when there is none.
    std::int16_t errorCode() const { return errorCode_; }

    // Routes a caught error: runs the trap when one is installed and idle, otherwise calls
    // fatal with the code. The trap must end by resumeAfterError or by raising again; an
    // error it raises is fatal. Never returns normally.
    [[noreturn]] void route(const RaisedError& error, const std::function<void(int)>& fatal);

    // Ends the trap's run and goes on at the given stage.
    [[noreturn]] void resumeAfterError(int stage);

private:
    Trap trap_;
    bool trapRunning_ = false;
    std::int16_t errorCode_ = 0;
};

}  // namespace zuduzoze
