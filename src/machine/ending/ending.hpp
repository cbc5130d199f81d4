#pragma once

namespace zuduzoze {

// Pause, break and the end of the program as one small machine. The services feed it what
// happened at a step boundary or a prompt and act on the phase it is left in; the transition
// itself is a pure function of the state and the event.
//
//   running --pause--> paused --resume/pause--> running
//   running/paused --breakOff--> prompting (status 0) --answered/breakOff--> ended
//   running --fatal--> prompting (status 1)
//   any --endRequest(s)--> ended (s; a prompt keeps its own status)
//   running --finish--> ended (status 0)
// How the program ended: what its run returns, and what a host acts on.
struct ProgramOutcome {
    // The exit status: 1 after a fatal error, else 0.
    int status = 0;
    // An orderly end nobody asked for (the wrong-clock stop): a host with a person in front
    // of it keeps the words left on the screen until they answer.
    bool holdsLastWords = false;
    friend bool operator==(const ProgramOutcome&, const ProgramOutcome&) = default;
};

class Ending {
public:
    enum class Phase { running, paused, prompting, ended };
    enum class Event { pause, resume, breakOff, fatal, answered, endRequest, finish };

    struct State {
        Phase phase = Phase::running;
        int status = 0;
        // The end came from the program itself with nobody asking: a close, a signal or a
        // break did not cause it. Unless the program took a key on its way out, the last
        // words it left are worth holding.
        bool holdsLastWords = false;
        friend bool operator==(const State&, const State&) = default;
    };

    // requestedStatus is the status an endRequest asks for; other events ignore it.
    static State next(State state, Event event, int requestedStatus = 0);

    void apply(Event event, int requestedStatus = 0) {
        state_ = next(state_, event, requestedStatus);
    }
    Phase phase() const { return state_.phase; }
    const State& state() const { return state_; }

private:
    State state_;
};

}  // namespace zuduzoze
