// A 640x400 page shown at a whole scale on the plain window surface, a column of it changing
// a few thousand pixels a second, 15 frames a second (the rate zuduzoze presents at) on its
// own timer, asleep in between: what presenting the hourglass costs at the least.

#include <SDL.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Draws the same kind of flickering column through SDL's window surface. main keeps a page of
// zeros and ones, blit enlarges the changed part into the surface, and SDL is told which rectangle
// to present. Between frames the program waits in SDL's event queue until a performance-counter
// deadline. SIGTERM and SDL_QUIT end it through the same flag.
constexpr int pageWidth = 640;
constexpr int pageHeight = 400;
constexpr int scale = 2;
constexpr int framesPerSecond = 15;
constexpr int changesPerFrame = 100;
constexpr int column = 234;
constexpr int firstRow = 205;
constexpr int lastRow = 360;

volatile std::sig_atomic_t terminated = 0;

void noteTerminate(int) {
    terminated = 1;
}

// Prints nothing unless the variable is exactly "1". Dividing nanoseconds by 1000 fits the
// six-digit field: 5,042,000 ns prints as .005042.
void reportFirstFrame() {
    const char* const wanted = std::getenv("ZUDUZOZE_REPORT_FIRST_FRAME");
    if (wanted == nullptr || std::strcmp(wanted, "1") != 0) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "minimal-window: first frame presented at monotonic %lld.%06ld s\n",
                 static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
}

void blit(const std::vector<std::uint8_t>& page, const SDL_Rect& source, SDL_Surface& surface) {
    // SDL_MapRGB packs the two colours in the surface's own format, so the loop can store
    // ready-made pixels.
    const Uint32 colours[2] = {SDL_MapRGB(surface.format, 0, 0, 0),
                               SDL_MapRGB(surface.format, 255, 255, 255)};
    auto* const pixels = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = source.y * scale; y < (source.y + source.h) * scale; ++y) {
        auto* const row = reinterpret_cast<Uint32*>(pixels + y * surface.pitch);
        for (int x = source.x * scale; x < (source.x + source.w) * scale; ++x) {
            row[x] = colours[page[(y / scale) * pageWidth + x / scale]];
        }
    }
}

}  // namespace

int main() {
    // The hint must precede SDL_Init, or SDL may install its own SIGTERM handling, which turns the
    // signal into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGTERM, noteTerminate);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal-window: %s\n", SDL_GetError());
        return 1;
    }
    // Set before the surface is requested, since that is when SDL chooses between a plain
    // framebuffer and one presented through a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* const window =
        SDL_CreateWindow("Minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         pageWidth * scale, pageHeight * scale, SDL_WINDOW_SHOWN);
    SDL_Surface* const surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    // One test covers a failed window and a failed surface; blit writes four bytes per pixel, so
    // other depths are refused.
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        std::fprintf(stderr, "minimal-window: no 32-bit window surface: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<std::uint8_t> page(pageWidth * pageHeight, 0);
    // The whole page goes out once here, because later frames update nothing but the column.
    blit(page, {0, 0, pageWidth, pageHeight}, *surface);
    SDL_UpdateWindowSurface(window);

    const Uint64 period = SDL_GetPerformanceFrequency() / framesPerSecond;
    Uint64 next = SDL_GetPerformanceCounter() + period;
    unsigned seed = 1;
    bool first = true;
    while (terminated == 0) {
        for (int i = 0; i < changesPerFrame; ++i) {
            seed = seed * 1103515245U + 12345U;
            const int y = firstRow + static_cast<int>(seed >> 16) % (lastRow - firstRow + 1);
            page[y * pageWidth + column] ^= 1;
        }
        const SDL_Rect changed{column, firstRow, 1, lastRow - firstRow + 1};
        blit(page, changed, *surface);
        // SDL expects window pixels, not page pixels: column 234 and rows 205 to 360 become x 468,
        // y 410, width 2 and height 312.
        const SDL_Rect shown{changed.x * scale, changed.y * scale, changed.w * scale,
                             changed.h * scale};
        SDL_UpdateWindowSurfaceRects(window, &shown, 1);
        if (first) {
            reportFirstFrame();
            first = false;
        }
        SDL_Event event;
        for (;;) {
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now >= next) {
                break;
            }
            // The check above ensures next is larger, so the unsigned difference cannot wrap.
            // Adding 1 after the truncating division prevents zero waits: 66.7 ms becomes 67.
            const auto wait_ms =
                static_cast<int>((next - now) * 1000 / SDL_GetPerformanceFrequency()) + 1;
            // An event may end the wait early, so the loop measures the time again. A quit sets
            // the flag, and the outer loop sees it once this frame's time is up.
            if (SDL_WaitEventTimeout(&event, wait_ms) != 0 && event.type == SDL_QUIT) {
                terminated = 1;
            }
        }
        next += period;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
