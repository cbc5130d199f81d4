/*
 * Shows a picture in an SDL window on Wayland through memory shared with the compositor. A frame
 * takes two calls: draw() hands out the memory of a buffer that is free, and show() commits it
 * with the areas that changed. The buffers take turns, so each records what it missed while
 * another was shown, and draw() copies that over first; at an unchanged size the caller paints
 * only what is new. Events for these objects go to a queue apart from SDL's, dispatched in the
 * constructor and in draw().
 */
#include "platform/wayland/shm_surface.hpp"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>

namespace zuduzoze::wayland {

namespace {

constexpr int bytesPerPixel = 4;

// What the surface binds of the compositor's globals.
struct Globals {
    wl_shm* shm = nullptr;
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
};

// Surfaces take damage in buffer pixels from version 4 on.
constexpr std::uint32_t compositorVersion = 4;

template <typename Proxy>
void bindOnce(Proxy*& proxy, wl_registry* registry, std::uint32_t name,
              const wl_interface& interface, std::uint32_t version) {
    // The first global of a kind wins; a second one announced later is ignored.
    if (proxy == nullptr) {
        proxy = static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, version));
    }
}

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        bindOnce(globals.shm, registry, name, wl_shm_interface, 1);
    } else if (std::strcmp(interface, wl_compositor_interface.name) == 0 &&
               version >= compositorVersion) {
        // Binding a version above the announced one is a protocol error, so an older compositor is
        // left unbound and the constructor then stops early.
        bindOnce(globals.compositor, registry, name, wl_compositor_interface, compositorVersion);
    } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
        bindOnce(globals.subcompositor, registry, name, wl_subcompositor_interface, 1);
    }
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{announced, withdrawn};

// Anonymous memory the compositor can map too.
int sharedMemory(std::size_t bytes) {
    const int fd = memfd_create("zuduzoze-frame", MFD_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    // A new memfd is empty. Growing it fills it with zeros, which read as black pixels.
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::unique_ptr<ShmSurface> ShmSurface::forWindow(SDL_Window& window) {
    SDL_SysWMinfo info;
    // SDL checks this version to know the layout of the struct, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND ||
        info.info.wl.display == nullptr || info.info.wl.surface == nullptr) {
        return nullptr;
    }
    std::unique_ptr<ShmSurface> surface(
        new ShmSurface(*info.info.wl.display, *info.info.wl.surface));
    // The constructor sets picture_ last, so null means it stopped partway; the destructor then
    // frees whatever had been made.
    if (surface->picture_ == nullptr) {
        return nullptr;
    }
    return surface;
}

ShmSurface::ShmSurface(wl_display& display, wl_surface& surface)
    : display_(display), surface_(surface) {
    queue_ = wl_display_create_queue(&display_);
    // The registry made through the wrapper is on the private queue from birth, and so is what is
    // bound through it. Setting the queue on the display itself would take SDL's events along.
    wrapper_ = static_cast<wl_display*>(wl_proxy_create_wrapper(&display_));
    if (queue_ == nullptr || wrapper_ == nullptr) {
        return;
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), queue_);
    registry_ = wl_display_get_registry(wrapper_);
    Globals globals;
    if (registry_ == nullptr ||
        wl_registry_add_listener(registry_, &registryListener, &globals) != 0) {
        return;
    }
    // Waits until the globals have been announced; if it fails, the null checks below catch what
    // was not bound.
    wl_display_roundtrip_queue(&display_, queue_);
    shm_ = globals.shm;
    compositor_ = globals.compositor;
    subcompositor_ = globals.subcompositor;
    if (shm_ == nullptr || compositor_ == nullptr || subcompositor_ == nullptr) {
        return;
    }
    // SDL damages its whole surface at every frame callback, ready for a redraw it would
    // commit itself; committed with our frames, that damage would make the compositor
    // repaint the whole window each time. So the picture is a subsurface of our own, on
    // top of SDL's surface, which holds a black buffer of the window's size (for the window
    // to be shown, and placed, at its size) and is committed only when that size changes.
    wl_surface* const picture = wl_compositor_create_surface(compositor_);
    subsurface_ = wl_subcompositor_get_subsurface(subcompositor_, picture, &surface_);
    wl_subsurface_set_position(subsurface_, 0, 0);
    // Its frames show when it commits them, not when SDL's surface commits.
    wl_subsurface_set_desync(subsurface_);
    // Pointer and keys go to SDL's surface, as if the picture were not there.
    wl_region* const nowhere = wl_compositor_create_region(compositor_);
    wl_surface_set_input_region(picture, nowhere);
    wl_region_destroy(nowhere);
    picture_ = picture;
    wl_display_flush(&display_);
}

