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
class Ending {
public:
    enum class Phase { running, paused, prompting, ended };
    enum class Event { pause, resume, breakOff, fatal, answered, endRequest, finish };

    struct State {
        Phase phase = Phase::running;
        int status = 0;
        // The end came from the program itself with nobody asking: a key, a close, a signal
        // or a break did not cause it. The last words it left may then be worth holding.
        bool unasked = false;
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
