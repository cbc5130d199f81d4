#pragma once

#include <functional>
#include <vector>

#include "control/program_state.hpp"

namespace zuduzoze {

class Display;
class RecordStore;
class Services;

// The program: its start-up stages in order, the one-second tick handler, the main loop, the
// error trap that turns a missing data file into a first run, and the ways it ends.
class Program {
public:
    Program(Display& display, Services& services, RecordStore& store);

    // Runs the whole sequence; returns the exit status (1 after a fatal error, else 0).
    int run();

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
    void completion();

    Display& display_;
    Services& services_;
    RecordStore& store_;
    ProgramState state_;
    std::vector<Stage> stages_;
};

}  // namespace zuduzoze
