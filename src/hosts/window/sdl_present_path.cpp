#include <string>

#include "hosts/window/present_path.hpp"
#include "hosts/window/sdl_session.hpp"
#include "hosts/window/signal_wakeup.hpp"

namespace zuduzoze::window {

namespace {

class SdlCanvas final : public Canvas {
public:
    explicit SdlCanvas(SDL_Window& window) : window_(window) {}

    SDL_Surface* surface(PixelSize) override {
        // SDL makes the surface as large as the window and remakes it after a size change.
        SDL_Surface* const surface = SDL_GetWindowSurface(&window_);
        if (surface == nullptr) {
            failure_ = std::string("SDL_GetWindowSurface: ") + SDL_GetError();
        }
        return surface;
    }

    bool show(std::span<const SDL_Rect> rects, bool whole) override {
        const bool shown = whole ? SDL_UpdateWindowSurface(&window_) == 0
                                 : SDL_UpdateWindowSurfaceRects(
                                       &window_, rects.data(), static_cast<int>(rects.size())) == 0;
        if (!shown) {
            failure_ = std::string(whole ? "SDL_UpdateWindowSurface: "
                                         : "SDL_UpdateWindowSurfaceRects: ") +
                       SDL_GetError();
        }
        return shown;
    }

    std::string failure() const override { return failure_; }

private:
    SDL_Window& window_;
    std::string failure_;
};

}  // namespace

class SdlEventWait final : public EventWait {
public:
    Woken until(std::optional<SteadyClock::time_point> deadline) override {
        // A signal arrives as an SDL event.
        const int got = deadline ? SDL_WaitEventTimeout(
                                       nullptr, millisecondsUntil(*deadline, SteadyClock::now()))
                                 : SDL_WaitEvent(nullptr);
        return got != 0 ? Woken::events : Woken::deadline;
    }
};

std::unique_ptr<EventWait> sdlEventWait(SignalWakeup& signals) {
    signals.wakeSdlWaits();
    return std::make_unique<SdlEventWait>();
}

PresentPath sdlPresentPath(SDL_Window& window, SignalWakeup& signals) {
    // Some video drivers give no window surface; fail here, while the error can still say so.
    if (SDL_GetWindowSurface(&window) == nullptr) {
        throw SdlError("SDL_GetWindowSurface");
    }
    return {std::make_unique<SdlCanvas>(window), sdlEventWait(signals)};
}

}  // namespace zuduzoze::window
