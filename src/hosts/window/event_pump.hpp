#pragma once

#include <SDL.h>

#include "hosts/window/window_covering.hpp"

namespace zuduzoze {
class Keyboard;
}

namespace zuduzoze::x11 {
class ForeignWindowWatch;
}

namespace zuduzoze::window {

class Presenter;
class Window;

// Turns SDL's events into what they mean: keys and requests for the keyboard, window
// commands, and redraws after the window changed.
class EventPump {
public:
    // Stops the events nobody reads (text input, mouse motion) so they do not wake the host.
    EventPump(Window& window, Presenter& presenter);

    // Acts on one event; true when it gave the keyboard a key or a request.
    bool dispatch(const SDL_Event& event, Keyboard& keyboard);

    // Dispatches every waiting event; true when any gave the keyboard a key or a request.
    bool drain(Keyboard& keyboard);

    // The window is another program's: keys are left to it, and its destruction ends the
    // program.
    void watchForeign(x11::ForeignWindowWatch& watch) { foreignWatch_ = &watch; }

private:
    bool dispatchWindowEvent(const SDL_WindowEvent& event, Keyboard& keyboard);
    bool dispatchKey(const SDL_KeyboardEvent& event, Keyboard& keyboard);

    Window& window_;
    Presenter& presenter_;
    WindowCovering covering_;
    x11::ForeignWindowWatch* foreignWatch_ = nullptr;
};

}  // namespace zuduzoze::window
