#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "hosts/common/picture_placement.hpp"
#include "hosts/common/window_options.hpp"
#include "hosts/common/window_place.hpp"

namespace zuduzoze::window {

// How the window opens.
struct WindowSettings {
    WindowOptions options;
    // Where it was when the program last ended; ignored where no display shows it now.
    std::optional<WindowPlace> place;
};

// The program's one window: shown and resizable from the start, sized for the desktop it
// opens on (or where it was last), and switched between that and the whole desktop on the
// user's command. In the screen-saver mode it is the window the saver gave, as it is.
class Window {
public:
    // Throws SdlError when the window cannot be created.
    explicit Window(const WindowSettings& settings = {});

    SDL_Window* get() const { return window_.get(); }
    std::uint32_t id() const { return SDL_GetWindowID(window_.get()); }
    // A window another program made and owns: its title, icon and size are not ours.
    bool foreign() const { return foreign_; }

    // The refresh rate of the display the window is on; 60 when SDL does not know it.
    int refreshRate_hz() const;

    // Desktop full screen, or back to the size the window had before.
    void toggleFullscreen();

    // Gives the window the program's hourglass as its icon, once; drawing it takes a few
    // milliseconds, so the host does it after the first frame is up.
    void showIcon();

    void setTitle(const std::string& title);

    // Where the window is as a window, outer corner and inside size; in full screen, where it
    // was before. None for a window that is not ours.
    std::optional<WindowPlace> place() const;

private:
    struct Destroy {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };

    std::optional<WindowPlace> windowedPlace() const;

    std::unique_ptr<SDL_Window, Destroy> window_;
    PixelSize windowedSize_;
    std::optional<WindowPlace> placeBeforeFullscreen_;
    bool foreign_ = false;
    bool iconShown_ = false;
};

}  // namespace zuduzoze::window
