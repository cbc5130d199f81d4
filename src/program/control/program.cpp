#include "program/control/program.hpp"

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/control/sequence.hpp"

namespace zuduzoze {

namespace {

// Points at the sequence for as long as it exists, however the run ends.
class RunningSequence {
public:
    RunningSequence(const ProgramSequence*& running, const ProgramSequence& sequence)
        : running_(running) {
        running_ = &sequence;
    }
    ~RunningSequence() { running_ = nullptr; }
    RunningSequence(const RunningSequence&) = delete;
    RunningSequence& operator=(const RunningSequence&) = delete;

private:
    const ProgramSequence*& running_;
};

}  // namespace

Program::Program(WallClock& wallClock, MonotonicClock& monotonic, RecordStore& store)
    : wallClock_(wallClock),
      monotonic_(monotonic),
      store_(store),
      display_(std::make_unique<Display>()),
      screen_(*display_) {}

Program::~Program() = default;

ProgramOutcome Program::run(Host& host) {
    Services services(*display_, wallClock_, monotonic_, host);
    ProgramSequence sequence(*display_, services, store_);
    const RunningSequence running(running_, sequence);
    const ProgramOutcome outcome = sequence.run();
    // The machine's own end, which only shows where the screen is kept showing.
    if (outcome.holdsLastWords) {
        display_->clearGraphics();
    }
    return outcome;
}

std::optional<Elapsed> Program::elapsed() const {
    if (running_ == nullptr || !running_->state().elapsedKnown) {
        return std::nullopt;
    }
    return running_->state().elapsed;
}

}  // namespace zuduzoze
