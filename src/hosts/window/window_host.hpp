#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "hosts/common/cause_line.hpp"
#include "hosts/window/event_pump.hpp"
#include "hosts/window/first_frame_report.hpp"
#include "hosts/window/pass_budget.hpp"
#include "hosts/window/periodic_deadline.hpp"
#include "hosts/window/present_path.hpp"
#include "hosts/window/presenter.hpp"
#include "hosts/window/sdl_session.hpp"
#include "hosts/window/signal_requests.hpp"
#include "hosts/window/signal_wakeup.hpp"
#include "hosts/window/window.hpp"
#include "machine/seam/host.hpp"
#include "platform/x11/foreign_window.hpp"
#include "program/elapsed/elapsed.hpp"

namespace zuduzoze {
class Keyboard;
class Screen;
}  // namespace zuduzoze

namespace zuduzoze::window {

// The machine's screen and keyboard as a window: shows the machine's finished frame, paces
// the polling loops so that a waiting program sleeps, and feeds keys, window closing and
// signals to the keyboard as requests. The window is the console, so a fatal report waits
// for a key.
//
// Pacing. The main loop runs a budget of passes per frame (its passes per second spread
// evenly over the frames); when the budget is spent, or the frame's deadline has come, the
// frame is shown and the host sleeps until the next frame deadline (on X in one poll of the
// X connection and the signal pipe, elsewhere in SDL's event wait). A key
// wakes the wait at once. While nobody can see the window (minimised, hidden or wholly
// covered) nothing is shown and the main loop makes one pass a second: the ticks, the count
// and the ten-year end come as before, and the stream, which nobody sees, merely slows. The key
// prompt's first moments are paced like frames; every other wait (the prompt, a pause, the
// completion screen, held last words) shows what changed and then sleeps until an event, a signal
// or the next flip of blinking text.
//
// The title follows the elapsed time to the day. In the screen-saver mode the window is the
// saver's: keys are the saver's business, and the window's destruction ends the program as
// SIGTERM does.
class WindowHost final : public Host {
public:
    // The elapsed time as the program last computed it.
    using ElapsedReading = std::function<std::optional<Elapsed>()>;

    // Opens the window (shown at once, black) and catches SIGINT, SIGTERM and SIGHUP; throws
    // SdlError when no window can be opened. causeLine explains a fatal code on stderr.
    WindowHost(Screen& screen, CauseLineFor causeLine, const WindowSettings& settings = {},
               ElapsedReading elapsed = {});

    // Where the window is, to be remembered; none for a window that is not ours.
    std::optional<WindowPlace> place() const { return window_.place(); }

    void loopPass(PollLoop loop, Keyboard& keyboard) override;
    bool isConsole() const override { return true; }
    void reportCopy(int code, std::string_view shiftJisReport) override;

    // After the program has ended with words worth reading (the wrong-clock stop): the
    // machine's end, the text over black, stays until a key, a close or SIGTERM.
    void holdLastWords();

private:
    void takeSignals(Keyboard& keyboard);
    void showFrame();
    void followTitle();
    void mainLoopPass(Keyboard& keyboard);
    // Sleeps until the next frame deadline, or less when an event gives the keyboard
    // something; then moves on to the next frame.
    void sleepUntilNextFrame(Keyboard& keyboard);
    // Sleeps until an event gives the keyboard something, the window must be drawn again or
    // the blink phase flips on a shown window; true when the keyboard was given something.
    bool sleepUntilChange(Keyboard& keyboard);
    // Sleeps until the deadline (none: no limit) or something for the keyboard; true when
    // the keyboard was given something or a signal came, false at the deadline or when the
    // window must be drawn again.
    bool sleepUntilFed(std::optional<SteadyClock::time_point> deadline, Keyboard& keyboard);
    // Frames at the window's rate while it is seen, one a second while it is not.
    void paceForVisibility();
    std::optional<SteadyClock::time_point> nextBlinkFlip() const;
    std::int64_t steadyMs(SteadyClock::time_point time) const;

    Screen& screen_;
    // Caught before SDL starts, so a signal is never lost to the default action and SDL
    // leaves the handlers alone.
    SignalRequests signals_;
    // For a window that is not ours; made before SDL starts and gone after it.
    std::unique_ptr<x11::ForeignWindowWatch> foreignWatch_;
    SdlSession sdl_;
    Window window_;
    SignalWakeup signalWakeup_;
    PresentPath path_;
    Presenter presenter_;
    EventPump events_;
    bool pacedVisible_ = true;
    PassBudget passBudget_;
    int passesAllowedThisFrame_;
    int passesRunThisFrame_ = 0;
    PeriodicDeadline frameDeadline_;
    SteadyClock::time_point started_ = SteadyClock::now();
    FirstFrameReport firstFrame_;
    CauseLineFor causeLine_;
    ElapsedReading elapsed_;
    // The elapsed time the title was last made for.
    std::optional<Elapsed> titled_;
    // Whether stderr has been told why the key prompt is up.
    bool promptExplained_ = false;
};

}  // namespace zuduzoze::window
