#include "program/control/sequence.hpp"

#include <new>
#include <string>
#include <utility>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/elapsed/compute_elapsed.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/panel/panel.hpp"
#include "program/picture/completion.hpp"
#include "program/picture/hourglass.hpp"
#include "program/picture/outline.hpp"
#include "program/picture/sand.hpp"
#include "program/picture/stream.hpp"
#include "program/record/start_record_file.hpp"

namespace zuduzoze {

ProgramSequence::ProgramSequence(Display& display, Services& services, RecordStore& store)
    : display_(display),
      services_(services),
      store_(store),
      stages_{
          {1, [this] { display_.clearScreen(); }},
          {2, [this] { display_.selectPages(1, 0); }},
          {3, [this] { display_.setPaletteEntry(6, 7); }},
          {4, [this] { services_.installTrap([this] { trap(); }); }},
          {5, [this] { services_.tickRegister(1, [this] { onTick(); }); }},
          {6, [this] { drawOutline(display_, services_, 1); }},
          {7, [this] { probeStartRecord(store_); }},
          {8, [this] { loadStartRecord(store_, state_.start); }},
          {9,
           [this] {
               computeElapsed(state_.elapsed, state_.start, display_, services_);
               state_.elapsedKnown = true;
           }},
          {10, [this] { drawLabels(display_, state_.start); }},
          {11, [this] { drawValues(display_, state_.elapsed); }},
          {12, [this] { services_.tickEnable(); }},
          {13,
           [this] {
               state_.pictureDays = daysPassed(state_.elapsed);
               drawSand(display_, services_, state_.elapsed);
           }},
          {14, [this] { drawOutline(display_, services_, 13); }},
          {15, [this] { state_.pileApex = drawStream(display_, services_, state_.elapsed); }},
          {16, [this] { mainLoop(); }},
          {17, [this] { completion(); }},
      } {}

// Errors unwind to here and are routed once the failing operation has been left; the trap
// either ends the program or names the stage to go on from.
ProgramOutcome ProgramSequence::run() {
    int from = stages_.front().number;
    for (;;) {
        try {
            try {
                runFrom(from);
                services_.endProgram();
            } catch (const RaisedError& error) {
                services_.routeError(error);
            } catch (const std::bad_alloc&) {
                services_.routeError(RaisedError{error_code::outOfMemory});
            }
        } catch (const ResumeAt& resume) {
            from = resume.stage;
        } catch (const ProgramOutcome& outcome) {
            return outcome;
        }
    }
}

void ProgramSequence::runFrom(int stage) {
    for (const Stage& each : stages_) {
        if (each.number < stage) {
            continue;
        }
        services_.stepBoundary();
        services_.setCodePosition(each.number);
        each.operation();
    }
}

// Only a missing data file is handled: it makes this a first run.
void ProgramSequence::trap() {
    state_.lastErrorCode = services_.errorCode();
    if (state_.lastErrorCode == error_code::fileNotFound) {
        state_.start = createStartRecord(store_, services_);
        services_.resumeAfterError(9);
    }
    raiseError(state_.lastErrorCode);
}

void ProgramSequence::onTick() {
    computeElapsed(state_.elapsed, state_.start, display_, services_);
    drawValues(display_, state_.elapsed);
    state_.elapsedComputed = true;
}

void ProgramSequence::mainLoop() {
    std::string key;
    do {
        services_.startPollPass(PollLoop::mainLoop);
        streamStep(display_, services_, state_.pileApex);
        key = services_.pollKey();
        services_.stepBoundary();
        followTheDays();
    } while (key.empty() && state_.elapsed.years != 10);
}

// Between passes, not in the tick handler: a tick can come in the middle of a stream pass or
// of the start-up drawing, and a page switched under either would mix two pictures. Ticks
// still count on while the new picture is drawn.
void ProgramSequence::followTheDays() {
    // The days change only with the elapsed time, which only a tick computes.
    if (!std::exchange(state_.elapsedComputed, false)) {
        return;
    }
    services_.stepBoundary();
    const Integer days = daysPassed(state_.elapsed);
    services_.stepBoundary();
    if (days != state_.pictureDays) {
        state_.pictureDays = days;
        state_.pileApex = redrawHourglass(display_, services_, state_.elapsed);
    }
}

void ProgramSequence::completion() {
    if (state_.elapsed.years == 10) {
        services_.stepBoundary();
        services_.tickDisable();
        showCompletion(display_, services_);
    }
}

}  // namespace zuduzoze
