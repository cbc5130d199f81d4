/*
 * Draws the frame into the canvas's surface and has the canvas show it, either whole with black
 * bars or only where it changed. A whole redraw sets the placement and surface size that the
 * partial redraws after it reuse, so one must succeed first: the stale flag starts true and is
 * cleared only by that success. Any failure sets it again, and the next present starts over with
 * the whole window.
 */
#include "hosts/window/presenter.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "hosts/window/drawable_size.hpp"
#include "hosts/window/scaled_blit.hpp"

namespace zuduzoze::window {

namespace {

// Holds a surface's lock, when it needs one, while the presenter writes its pixels.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface& surface) : surface_(surface) {
        // A surface that needs no lock counts as locked, so callers test locked() alone.
        locked_ = !SDL_MUSTLOCK(&surface_) || SDL_LockSurface(&surface_) == 0;
    }
    ~SurfaceLock() {
        if (locked_ && SDL_MUSTLOCK(&surface_)) {
            SDL_UnlockSurface(&surface_);
        }
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    bool locked() const { return locked_; }

private:
    SDL_Surface& surface_;
    bool locked_ = false;
};

SDL_Rect toSdl(const PixelRect& rect) {
    return {rect.x_px, rect.y_px, rect.width_px, rect.height_px};
}

}  // namespace

Presenter::Presenter(SDL_Window& window, Canvas& canvas) : window_(window), canvas_(canvas) {}

void Presenter::present(const FrameUpdate& frame) {
    // A stale window is drawn even when the frame has no changes. Visibility is not looked at
    // here; that is left to the caller.
    if (wholeWindowStale_) {
        redrawWindow(frame);
    } else if (!frame.changed.empty()) {
        redrawChanges(frame);
    }
}

void Presenter::redrawWindow(const FrameUpdate& frame) {
    // What is shown of the surface is its top left corner as large as the window really is.
    const PixelSize drawable = drawableSize(window_);
    SDL_Surface* const surface = canvas_.surface(drawable);
    if (surface == nullptr) {
        fail(canvas_.failure());
        return;
    }
    surfaceSize_ = {surface->w, surface->h};
    // The smaller size on each axis keeps the picture inside both: a window of 800x600 with a
    // surface of 640x480 is placed for 640x480.
    placement_ = PicturePlacement(
        {std::min(drawable.width_px, surface->w), std::min(drawable.height_px, surface->h)});
    const PicturePlacement& placement = placement_;
    {
        // The block ends the lock before show is called.
        const SurfaceLock lock(*surface);
        if (!lock.locked()) {
            fail(std::string("SDL_LockSurface: ") + SDL_GetError());
            return;
        }
        // The bars: everything outside the picture stays black.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        blitScaled(frame.pixels, placement, placement.destination_px(), *surface);
    }
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!canvas_.show({&whole, 1}, true)) {
        fail(canvas_.failure());
        return;
    }
    wholeWindowStale_ = false;
}

void Presenter::redrawChanges(const FrameUpdate& frame) {
    SDL_Surface* const surface = canvas_.surface(surfaceSize_);
    if (surface == nullptr) {
        fail(canvas_.failure());
        return;
    }
    // A surface of another size means a size change whose event has not come yet.
    if (PixelSize{surface->w, surface->h} != surfaceSize_) {
        // This fetches the surface again, now for the window's current size, and replaces the old
        // placement, which would put the changes in the wrong spot.
        redrawWindow(frame);
        return;
    }
    const PicturePlacement& placement = placement_;
    // Clearing keeps the vector's memory, so it need not grow anew for each frame.
    updated_.clear();
    {
        const SurfaceLock lock(*surface);
        if (!lock.locked()) {
            fail(std::string("SDL_LockSurface: ") + SDL_GetError());
            return;
        }
        for (const PixelRect& source : frame.changed) {
            const PixelRect destination = placement.destinationOf(source);
            // A rectangle that covers no pixel is left out; if all are, show is not called.
            if (destination.width_px > 0 && destination.height_px > 0) {
                blitScaled(frame.pixels, placement, destination, *surface);
                updated_.push_back(toSdl(destination));
            }
        }
    }
    if (!updated_.empty() && !canvas_.show(updated_, false)) {
        fail(canvas_.failure());
    }
}

void Presenter::fail(const std::string& what) {
    // The flag is not reset, so a later failure of another kind stays silent too.
    if (!failureReported_) {
        std::fprintf(stderr, "zuduzoze: %s\n", what.c_str());
        failureReported_ = true;
    }
    wholeWindowStale_ = true;
}

}  // namespace zuduzoze::window
