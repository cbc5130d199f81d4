#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "hosts/common/picture_placement.hpp"
#include "hosts/window/canvas.hpp"
#include "machine/screen/frame.hpp"
#include "machine/screen/geometry.hpp"

namespace zuduzoze::window {

// Brings the window up to date with the machine's finished frame: scales only the changed
// rectangles into the canvas and shows only those rectangles of the window.
// After a size change or an expose the whole window is drawn again, bars included.
class Presenter {
public:
    Presenter(SDL_Window& window, Canvas& canvas);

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
    // Reports a failure once and retries with a whole redraw at the next present.
    void fail(const std::string& what);

    SDL_Window& window_;
    Canvas& canvas_;
    // Where the picture went at the last whole redraw, and in a surface of what size.
    PicturePlacement placement_{PixelSize{}};
    PixelSize surfaceSize_;
    std::vector<SDL_Rect> updated_;
    bool wholeWindowStale_ = true;
    bool visible_ = true;
    bool failureReported_ = false;
};

}  // namespace zuduzoze::window