// Takes things down in reverse: the subsurface role before its surface, the surfaces before their
// buffers, and the queue last, since the other proxies are attached to it.
ShmSurface::~ShmSurface() {
    if (subsurface_ != nullptr) {
        wl_subsurface_destroy(subsurface_);
    }
    if (picture_ != nullptr) {
        wl_surface_destroy(picture_);
    }
    for (Buffer& buffer : buffers_) {
        release(buffer);
    }
    release(parentBuffer_);
    if (subcompositor_ != nullptr) {
        wl_subcompositor_destroy(subcompositor_);
    }
    if (compositor_ != nullptr) {
        wl_compositor_destroy(compositor_);
    }
    if (shm_ != nullptr) {
        wl_shm_destroy(shm_);
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    if (wrapper_ != nullptr) {
        wl_proxy_wrapper_destroy(wrapper_);
    }
    if (queue_ != nullptr) {
        wl_event_queue_destroy(queue_);
    }
}

// Gives width_px * height_px pixels, row after row without padding, to be filled before show();
// null when no buffer can be had.
std::uint32_t* ShmSurface::draw(int width_px, int height_px) {
    // Releases arrive with SDL's reading of the connection; they wait on the queue.
    wl_display_dispatch_queue_pending(&display_, queue_);
    if (parentBuffer_.width_px != width_px || parentBuffer_.height_px != height_px) {
        // Kept until the new buffer is committed, and put back if making that one fails, so SDL's
        // surface does not lose its buffer. The first call starts from an empty one.
        Buffer previous = parentBuffer_;
        parentBuffer_ = Buffer{};
        if (!make(parentBuffer_, width_px, height_px)) {
            parentBuffer_ = previous;
            return nullptr;
        }
        wl_surface_attach(&surface_, parentBuffer_.buffer, 0, 0);
        wl_surface_damage_buffer(&surface_, 0, 0, width_px, height_px);
        wl_surface_commit(&surface_);
        release(previous);
    }
    Buffer* buffer = released(width_px, height_px);
    if (buffer == nullptr) {
        // Every buffer is with the compositor: it answers once it has used the newest.
        if (wl_display_roundtrip_queue(&display_, queue_) < 0) {
            return nullptr;
        }
        buffer = released(width_px, height_px);
    }
    if (buffer == nullptr) {
        return nullptr;
    }
    catchUp(*buffer);
    drawn_ = buffer;
    return buffer->memory;
}

// The damage must cover all that was painted since draw(): it tells the compositor what to repaint
// and the other buffers what to copy later. With whole set, the list is not used.
void ShmSurface::show(const std::vector<BufferRect>& damage, bool whole) {
    if (drawn_ == nullptr) {
        return;
    }
    Buffer& buffer = *drawn_;
    wl_surface_attach(picture_, buffer.buffer, 0, 0);
    if (whole) {
        wl_surface_damage_buffer(picture_, 0, 0, buffer.width_px, buffer.height_px);
    } else {
        for (const BufferRect& rect : damage) {
            wl_surface_damage_buffer(picture_, rect.x, rect.y, rect.width, rect.height);
        }
    }
    wl_surface_commit(picture_);
    wl_display_flush(&display_);
    // Neither commit nor flush dispatches events, so the release of this frame cannot have been
    // handled before the flag is set.
    buffer.busy = true;
    for (Buffer& other : buffers_) {
        if (&other == &buffer) {
            continue;
        }
        // Tested before adding, so a list may pass the limit once: 250 areas and 10 more make 260,
        // and the next show() replaces them with one full copy.
        other.wholeBehind = other.wholeBehind || whole || other.behind.size() > 256;
        if (other.wholeBehind) {
            other.behind.clear();
        } else {
            other.behind.insert(other.behind.end(), damage.begin(), damage.end());
        }
    }
    shown_ = &buffer;
    drawn_ = nullptr;
}

// Prefers a free buffer that already has the size, whose old picture is worth keeping, over
// remaking one. Null means all are busy or the memory could not be had.
ShmSurface::Buffer* ShmSurface::released(int width_px, int height_px) {
    Buffer* unmade = nullptr;
    for (Buffer& buffer : buffers_) {
        if (buffer.busy) {
            continue;
        }
        if (buffer.buffer != nullptr && buffer.width_px == width_px &&
            buffer.height_px == height_px) {
            return &buffer;
        }
        unmade = unmade != nullptr ? unmade : &buffer;
    }
    // A free buffer of another size, or none made yet, is made afresh.
    if (unmade == nullptr) {
        return nullptr;
    }
    // Its memory is about to be unmapped, and catchUp() would otherwise copy from it.
    if (shown_ == unmade) {
        shown_ = nullptr;
    }
    release(*unmade);
    // On failure the buffer stays empty and free, so a later call can try again.
    return make(*unmade, width_px, height_px) ? unmade : nullptr;
}

// Brings an older buffer up to the last shown picture. With nothing shown, another size, or the
// shown buffer itself, there is nothing to copy and the records are just cleared.
void ShmSurface::catchUp(Buffer& buffer) const {
    const Buffer* const shown = shown_;
    if (shown == nullptr || shown == &buffer || shown->width_px != buffer.width_px ||
        shown->height_px != buffer.height_px) {
        buffer.behind.clear();
        buffer.wholeBehind = false;
        return;
    }
    const auto copy = [&](const BufferRect& rect) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            // Counted in pixels, not bytes: at width 640, x 10 and y 2 give 2 * 640 + 10 = 1290.
            // Nothing is clipped here, so the areas must lie within the buffer.
            const std::size_t at =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer.width_px) +
                static_cast<std::size_t>(rect.x);
            std::memcpy(buffer.memory + at, shown->memory + at,
                        static_cast<std::size_t>(rect.width) * sizeof(std::uint32_t));
        }
    };
    if (buffer.wholeBehind) {
        std::memcpy(buffer.memory, shown->memory, buffer.bytes);
    } else {
        for (const BufferRect& rect : buffer.behind) {
            copy(rect);
        }
    }
    buffer.behind.clear();
    buffer.wholeBehind = false;
}

