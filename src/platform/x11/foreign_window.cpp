/*
 * Two routes set one process-wide flag that the watched window is gone: the X error handler the
 * constructor installs, and the DestroyNotify events passed to observe. Xlib calls the handler as
 * a plain function with no instance, so the state lives at file level. The constructor has to run
 * before watch, which stores the id both routes compare with.
 */
#include "platform/x11/foreign_window.hpp"

#include <atomic>

#include "platform/x11/wm_info.hpp"

namespace zuduzoze::x11 {

namespace {

std::atomic<XID> watched{0};
std::atomic<bool> watchedGone{false};
int (*previousHandler)(Display*, XErrorEvent*) = nullptr;

int noteError(Display*, XErrorEvent* error) {
    // A drawing request names the window or, for shared-memory images, the drawable.
    if (error->resourceid == watched.load() &&
        (error->error_code == BadWindow || error->error_code == BadDrawable ||
         error->error_code == BadMatch)) {
        watchedGone = true;
    }
    return 0;
}

}  // namespace

std::optional<std::uint64_t> rootWindow() {
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return std::nullopt;
    }
    const std::uint64_t root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return root;
}

ForeignWindowWatch::ForeignWindowWatch() {
    watchedGone = false;
    previousHandler = XSetErrorHandler(noteError);
}

void ForeignWindowWatch::watch(SDL_Window& window) {
    const auto info = wmInfo(window);
    if (!info) {
        return;
    }
    Display* const display = info->info.x11.display;
    const ::Window id = info->info.x11.window;
    // Stored before the first request about the window, so an error from that very request already
    // matches.
    watched = id;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, id, &attributes) == 0) {
        watchedGone = true;
        return;
    }
    // Destruction reaches only those who asked for the window's structure events.
    XSelectInput(display, id, attributes.your_event_mask | StructureNotifyMask);
    // Waits for the server's answer, so if the window went after the attributes were read, the
    // error is noted before watch returns.
    XSync(display, False);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

ForeignWindowWatch::~ForeignWindowWatch() {
    XSetErrorHandler(previousHandler);
    watched = 0;
}

void ForeignWindowWatch::observe(const SDL_SysWMmsg& message) {
    if (message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == DestroyNotify &&
        message.msg.x11.event.xdestroywindow.window == watched.load()) {
        watchedGone = true;
    }
}

bool ForeignWindowWatch::gone() const {
    return watchedGone;
}

}  // namespace zuduzoze::x11
