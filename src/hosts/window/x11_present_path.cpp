/*
 * Presents a window on X through an image in shared memory, and waits for X events and signals in
 * one poll. The factory hands back a path only when the signal descriptor, the connection and the
 * image are all available, and none otherwise, so a caller never holds half a path. The wait tells
 * its caller whether events, a signal or the deadline ended it.
 */
#include <string>

#include "hosts/window/present_path.hpp"
#include "hosts/window/signal_wakeup.hpp"
#include "platform/x11/connection_wait.hpp"
#include "platform/x11/shared_window_image.hpp"

namespace zuduzoze::window {

namespace {

class X11Canvas final : public Canvas {
public:
    explicit X11Canvas(std::unique_ptr<x11::SharedWindowImage> image) : image_(std::move(image)) {}

    SDL_Surface* surface(PixelSize window_px) override {
        return image_->surface(window_px.width_px, window_px.height_px);
    }

    bool show(std::span<const SDL_Rect> rects, bool) override {
        image_->put(rects);
        return true;
    }

    std::string failure() const override { return "no shared memory for the window's size"; }

private:
    std::unique_ptr<x11::SharedWindowImage> image_;
};

class X11EventWait final : public EventWait {
public:
    X11EventWait(x11::ConnectionWait connection, SignalWakeup& signals)
        : connection_(connection), signals_(signals) {}

    Woken until(std::optional<SteadyClock::time_point> deadline) override {
        // Events SDL has taken from Xlib already would not wake the poll.
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) {
            return Woken::events;
        }
        // No deadline becomes -1, a wait without a time limit.
        const int timeout_ms = deadline ? millisecondsUntil(*deadline, SteadyClock::now()) : -1;
        switch (connection_.until(timeout_ms)) {
            case x11::ConnectionWait::Woken::connection:
                return Woken::events;
            case x11::ConnectionWait::Woken::other:
                // Emptied before returning, since bytes left in the pipe would end the next wait
                // at once.
                signals_.drain();
                return Woken::signal;
            case x11::ConnectionWait::Woken::timeout:
                break;
        }
        return Woken::deadline;
    }

private:
    x11::ConnectionWait connection_;
    // Borrowed, so it must outlive this wait.
    SignalWakeup& signals_;
};

}  // namespace

std::optional<PresentPath> x11PresentPath(SDL_Window& window, SignalWakeup& signals) {
    // Without a descriptor to poll, a signal could not end the wait.
    if (signals.readEnd() < 0) {
        return std::nullopt;
    }
    auto connection = x11::ConnectionWait::forWindow(window, signals.readEnd());
    if (!connection) {
        return std::nullopt;
    }
    auto image = x11::SharedWindowImage::open(window);
    if (!image) {
        return std::nullopt;
    }
    return PresentPath{std::make_unique<X11Canvas>(std::move(image)),
                       std::make_unique<X11EventWait>(*connection, signals)};
}

}  // namespace zuduzoze::window
