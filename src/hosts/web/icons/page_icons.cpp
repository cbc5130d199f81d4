// The page's icons for its manifest, drawn at build time by the program's own icon code: node
// runs this module (write_icons.mjs) and writes the pixels it gives as PNG files.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "hosts/common/hourglass_icon.hpp"

namespace {

// A maskable icon is cut to a shape of the system's choosing, no smaller than the circle
// of 40% of its size around the centre: the glass's corners stay inside it at this share.
constexpr int glassPercentOfMaskable = 70;

// The hourglass over opaque black, the glass in the middle of the safe zone.
std::vector<std::uint32_t> maskableIcon(int size) {
    const int glassSize = size * glassPercentOfMaskable / 100;
    const int offset = (size - glassSize) / 2;
    const std::vector<std::uint32_t> glass = zuduzoze::hourglassIcon(glassSize);
    std::vector<std::uint32_t> icon(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                                    0xFF000000);
    for (int y = 0; y < glassSize; ++y) {
        for (int x = 0; x < glassSize; ++x) {
            const std::uint32_t argb = glass[static_cast<std::size_t>(y * glassSize + x)];
            const std::uint32_t alpha = argb >> 24;
            const auto over = [&](int shift) { return (argb >> shift & 0xFF) * alpha / 255; };
            icon[static_cast<std::size_t>((y + offset) * size + x + offset)] =
                0xFF000000 | over(16) << 16 | over(8) << 8 | over(0);
        }
    }
    return icon;
}

}  // namespace

extern "C" {

// size x size pixels of 0xAARRGGBB: the hourglass on transparency, or, when maskable is not
// 0, on black within the safe zone.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* zuduzoze_page_icon(int size, int maskable) {
    static std::vector<std::uint32_t> icon;
    icon = maskable != 0 ? maskableIcon(size) : zuduzoze::hourglassIcon(size);
    return icon.data();
}
}
