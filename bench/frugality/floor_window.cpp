// The floor under every X11 program that shows the hourglass's stream: the same 640x400 page
// at twice its size in a bare X window, the same column changing at the same rate, put into
// the window from shared memory 15 times a second with nothing but a flush after it, asleep in
// one poll on the X connection in between. No toolkit, no round trip, no completion events:
// the segment is rewritten while the server may still read it, which a throwaway may do.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Toggles random pixels in a one-byte-per-pixel page, enlarges them with blit into an X image
// backed by shared memory, and asks the server to copy the changed strip to the window. The image
// always holds the full picture, so an Expose is answered from it without redrawing. Each turn of
// the outer loop in main makes one frame; the inner loop then handles events and sleeps until the
// frame's deadline. SIGTERM sets a flag that both loops check.
constexpr int pageWidth = 640;
constexpr int pageHeight = 400;
constexpr int scale = 2;
constexpr int framesPerSecond = 15;
constexpr int changesPerFrame = 100;
constexpr int column = 234;
constexpr int firstRow = 205;
constexpr int lastRow = 360;
constexpr std::int64_t nsPerFrame = 1'000'000'000 / framesPerSecond;

volatile std::sig_atomic_t terminated = 0;

// Setting the flag is enough to end the program: a signal that interrupts poll makes it return -1,
// and the inner loop then sees the flag.
void noteTerminate(int) {
    terminated = 1;
}

// Monotonic time keeps a change of the wall clock from stretching or skipping frames.
std::int64_t nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void blit(const std::vector<std::uint8_t>& page, int x, int y, int width, int height,
          XImage& image) {
    // Page values index this table, so they must stay 0 or 1; flipping them with ^= 1 keeps that.
    const std::uint32_t colours[2] = {0x000000, 0xFFFFFF};
    for (int row = y * scale; row < (y + height) * scale; ++row) {
        // bytes_per_line counts bytes, so the row offset is added before the cast to 32-bit
        // pixels.
        auto* const out = reinterpret_cast<std::uint32_t*>(image.data + row * image.bytes_per_line);
        for (int col = x * scale; col < (x + width) * scale; ++col) {
            out[col] = colours[page[(row / scale) * pageWidth + col / scale]];
        }
    }
}

}  // namespace

int main() {
    std::signal(SIGTERM, noteTerminate);
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr || XShmQueryExtension(display) == False) {
        std::fprintf(stderr, "floor-window: no X display with MIT-SHM\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    Visual* const visual = DefaultVisual(display, screen);
    if (DefaultDepth(display, screen) != 24) {
        std::fprintf(stderr, "floor-window: needs a 24-bit screen\n");
        return 1;
    }
    const int width = pageWidth * scale;
    const int height = pageHeight * scale;
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                            BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, "Floor");
    XSelectInput(display, window, ExposureMask | KeyPressMask);

    XShmSegmentInfo segment{};
    XImage* const image =
        XShmCreateImage(display, visual, 24, ZPixmap, nullptr, &segment, width, height);
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height,
                           IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    // The server must have handled the attach before the segment is marked for removal. Once
    // marked, the segment disappears with its last detach, even if the process is killed.
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);

    std::vector<std::uint8_t> page(pageWidth * pageHeight, 0);
    blit(page, 0, 0, pageWidth, pageHeight, *image);
    XMapWindow(display, window);
    XFlush(display);

    const int connection = ConnectionNumber(display);
    std::int64_t next = nowNs() + nsPerFrame;
    unsigned seed = 1;
    while (terminated == 0) {
        for (int i = 0; i < changesPerFrame; ++i) {
            seed = seed * 1103515245U + 12345U;
            // The shift leaves 0 to 65535, so the cast stays non-negative. The first seed becomes
            // 1103527590, giving 16838, and 16838 % 156 = 146 selects row 351.
            const int y = firstRow + static_cast<int>(seed >> 16) % (lastRow - firstRow + 1);
            page[y * pageWidth + column] ^= 1;
        }
        const int rows = lastRow - firstRow + 1;
        blit(page, column, firstRow, 1, rows, *image);
        XShmPutImage(display, window, DefaultGC(display, screen), image, column * scale,
                     firstRow * scale, column * scale, firstRow * scale, scale, rows * scale,
                     False);
        XFlush(display);
        for (;;) {
            // Events Xlib has already read no longer make the socket readable, so the queue is
            // emptied before poll; otherwise they could wait out the sleep. Key presses are taken
            // off and dropped.
            while (XEventsQueued(display, QueuedAlready) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == Expose) {
                    XShmPutImage(display, window, DefaultGC(display, screen), image, 0, 0, 0, 0,
                                 width, height, False);
                    XFlush(display);
                }
            }
            const std::int64_t left = next - nowNs();
            if (left <= 0 || terminated != 0) {
                break;
            }
            pollfd wanted{connection, POLLIN, 0};
            // Rounding up avoids zero timeouts that would spin through the last fraction of a
            // millisecond: 66,666,666 ns becomes 67 ms.
            if (poll(&wanted, 1, static_cast<int>((left + 999'999) / 1'000'000)) > 0) {
                XEventsQueued(display, QueuedAfterReading);
            }
        }
        // Advancing from the deadline rather than from the present time keeps lateness from adding
        // up; after a stall, frames follow without sleep until caught up.
        next += nsPerFrame;
    }
    XShmDetach(display, &segment);
    XDestroyImage(image);
    shmdt(segment.shmaddr);
    XCloseDisplay(display);
    return 0;
}
