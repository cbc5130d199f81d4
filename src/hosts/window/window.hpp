#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "hosts/common/picture_placement.hpp"

namespace zuduzoze::window {

// The program's one window: shown and resizable from the start, sized for the desktop it
// opens on, and switched between that and the whole desktop on the user's command.
class Window {
public:
    // Throws SdlError when the window cannot be created.
    Window();

    SDL_Window* get() const { return window_.get(); }
    std::uint32_t id() const { return SDL_GetWindowID(window_.get()); }

    // The refresh rate of the display the window is on; 60 when SDL does not know it.
    int refreshRate_hz() const;

    // Desktop full screen, or back to the size the window had before.
    void toggleFullscreen();

    // Gives the window the program's hourglass as its icon, once; drawing it takes a few
    // milliseconds, so the host does it after the first frame is up.
    void showIcon();

private:
    struct Destroy {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };

    std::unique_ptr<SDL_Window, Destroy> window_;
    PixelSize windowedSize_;
    bool iconShown_ = false;
};

}  // namespace zuduzoze::window
