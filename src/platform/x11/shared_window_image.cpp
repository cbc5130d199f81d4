#include "platform/x11/shared_window_image.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

#include "platform/x11/wm_info.hpp"

namespace zuduzoze::x11 {

namespace {

// Set while a segment is attached: a refusal (a remote server) is an error the server
// reports, and Xlib's default handler would end the process.
bool attachRefused = false;

int noteAttachRefused(::Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

}  // namespace

struct SharedWindowImage::Connection {
    ::Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    int completionType = 0;

    ~Connection() {
        if (gc != nullptr) {
            XFreeGC(display, gc);
        }
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
};

struct SharedWindowImage::Segment {
    ::Display* display = nullptr;
    XShmSegmentInfo info{};
    XImage* image = nullptr;
    SDL_Surface* surface = nullptr;
    bool attached = false;

    ~Segment() {
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        if (attached) {
            XShmDetach(display, &info);
        }
        if (image != nullptr) {
            // Frees the image alone: its pixels are the segment's.
            XDestroyImage(image);
        }
        if (info.shmaddr != nullptr) {
            shmdt(info.shmaddr);
        }
    }
};

std::unique_ptr<SharedWindowImage> SharedWindowImage::open(SDL_Window& window) {
    const auto wm = wmInfo(window);
    if (!wm) {
        return nullptr;
    }
    const SDL_SysWMinfo& info = *wm;
    // The window must exist on the server before another connection can name it.
    XSync(info.info.x11.display, False);
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (connection->display == nullptr || XShmQueryExtension(connection->display) == False) {
        return nullptr;
    }
    XWindowAttributes attributes{};
    // SDL picks a DirectColor visual where there is one; its pixels are laid out alike.
    if (XGetWindowAttributes(connection->display, info.info.x11.window, &attributes) == 0 ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)) {
        return nullptr;
    }
    connection->window = info.info.x11.window;
    connection->visual = attributes.visual;
    connection->depth = attributes.depth;
    connection->gc = XCreateGC(connection->display, connection->window, 0, nullptr);
    connection->completionType = XShmGetEventBase(connection->display) + ShmCompletion;
    std::unique_ptr<SharedWindowImage> image(new SharedWindowImage(std::move(connection)));
    // A server that has MIT-SHM may still refuse this process's memory (a remote one): only
    // a first segment tells.
    if (image->surface(attributes.width, attributes.height) == nullptr) {
        return nullptr;
    }
    return image;
}

SharedWindowImage::SharedWindowImage(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SharedWindowImage::~SharedWindowImage() {
    // The server must be done with the memory before it goes.
    awaitPuts();
}

SDL_Surface* SharedWindowImage::surface(int width_px, int height_px) {
    awaitPuts();
    if (segment_ && segment_->surface->w == width_px && segment_->surface->h == height_px) {
        return segment_->surface;
    }
    segment_.reset();
    if (width_px <= 0 || height_px <= 0) {
        return nullptr;
    }
    ::Display* const display = connection_->display;
    auto segment = std::make_unique<Segment>();
    segment->display = display;
    segment->image = XShmCreateImage(
        display, connection_->visual, static_cast<unsigned>(connection_->depth), ZPixmap, nullptr,
        &segment->info, static_cast<unsigned>(width_px), static_cast<unsigned>(height_px));
    if (segment->image == nullptr) {
        return nullptr;
    }
    const XImage& image = *segment->image;
    const bool littleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    const Uint32 format = SDL_MasksToPixelFormatEnum(
        image.bits_per_pixel, static_cast<Uint32>(image.red_mask),
        static_cast<Uint32>(image.green_mask), static_cast<Uint32>(image.blue_mask), 0);
    if (format == SDL_PIXELFORMAT_UNKNOWN || (image.byte_order == LSBFirst) != littleEndian) {
        return nullptr;
    }
    segment->info.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(image.bytes_per_line) * image.height,
               IPC_CREAT | 0600);
    if (segment->info.shmid < 0) {
        return nullptr;
    }
    void* const address = shmat(segment->info.shmid, nullptr, 0);
    // Marked for removal at once, so the segment goes with the last process that detaches it,
    // however this one ends.
    shmctl(segment->info.shmid, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) {
        return nullptr;
    }
    segment->info.shmaddr = segment->image->data = static_cast<char*>(address);
    segment->info.readOnly = False;

    attachRefused = false;
    const auto previousHandler = XSetErrorHandler(noteAttachRefused);
    const bool attached = XShmAttach(display, &segment->info) != 0;
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    if (!attached || attachRefused) {
        return nullptr;
    }
    segment->attached = true;
    segment->surface =
        SDL_CreateRGBSurfaceWithFormatFrom(segment->image->data, width_px, height_px,
                                           image.bits_per_pixel, image.bytes_per_line, format);
    if (segment->surface == nullptr) {
        return nullptr;
    }
    segment_ = std::move(segment);
    return segment_->surface;
}

void SharedWindowImage::put(std::span<const SDL_Rect> rects) {
    if (!segment_) {
        return;
    }
    const SDL_Surface& surface = *segment_->surface;
    for (const SDL_Rect& rect : rects) {
        // Clipped to the image: the server refuses a put that reaches beyond it.
        const int left = std::max(rect.x, 0);
        const int top = std::max(rect.y, 0);
        const int right = std::min(rect.x + rect.w, surface.w);
        const int bottom = std::min(rect.y + rect.h, surface.h);
        if (right <= left || bottom <= top) {
            continue;
        }
        XShmPutImage(connection_->display, connection_->window, connection_->gc, segment_->image,
                     left, top, left, top, static_cast<unsigned>(right - left),
                     static_cast<unsigned>(bottom - top), True);
        ++pendingPuts_;
    }
    XFlush(connection_->display);
}

void SharedWindowImage::awaitPuts() {
    ::Display* const display = connection_->display;
    XEvent event;
    // A frame later the server has long answered, and the answers are read without waiting.
    while (pendingPuts_ > 0 &&
           XCheckTypedEvent(display, connection_->completionType, &event) != 0) {
        --pendingPuts_;
    }
    if (pendingPuts_ == 0) {
        return;
    }
    // A server that lags, or a put that failed (a window another program made and destroyed
    // sends no completion): once a round trip has come back, every answer has.
    XSync(display, False);
    while (XCheckTypedEvent(display, connection_->completionType, &event) != 0) {
    }
    pendingPuts_ = 0;
}

}  // namespace zuduzoze::x11
