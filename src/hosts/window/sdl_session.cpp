#include "hosts/window/sdl_session.hpp"

#include "platform/posix/session_bus.hpp"
#include "platform/posix/wayland_reach.hpp"
#include "platform/wayland/compositor_probe.hpp"
#include "platform/x11/compose_table.hpp"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zuduzoze::window {

namespace {

// SDL falls back on these when no display answers; nobody would see the window.
bool drawsNowhere(std::string_view videoDriver) {
    constexpr std::array<std::string_view, 3> windowless{"offscreen", "dummy", "evdev"};
    for (const std::string_view name : windowless) {
        if (videoDriver == name) {
            return true;
        }
    }
    return false;
}

// Where Wayland cannot be reached, SDL is offered every other driver that draws a window, so
// that libwayland is never asked and says nothing; a driver the user names still wins. The
// drivers offered, or the empty text.
std::string skipUnreachableWayland() {
    if (!waylandIsUnreachable()) {
        return {};
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (name != "wayland" && !drawsNowhere(name)) {
            drivers += (drivers.empty() ? "" : ",") + std::string(name);
        }
    }
    if (drivers.empty() || !SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str())) {
        return {};
    }
    return drivers;
}

bool given(const char* value) {
    return value != nullptr && *value != '\0';
}

// SDL 2 tries X11 before Wayland, unless the user names a driver first.
bool sdlTriesWaylandFirst() {
    const char* const named = std::getenv("SDL_VIDEODRIVER");
    if (given(named)) {
        return std::string_view(named).substr(0, std::string_view(named).find(',')) == "wayland";
    }
    return !given(std::getenv("DISPLAY"));
}

// SDL's Wayland driver crashes on a compositor that offers no seat (a kiosk without keyboard
// or pointer). X11 serves where there is an X display; otherwise no window can be opened.
// Whether SDL goes to Wayland first.
bool avoidSeatlessWayland() {
    if (waylandIsUnreachable() || !sdlTriesWaylandFirst()) {
        return false;
    }
    const std::optional<wayland::CompositorOffer> offer = wayland::probeCompositor();
    if (!offer || offer->seat) {
        return true;
    }
    if (given(std::getenv("DISPLAY"))) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        return false;
    }
    SDL_SetError(
        "the Wayland compositor offers no seat (no keyboard or pointer), without "
        "which SDL's Wayland driver cannot start");
    throw SdlError("SDL_Init");
}

}  // namespace

SdlError::SdlError(const std::string& function) : SdlError(function, SDL_GetError()) {}

SdlError::SdlError(const std::string& function, const std::string& sdlMessage)
    : std::runtime_error(function + ": " + sdlMessage),
      function_(function),
      sdlMessage_(sdlMessage) {}

SdlSession::SdlSession() {
    // The host turns SIGINT and SIGTERM into requests itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Left open for years, the window must let the screen saver and the monitor's power
    // saving start as any other window does; SDL keeps them off unless told.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    disableAbsentSessionBus();
    const std::string offeredDrivers = skipUnreachableWayland();
    // xkbcommon on Wayland reads the compose file too, and complains of an empty one.
    if (!avoidSeatlessWayland()) {
        skipUnusedComposeTable();
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (!offeredDrivers.empty()) {
            // SDL would only name the drivers it tried.
            SDL_SetError("no display answered (SDL tried its video drivers %s)",
                         offeredDrivers.c_str());
        }
        throw SdlError("SDL_Init");
    }
    const char* const videoDriver = SDL_GetCurrentVideoDriver();
    if (videoDriver != nullptr && drawsNowhere(videoDriver)) {
        SDL_Quit();
        SDL_SetError("no display answered (SDL offered only its '%s' video driver)", videoDriver);
        throw SdlError("SDL_Init");
    }
    // Without a GPU SDL's accelerated path costs more than half a core on software OpenGL; on
    // X11 the plain window surface (shared memory) costs about one per cent. Other drivers
    // (Wayland, KMSDRM) have no plain surface and need SDL's own path to show anything. SDL
    // reads the hint when the window's surface is first made.
    if (videoDriver != nullptr && std::string_view(videoDriver) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
}

SdlSession::~SdlSession() {
    if (owned_) {
        SDL_Quit();
    }
}

SdlSession::SdlSession(SdlSession&& other) noexcept : owned_(std::exchange(other.owned_, false)) {}

SdlSession& SdlSession::operator=(SdlSession&& other) noexcept {
    if (this != &other) {
        if (owned_) {
            SDL_Quit();
        }
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

}  // namespace zuduzoze::window
