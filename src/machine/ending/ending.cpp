/*
 * Decides what a pause, break, fatal error or end request does to the running program. The next
 * state depends only on the arguments, and apply stores it. An end may pass through a prompt,
 * which carries the exit status until it is answered; once ended, no event changes the state.
 */
#include "machine/ending/ending.hpp"

namespace zuduzoze {

namespace {

constexpr int breakStatus = 0;
constexpr int fatalStatus = 1;
constexpr int orderlyStatus = 0;

}  // namespace

Ending::State Ending::next(State state, Event event, int requestedStatus) {
    using enum Phase;
    switch (state.phase) {
        case running:
        case paused:
            switch (event) {
                case Event::pause:
                    // CTRL+S during a pause is a key press like any other.
                    return {state.phase == running ? paused : running, 0, false};
                case Event::resume:
                case Event::answered:
                    return {running, 0, false};
                case Event::breakOff:
                    return {prompting, breakStatus, false};
                case Event::fatal:
                    return {prompting, fatalStatus, false};
                case Event::endRequest:
                    return {ended, requestedStatus, false};
                case Event::finish:
                    // The one transition that sets holdsLastWords.
                    return {ended, orderlyStatus, true};
            }
            break;
        case prompting:
            switch (event) {
                // A break answers the prompt as a key would: the person wants out.
                case Event::answered:
                case Event::breakOff:
                case Event::endRequest:
                    // The status comes from what opened the prompt: after a fatal error, a break
                    // here still ends with 1, and requestedStatus is ignored.
                    return {ended, state.status, false};
                case Event::pause:
                case Event::resume:
                case Event::fatal:
                case Event::finish:
                    // A second fatal error cannot replace the status already waiting.
                    return state;
            }
            break;
        case ended:
            return state;
    }
    return state;
}

}  // namespace zuduzoze
