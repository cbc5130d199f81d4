#pragma once

#include <string_view>

namespace zuduzoze {

class Keyboard;

// The loops in which the program polls for a key, and so hands time to the host.
enum class PollLoop {
    mainLoop,     // the main loop, one pass per stream step
    keyWait,      // the completion screen waiting for its key
    promptPause,  // the key prompt's first moments, in which keys are not yet taken
    fatalPrompt,  // the key prompt after a fatal report or a break, waiting for its key
    paused,       // stopped by CTRL+S until the next key
};

// What the emulated machine needs from the platform while it runs: the one seam between the
// program and a window, the headless runner or a test.
class Host {
public:
    virtual ~Host() = default;

    // A pass of a polling loop is about to run. The host may present the screen, pace the
    // loop, type keys and raise break, pause or end requests on the keyboard, and advance
    // its clocks here.
    virtual void loopPass(PollLoop loop, Keyboard& keyboard) = 0;

    // pollKey has just handed out a key.
    virtual void keyTaken() {}

    // Whether a person reads the text layer as a console: then a fatal report waits for a key.
    virtual bool isConsole() const = 0;

    // A copy of the fatal report's lines (Shift-JIS, lines separated by LF) for the error
    // `code`, for a terminal.
    virtual void reportCopy(int code, std::string_view shiftJisReport) {
        (void)code;
        (void)shiftJisReport;
    }
};

}  // namespace zuduzoze
