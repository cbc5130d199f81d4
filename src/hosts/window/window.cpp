#include "hosts/window/window.hpp"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "hosts/common/hourglass_icon.hpp"
#include "hosts/window/sdl_session.hpp"

namespace zuduzoze::window {

namespace {

constexpr int unknownRefreshRate_hz = 60;

PixelSize openingSize() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return screenSize_px;
    }
    return defaultWindowSize({usable.w, usable.h});
}

// A window manager that shows no icon is no reason to stop, so failures are ignored.
void setHourglassIcon(SDL_Window& window) {
    constexpr int size = 64;
    std::vector<std::uint32_t> pixels = hourglassIcon(size);
    SDL_Surface* const icon = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
        SDL_SetWindowIcon(&window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace

Window::Window() {
    const PixelSize size = openingSize();
    window_.reset(SDL_CreateWindow("Zuduzoze", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.width_px, size.height_px,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE));
    if (!window_) {
        throw SdlError("SDL_CreateWindow");
    }
    windowedSize_ = size;
}

void Window::showIcon() {
    if (!iconShown_) {
        setHourglassIcon(*window_);
        iconShown_ = true;
    }
}

int Window::refreshRate_hz() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return unknownRefreshRate_hz;
    }
    return mode.refresh_rate;
}

void Window::toggleFullscreen() {
    const bool fullscreen =
        (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!fullscreen) {
        SDL_GetWindowSize(window_.get(), &windowedSize_.width_px, &windowedSize_.height_px);
    }
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) !=
        0) {
        std::fprintf(stderr, "zuduzoze: SDL_SetWindowFullscreen: %s\n", SDL_GetError());
        return;
    }
    if (fullscreen) {
        SDL_SetWindowSize(window_.get(), windowedSize_.width_px, windowedSize_.height_px);
    }
}

}  // namespace zuduzoze::window
