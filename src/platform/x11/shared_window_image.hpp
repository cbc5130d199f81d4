#pragma once

#include <SDL.h>

#include <memory>
#include <span>

namespace zuduzoze::x11 {

// A picture the size of an SDL window in memory shared with the X server, put straight into
// the window. The puts go over a connection of the image's own, so the server's word that it
// has read a put (ShmCompletion) lands there and wakes nobody: it is read, without waiting,
// only when the memory is about to be written again. No round trip per frame.
class SharedWindowImage {
public:
    // None when the window is not on X or the server cannot share memory with this process
    // (no MIT-SHM, a remote display, a visual without a matching SDL format).
    static std::unique_ptr<SharedWindowImage> open(SDL_Window& window);
    ~SharedWindowImage();
    SharedWindowImage(const SharedWindowImage&) = delete;
    SharedWindowImage& operator=(const SharedWindowImage&) = delete;

    // The pixels to draw into, width x height, once the server has read every earlier put:
    // a new segment when the size changed. Null when no segment of that size can be made.
    SDL_Surface* surface(int width_px, int height_px);

    // Puts these rectangles of the surface into the window, at the same places, and returns
    // without waiting for the server.
    void put(std::span<const SDL_Rect> rects);

private:
    struct Connection;
    struct Segment;
    explicit SharedWindowImage(std::unique_ptr<Connection> connection);
    void awaitPuts();

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Segment> segment_;
    int pendingPuts_ = 0;
};

}  // namespace zuduzoze::x11
