#pragma once

#include <SDL.h>

#include <vector>

#include "hosts/common/picture_placement.hpp"
#include "machine/screen/frame.hpp"
#include "machine/screen/geometry.hpp"

namespace zuduzoze::window {

// Brings the window up to date with the machine's finished frame: scales only the changed
// rectangles into the window's surface and updates only those rectangles of the window.
// After a size change or an expose the whole window is drawn again, bars included.
class Presenter {
public:
    explicit Presenter(SDL_Window& window);

    // The next present redraws the whole window, with a freshly fetched surface.
    void invalidate() { wholeWindowStale_ = true; }
    bool stale() const { return wholeWindowStale_; }

    // Whether anybody can see the window: minimised or hidden, nothing is presented, and
    // the window is drawn whole when it comes back.
    void setVisible(bool visible) {
        if (visible && !visible_) {
            invalidate();
        }
        visible_ = visible;
    }
    bool visible() const { return visible_; }

    void present(const FrameUpdate& frame);

private:
    void redrawWindow(const FrameUpdate& frame);
    void redrawChanges(const FrameUpdate& frame);
    // Reports a failed SDL call once and retries it with a whole redraw at the next present.
    void fail(const char* function);

    SDL_Window& window_;
    // Where the picture went at the last whole redraw, and in a surface of what size.
    PicturePlacement placement_{PixelSize{}};
    PixelSize surfaceSize_;
    std::vector<SDL_Rect> updated_;
    bool wholeWindowStale_ = true;
    bool visible_ = true;
    bool failureReported_ = false;
};

}  // namespace zuduzoze::window
