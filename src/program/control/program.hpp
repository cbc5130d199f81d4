#pragma once

#include <memory>
#include <optional>

#include "machine/ending/ending.hpp"
#include "machine/screen/screen.hpp"
#include "program/elapsed/elapsed.hpp"

namespace zuduzoze {

class Display;
class Host;
class MonotonicClock;
class ProgramSequence;
class RecordStore;
class WallClock;

// The program on a machine of its own: what a host runs. The host shows its screen and feeds
// it keys, clocks and the data file; it never reaches the machine's insides.
class Program {
public:
    Program(WallClock& wallClock, MonotonicClock& monotonic, RecordStore& store);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The screen from the start, so a host can be built to show it before the program runs.
    Screen& screen() { return screen_; }

    // Runs the program with the host in front of it until it ends. After an end whose last
    // words are held, the screen shows them as the machine leaves them: the text over cleared
    // graphics. After any other end it still shows what the program showed last.
    ProgramOutcome run(Host& host);

    // The elapsed time as the program last computed it, for a host to read at its passes;
    // none before the first computation and once the run is over.
    std::optional<Elapsed> elapsed() const;

private:
    WallClock& wallClock_;
    MonotonicClock& monotonic_;
    RecordStore& store_;
    // Two pages and the finished frame: kept off the stack.
    std::unique_ptr<Display> display_;
    Screen screen_;
    // The sequence while it runs.
    const ProgramSequence* running_ = nullptr;
};

}  // namespace zuduzoze
