#pragma once

#include <SDL.h>

#include "hosts/window/window_covering.hpp"

namespace zuduzoze {
class Keyboard;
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

private:
    bool dispatchWindowEvent(const SDL_WindowEvent& event, Keyboard& keyboard);
    bool dispatchKey(const SDL_KeyboardEvent& event, Keyboard& keyboard);

    Window& window_;
    Presenter& presenter_;
    WindowCovering covering_;
};

}  // namespace zuduzoze::window
