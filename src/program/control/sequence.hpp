#pragma once

#include <functional>
#include <vector>

#include "machine/ending/ending.hpp"
#include "program/control/program_state.hpp"

namespace zuduzoze {

class Display;
class RecordStore;
class Services;

// The program's sequence: its start-up stages in order, the one-second tick handler, the
// main loop, the error trap that turns a missing data file into a first run, and the ways it
// ends.
class ProgramSequence {
public:
    ProgramSequence(Display& display, Services& services, RecordStore& store);

    // Runs the whole sequence and returns once the program has ended; the screen still
    // shows what it showed last.
    ProgramOutcome run();

    const ProgramState& state() const { return state_; }

private:
    struct Stage {
        int number;
        std::function<void()> operation;
    };

    void runFrom(int stage);
    void trap();
    void onTick();
    void mainLoop();
    void followTheDays();
    void completion();

    Display& display_;
    Services& services_;
    RecordStore& store_;
    ProgramState state_;
    std::vector<Stage> stages_;
};

}  // namespace zuduzoze
