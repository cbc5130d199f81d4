#pragma once

#include <string_view>

#include "host/window/event_pump.hpp"
#include "host/window/first_frame_report.hpp"
#include "host/window/pass_budget.hpp"
#include "host/window/periodic_deadline.hpp"
#include "host/window/presenter.hpp"
#include "host/window/sdl_session.hpp"
#include "host/window/signal_requests.hpp"
#include "host/window/window.hpp"
#include "services/host.hpp"

namespace zuduzoze {
class Display;
class Keyboard;
class Services;
}  // namespace zuduzoze

namespace zuduzoze::window {

// The machine's screen and keyboard as a window: presents the display once a display frame,
// paces the polling loops so that a waiting program sleeps, and feeds keys, window closing
// and signals to the services as requests. The window is the console, so a fatal report
// waits for a key. An end that nobody asked for (the wrong-clock stop) leaves its last words
// on the screen until a key, a close or SIGTERM, so the person can read them.
class WindowHost final : public Host {
public:
    // Opens the window (shown at once, black) and catches SIGINT and SIGTERM; throws
    // SdlError when no window can be opened.
    explicit WindowHost(Display& display);

    // The services this host feeds; before the first loop pass.
    void attach(Services& services) { services_ = &services; }

    void loopPass(PollLoop loop) override;
    void keyTaken() override { keyTaken_ = true; }
    void programEnding(int status) override;
    bool isConsole() const override { return true; }
    void reportCopy(std::string_view shiftJisReport) override;

private:
    void takeSignals();
    void endFrame();
    void flipBlinkWhenDue(Display& display, SteadyClock::time_point now);
    bool endWasAsked() const;
    void holdFinalScreen();
    // Sleeps until the deadline or an event; true when an event gave the keyboard anything.
    bool answeredBefore(SteadyClock::time_point deadline, Keyboard& answers);
    // Sleeps until the deadline or until an event gives the keyboard something; true then.
    bool waitForInputUntil(SteadyClock::time_point deadline);

    Display& display_;
    Services* services_ = nullptr;
    SdlSession sdl_;
    Window window_;
    Presenter presenter_;
    EventPump events_;
    SignalRequests signals_;
    PassBudget passBudget_;
    int passesThisFrame_;
    int passesInFrame_ = 0;
    PeriodicDeadline frame_;
    PeriodicDeadline blink_;
    bool blinkVisible_ = true;
    bool keyTaken_ = false;
    FirstFrameReport firstFrame_;
};

}  // namespace zuduzoze::window
