/*
 * Presents the picture through shared-memory buffers from ShmSurface, each wrapped as an SDL
 * surface for the drawing code. A frame first asks surface() for somewhere to draw, then show()
 * hands over the changed rectangles. When surface() returns null, the reason is kept as text for
 * failure().
 */
#include <string>
#include <vector>

#include "hosts/window/present_path.hpp"
#include "platform/wayland/shm_surface.hpp"

namespace zuduzoze::window {

namespace {

class WaylandCanvas final : public Canvas {
public:
    explicit WaylandCanvas(std::unique_ptr<wayland::ShmSurface> shm) : shm_(std::move(shm)) {}
    // The body runs before the members are destroyed, so the wrapper goes while shm_ still exists.
    ~WaylandCanvas() override { SDL_FreeSurface(wrapper_); }
    WaylandCanvas(const WaylandCanvas&) = delete;
    WaylandCanvas& operator=(const WaylandCanvas&) = delete;

    SDL_Surface* surface(PixelSize window_px) override {
        if (window_px.width_px <= 0 || window_px.height_px <= 0) {
            failure_ = "the Wayland window has no size";
            return nullptr;
        }
        std::uint32_t* const pixels = shm_->draw(window_px.width_px, window_px.height_px);
        if (pixels == nullptr) {
            failure_ = "no Wayland buffer could be had for the window";
            return nullptr;
        }
        // The wrapper points at the buffer instead of copying it, so another buffer or size needs
        // a new one. Rows have no padding: 640 pixels take 2560 bytes.
        if (wrapper_ == nullptr || wrapper_->pixels != pixels ||
            wrapper_->w != window_px.width_px || wrapper_->h != window_px.height_px) {
            // Frees the wrapper but not the pixels, which SDL did not allocate; null on the first
            // call is fine.
            SDL_FreeSurface(wrapper_);
            // The compositor reads XRGB; the unused byte is written opaque all the same, for
            // the screenshot tools that take it for alpha.
            wrapper_ = SDL_CreateRGBSurfaceWithFormatFrom(
                pixels, window_px.width_px, window_px.height_px, 32, window_px.width_px * 4,
                SDL_PIXELFORMAT_ARGB8888);
            if (wrapper_ == nullptr) {
                failure_ = std::string("SDL_CreateRGBSurfaceWithFormatFrom: ") + SDL_GetError();
            }
        }
        return wrapper_;
    }

    bool show(std::span<const SDL_Rect> rects, bool whole) override {
        // Clearing keeps the capacity, so later frames seldom allocate.
        damage_.clear();
        for (const SDL_Rect& rect : rects) {
            damage_.push_back({rect.x, rect.y, rect.w, rect.h});
        }
        shm_->show(damage_, whole);
        return true;
    }

    std::string failure() const override { return failure_; }

private:
    std::unique_ptr<wayland::ShmSurface> shm_;
    SDL_Surface* wrapper_ = nullptr;
    std::vector<wayland::BufferRect> damage_;
    std::string failure_;
};

}  // namespace

std::optional<PresentPath> waylandPresentPath(SDL_Window& window, SignalWakeup& signals) {
    auto shm = wayland::ShmSurface::forWindow(window);
    // Leaves before sdlEventWait() touches the signals.
    if (!shm) {
        return std::nullopt;
    }
    return PresentPath{std::make_unique<WaylandCanvas>(std::move(shm)), sdlEventWait(signals)};
}

}  // namespace zuduzoze::window
