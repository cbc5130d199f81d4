/*
 * Opens the program's window, or adopts one that another program made, and switches its own
 * between windowed and desktop full screen. The constructor settles display, size and position
 * before it creates the window. The windowed size and place are saved before full screen hides
 * them, and toggleFullscreen() and place() draw on them afterwards. An adopted window keeps its
 * title, icon and size, and reports no place.
 */
#include "hosts/window/window.hpp"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/common/hourglass_icon.hpp"
#include "hosts/window/sdl_session.hpp"
#include "platform/x11/foreign_window.hpp"

namespace zuduzoze::window {

namespace {

constexpr int unknownRefreshRate_hz = 60;

// Usable bounds leave out panels and task bars; when SDL cannot tell them, the size falls back to
// screenSize_px.
PixelSize openingSize(int display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return screenSize_px;
    }
    return defaultWindowSize({usable.w, usable.h});
}

// The monitor asked for, or the first when there is no such monitor (any more).
int chosenDisplay(const std::optional<int>& monitor) {
    if (!monitor) {
        return 0;
    }
    const int displays = SDL_GetNumVideoDisplays();
    if (*monitor < displays) {
        return *monitor;
    }
    std::fprintf(stderr, "zuduzoze: there is no monitor %d (%d found, counted from 0); using 0\n",
                 *monitor, displays);
    return 0;
}

// A remembered place counts while some display shows part of it.
bool onSomeDisplay(const WindowPlace& place) {
    // One shared pixel is enough: on a display starting at 0, a window 640 wide at x -600 still
    // shows 40 columns and counts, while at x -640 it does not. An empty rectangle intersects
    // nothing, so a place without size is dropped.
    const SDL_Rect window{place.x_px, place.y_px, place.width_px, place.height_px};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 &&
            SDL_HasIntersection(&window, &bounds) == SDL_TRUE) {
            return true;
        }
    }
    return false;
}

// A window manager that shows no icon is no reason to stop, so failures are ignored.
void setHourglassIcon(SDL_Window& window) {
    constexpr int size = 64;
    std::vector<std::uint32_t> pixels = hourglassIcon(size);
    SDL_Surface* const icon = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
    // SDL keeps its own copy of the icon, so the surface can go at once. The surface only borrows
    // the vector's pixels and must be freed before they are.
    if (icon != nullptr) {
        SDL_SetWindowIcon(&window, icon);
        SDL_FreeSurface(icon);
    }
}

SDL_Window* openForeign(const SaverTarget& target) {
    // Without a window id the root window is used. The error set below is the text that the
    // constructor's SdlError picks up.
    const std::optional<std::uint64_t> id = target.windowId ? target.windowId : x11::rootWindow();
    if (!id) {
        SDL_SetError("no X display to find the root window on");
        return nullptr;
    }
    // SDL expects the X window id itself in the pointer argument, not the address of one.
    return SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(*id)));
}

}  // namespace

Window::Window(const WindowSettings& settings) {
    const WindowOptions& options = settings.options;
    if (options.saver) {
        window_.reset(openForeign(*options.saver));
        if (!window_) {
            throw SdlError("SDL_CreateWindowFrom");
        }
        foreign_ = true;
        return;
    }
    const int display = chosenDisplay(options.monitor);
    PixelSize size = openingSize(display);
    // This special value carries the display's index and asks for centring there; it serves both
    // axes.
    int x = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    int y = x;
    // A monitor the user names outranks the remembered place.
    const bool remembered = settings.place && !options.monitor && onSomeDisplay(*settings.place);
    if (remembered) {
        size = {settings.place->width_px, settings.place->height_px};
        x = settings.place->x_px;
        y = settings.place->y_px;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (options.onTop) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_.reset(SDL_CreateWindow("Zuduzoze", x, y, size.width_px, size.height_px, flags));
    if (!window_) {
        throw SdlError("SDL_CreateWindow");
    }
    windowedSize_ = size;
    if (options.fullscreen) {
        // A window that starts in full screen has no windowed place to read yet, so place() gives
        // the remembered one, or none until a toggle has saved one.
        placeBeforeFullscreen_ =
            remembered ? settings.place : std::optional<WindowPlace>(std::nullopt);
    }
}

void Window::showIcon() {
    if (!iconShown_ && !foreign_) {
        setHourglassIcon(*window_);
    }
    iconShown_ = true;
}

void Window::setTitle(const std::string& title) {
    if (!foreign_) {
        SDL_SetWindowTitle(window_.get(), title.c_str());
    }
}

int Window::refreshRate_hz() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    // SDL reports a rate of 0 when the display's is unspecified.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return unknownRefreshRate_hz;
    }
    return mode.refresh_rate;
}

void Window::toggleFullscreen() {
    if (foreign_) {
        return;
    }
    const bool fullscreen =
        (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Must be read before the switch; afterwards SDL would report the full-screen size and
    // position.
    if (!fullscreen) {
        SDL_GetWindowSize(window_.get(), &windowedSize_.width_px, &windowedSize_.height_px);
        placeBeforeFullscreen_ = windowedPlace();
    }
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) !=
        0) {
        std::fprintf(stderr, "zuduzoze: SDL_SetWindowFullscreen: %s\n", SDL_GetError());
        return;
    }
    if (fullscreen) {
        // Restores the size saved on entering full screen, or the opening size if the window
        // started there.
        SDL_SetWindowSize(window_.get(), windowedSize_.width_px, windowedSize_.height_px);
    }
}

std::optional<WindowPlace> Window::place() const {
    if (foreign_) {
        return std::nullopt;
    }
    if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return placeBeforeFullscreen_;
    }
    return windowedPlace();
}

std::optional<WindowPlace> Window::windowedPlace() const {
    WindowPlace place;
    SDL_GetWindowPosition(window_.get(), &place.x_px, &place.y_px);
    SDL_GetWindowSize(window_.get(), &place.width_px, &place.height_px);
    // The frame's corner, which is where a window manager puts a window asked for there.
    int top = 0;
    int left = 0;
    // SDL gives the position of the inside area. With it at 105,130, a left border of 5 and a top
    // of 30, the corner is 100,100. Without known borders the position stays as read.
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr) == 0) {
        place.x_px -= left;
        place.y_px -= top;
    }
    return place;
}

}  // namespace zuduzoze::window