bool ShmSurface::make(Buffer& buffer, int width_px, int height_px) {
    // For 640 by 480 the stride is 2560 bytes and the whole 1,228,800.
    const int stride = width_px * bytesPerPixel;
    const std::size_t bytes =
        static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_px);
    const int fd = sharedMemory(bytes);
    if (fd < 0) {
        return false;
    }
    void* const memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return false;
    }
    wl_shm_pool* const pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(bytes));
    // The mapping outlives the descriptor, and libwayland has duplicated it for the request.
    close(fd);
    buffer.buffer =
        wl_shm_pool_create_buffer(pool, 0, width_px, height_px, stride, WL_SHM_FORMAT_XRGB8888);
    // The compositor keeps the memory for as long as a buffer made from the pool exists.
    wl_shm_pool_destroy(pool);
    buffer.memory = static_cast<std::uint32_t*>(memory);
    buffer.bytes = bytes;
    buffer.width_px = width_px;
    buffer.height_px = height_px;
    buffer.busy = false;
    buffer.behind.clear();
    // Fresh memory holds none of the picture, so catchUp() copies all of it.
    buffer.wholeBehind = true;
    static const wl_buffer_listener listener{onRelease};
    // The listener keeps this address, so the Buffer must stay where it is while its wl_buffer
    // lives.
    wl_buffer_add_listener(buffer.buffer, &listener, &buffer);
    return true;
}

// Also takes an empty or half-filled buffer, and leaves it empty, so a second call does nothing.
void ShmSurface::release(Buffer& buffer) {
    if (buffer.buffer != nullptr) {
        wl_buffer_destroy(buffer.buffer);
    }
    if (buffer.memory != nullptr) {
        munmap(buffer.memory, buffer.bytes);
    }
    buffer = Buffer{};
}

// Runs while the queue is dispatched, and makes the buffer free for released() to hand out.
void ShmSurface::onRelease(void* data, wl_buffer*) {
    static_cast<Buffer*>(data)->busy = false;
}

}  // namespace zuduzoze::wayland
