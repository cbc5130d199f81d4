#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "machine/ending/ending.hpp"
#include "machine/numeric/numeric.hpp"
#include "machine/seam/clock.hpp"
#include "machine/seam/host.hpp"
#include "machine/seam/keyboard.hpp"
#include "machine/services/errors.hpp"
#include "machine/services/random.hpp"
#include "machine/services/text_output.hpp"
#include "machine/services/tick.hpp"

namespace zuduzoze {

// The services the program's own operations stand on, apart from the display: clock texts,
// tick, key poll, random numbers, step boundaries and the error service with its fatal
// report. Everything here is deterministic given the clocks, the keys and the host.
//
// The ending is one small machine (see Ending): a break or a fatal error first shows its
// prompt, then the program ends; the end leaves by throwing the ProgramOutcome that the
// program's run returns.
class Services {
public:
    // Reports are printed on `screen`.
    Services(TextOutput& screen, WallClock& wallClock, MonotonicClock& monotonic, Host& host);

    // The date text of a fresh clock reading. The following clockTime reports the same
    // reading, so a pair read across midnight cannot mix two days.
    std::string clockDate();
    // The time text of the reading clockDate took, or of a fresh reading if none is waiting.
    std::string clockTime();

    void tickRegister(std::int32_t intervalSeconds, Tick::Handler handler);
    void tickEnable();
    void tickDisable();

    // Runs before every step of the program: delivers a due tick, acts on break, pause and
    // end requests. When nothing is due it costs a test and a count: the clock is looked at
    // only every so many steps, so a tick still falls due inside a long stretch of drawing.
    void stepBoundary() {
        if (attention_ || --stepsUntilClockLook_ == 0) {
            serviceStepBoundary();
        }
    }

    // Starts one pass of a loop that polls for a key: the host's turn (presenting, pacing,
    // feeding keys), then the ticks that fell due meanwhile are noted, then a step boundary.
    void startPollPass(PollLoop loop);

    // Runs body(v) for v = first, first + step, ... while v has not passed limit (step +1 or
    // -1), the limit evaluated once, a step boundary before every test.
    template <class Body>
    void countedLoop(Real first, Real limit, Real step, Body&& body) {
        Real v = first;
        for (;;) {
            stepBoundary();
            if (step > 0 ? !(v <= limit) : !(v >= limit)) {
                return;
            }
            body(v);
            v = v + step;
        }
    }

    // The next waiting key (one or two characters) or the empty text; never waits.
    std::string pollKey();

    Real randomUnit() { return random_.randomUnit(); }
    void restartRandom() { random_.restart(); }

    ErrorState& errors() { return errors_; }
    void installTrap(ErrorState::Trap trap) { errors_.installTrap(std::move(trap)); }
    std::int16_t errorCode() const { return errors_.errorCode(); }
    [[noreturn]] void resumeAfterError(int stage) { errors_.resumeAfterError(stage); }

    // Routes an error caught by the program's runner to the trap or to the fatal report.
    [[noreturn]] void routeError(const RaisedError& error);

    // Writes the fatal report for the code at the text cursor and ends the program (status 1).
    [[noreturn]] void reportFatalError(int code);

    // An orderly end: nothing more is shown, status 0.
    [[noreturn]] void endProgram();

    // Where keys and requests arrive, for feeding: the host is handed it at every loop pass,
    // and whoever is handed it here may feed it too, so the next step boundary looks.
    Keyboard& feedKeyboard() {
        attention_ = true;
        return keyboard_;
    }

    // The code position shown in a fatal report: the stage that was running.
    void setCodePosition(int stage) { codePosition_ = stage; }

private:
    void serviceStepBoundary();
    void updateAttention();
    [[noreturn]] void breakProgram();
    // Shows the key prompt where a person reads the screen, then ends.
    [[noreturn]] void endAfterFatal();
    [[noreturn]] void end();
    void waitWhilePaused();

    TextOutput& screen_;
    WallClock& wallClock_;
    MonotonicClock& monotonic_;
    Host& host_;
    Keyboard keyboard_;
    Tick tick_;
    RandomGenerator random_;
    ErrorState errors_;
    std::optional<ClockReading> readingForTime_;
    Ending ending_;
    bool keyTaken_ = false;
    int codePosition_ = 0;
    static constexpr int stepsBetweenClockLooks = 1024;
    int stepsUntilClockLook_ = stepsBetweenClockLooks;
    bool attention_ = false;
};

}  // namespace zuduzoze
