#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zuduzoze {
class Display;
}

namespace zuduzoze::window {

// Brings the window up to date with the display: composes only the damaged tiles, scales
// them into the window's surface and updates only those rectangles of the window. After a
// size change or an expose the whole window is drawn again, bars included.
class Presenter {
public:
    explicit Presenter(SDL_Window& window);

    // The next present redraws the whole window, with a freshly fetched surface.
    void invalidate() { wholeWindowStale_ = true; }

    // Shows the damage the display has gathered since the last present, and clears it.
    void present(Display& display, bool blinkVisible);

private:
    void redrawWindow(Display& display, bool blinkVisible);
    void redrawDamage(Display& display, bool blinkVisible);
    // Reports a failed SDL call once and retries it with a whole redraw at the next present.
    void fail(const char* function);

    SDL_Window& window_;
    std::vector<std::uint32_t> frame_;
    std::vector<SDL_Rect> updated_;
    bool wholeWindowStale_ = true;
    bool failureReported_ = false;
};

}  // namespace zuduzoze::window
