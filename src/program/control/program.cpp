#include "program/control/program.hpp"

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/control/sequence.hpp"

namespace zuduzoze {

Program::Program(WallClock& wallClock, MonotonicClock& monotonic, RecordStore& store)
    : wallClock_(wallClock),
      monotonic_(monotonic),
      store_(store),
      display_(std::make_unique<Display>()),
      screen_(*display_) {}

Program::~Program() = default;

ProgramOutcome Program::run(Host& host) {
    Services services(*display_, wallClock_, monotonic_, host);
    const ProgramOutcome outcome = ProgramSequence(*display_, services, store_).run();
    // The machine's own end, which only shows where the screen is kept showing.
    if (outcome.holdsLastWords) {
        display_->clearGraphics();
    }
    return outcome;
}

}  // namespace zuduzoze
