// The window's scaled copy of the frame, part of the picture benchmark where there is a window.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hosts/common/picture_placement.hpp"
#include "hosts/window/scaled_blit.hpp"

namespace zuduzoze {
namespace {

// The window's copy of a frame into a 32-bit surface at twice the size: the stream's column
// as a frame changes it (arg 0), and the whole picture as after an expose (arg 1).
void scaledBlit(benchmark::State& state) {
    const PixelSize window{2 * screenWidth_px, 2 * screenHeight_px};
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(
        0, window.width_px, window.height_px, 32, SDL_PIXELFORMAT_RGB888);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(screenWidth_px * screenHeight_px));
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = i % 7 == 0 ? 0xFFFFFF : 0x0000AA;
    }
    const PicturePlacement placement(window);
    const PixelRect source = state.range(0) == 0 ? PixelRect{234, 205, 1, 156}
                                                 : PixelRect{0, 0, screenWidth_px, screenHeight_px};
    const PixelRect destination = placement.destinationOf(source);
    for (auto _ : state) {
        window::blitScaled(frame, placement, destination, *surface);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(scaledBlit)->Arg(0)->Arg(1);

}  // namespace
}  // namespace zuduzoze
