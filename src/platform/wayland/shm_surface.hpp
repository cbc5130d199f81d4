#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct wl_buffer;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

namespace zuduzoze::wayland {

// A damaged rectangle of a buffer, in buffer pixels.
struct BufferRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Shows pictures on an SDL window's wl_surface, in a subsurface of it, through shared-memory
// buffers. A buffer is handed out only once the compositor has released it, brought up to
// date with the one shown last, so that only what changed since has to be drawn into it; it
// is then attached with the changed rectangles as damage and committed. The requests and
// events go through a queue of its own on SDL's connection, so SDL's own dispatching never
// sees them.
class ShmSurface {
public:
    // None when the window is not on Wayland or the compositor offers no shared memory or
    // no subsurfaces.
    static std::unique_ptr<ShmSurface> forWindow(SDL_Window& window);
    ~ShmSurface();
    ShmSurface(const ShmSurface&) = delete;
    ShmSurface& operator=(const ShmSurface&) = delete;

    // The pixels (XRGB8888, stride width * 4) of a released buffer of this size, holding
    // what was shown last where that was of the same size; null while the compositor holds
    // every buffer, or when no memory could be had.
    std::uint32_t* draw(int width_px, int height_px);

    // Shows the buffer draw handed out: these rectangles changed, or all of it.
    void show(const std::vector<BufferRect>& damage, bool whole);

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        std::uint32_t* memory = nullptr;
        std::size_t bytes = 0;
        int width_px = 0;
        int height_px = 0;
        bool busy = false;
        // What other buffers showed since this one was last shown.
        std::vector<BufferRect> behind;
        bool wholeBehind = true;
    };

    ShmSurface(wl_display& display, wl_surface& surface);
    Buffer* released(int width_px, int height_px);
    bool make(Buffer& buffer, int width_px, int height_px);
    void catchUp(Buffer& buffer) const;
    static void release(Buffer& buffer);
    static void onRelease(void* data, wl_buffer* buffer);

    wl_display& display_;
    wl_surface& surface_;
    wl_event_queue* queue_ = nullptr;
    // A wrapper of the display that sends new objects to the queue.
    wl_display* wrapper_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    // The surface the picture is shown on, above SDL's, and SDL's black buffer beneath.
    wl_surface* picture_ = nullptr;
    wl_subsurface* subsurface_ = nullptr;
    Buffer parentBuffer_;
    // Three: one on the screen, one the compositor may still read, one to draw.
    std::array<Buffer, 3> buffers_{};
    Buffer* drawn_ = nullptr;
    Buffer* shown_ = nullptr;
};

}  // namespace zuduzoze::wayland
