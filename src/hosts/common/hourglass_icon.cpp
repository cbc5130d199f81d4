#include "hosts/common/hourglass_icon.hpp"

#include <algorithm>
#include <memory>

#include "machine/screen/geometry.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/picture/picture_machine.hpp"
#include "program/picture/start_up_picture.hpp"

namespace zuduzoze {

namespace {

// The glass's pixels with a margin, square so the icon keeps its proportions.
constexpr int glassTop = 36;
constexpr int glassSide = 334;
constexpr int glassLeft = 234 - glassSide / 2;

}  // namespace

std::vector<std::uint32_t> hourglassIcon(int size) {
    PictureMachine machine;
    drawStartUpPicture(machine.display(), machine.services(), Elapsed{5, 0, 0, 0, 0, 0});

    // The text layer is blank, so the finished frame is the glass on black.
    const FrameUpdate frame = machine.screen().takeFrame();
    const auto shown = [&](int x, int y) {
        return frame.pixels[static_cast<std::size_t>(y * screenWidth_px + x)];
    };
    // Per row, the glass spans from its first to its last pixel that is not black; the rest
    // is background and becomes transparent.
    std::vector<std::pair<int, int>> span(screenHeight_px, {screenWidth_px, -1});
    for (int y = 0; y < screenHeight_px; ++y) {
        for (int x = 0; x < screenWidth_px; ++x) {
            if (shown(x, y) != 0) {
                span[static_cast<std::size_t>(y)].first =
                    std::min(span[static_cast<std::size_t>(y)].first, x);
                span[static_cast<std::size_t>(y)].second = x;
            }
        }
    }

    std::vector<std::uint32_t> icon(static_cast<std::size_t>(size) *
                                    static_cast<std::size_t>(size));
    for (int iy = 0; iy < size; ++iy) {
        for (int ix = 0; ix < size; ++ix) {
            const int x0 = glassLeft + ix * glassSide / size;
            const int x1 = glassLeft + (ix + 1) * glassSide / size;
            const int y0 = glassTop + iy * glassSide / size;
            const int y1 = glassTop + (iy + 1) * glassSide / size;
            unsigned red = 0, green = 0, blue = 0, covered = 0, count = 0;
            for (int y = y0; y < y1; ++y) {
                const auto [first, last] = span[static_cast<std::size_t>(y)];
                for (int x = x0; x < x1; ++x) {
                    ++count;
                    if (x < first || x > last) {
                        continue;
                    }
                    const std::uint32_t rgb = shown(x, y);
                    red += rgb >> 16 & 0xFF;
                    green += rgb >> 8 & 0xFF;
                    blue += rgb & 0xFF;
                    ++covered;
                }
            }
            if (covered == 0) {
                continue;
            }
            const std::uint32_t alpha = covered * 255 / count;
            icon[static_cast<std::size_t>(iy * size + ix)] =
                alpha << 24 | (red / covered) << 16 | (green / covered) << 8 | blue / covered;
        }
    }
    return icon;
}

}  // namespace zuduzoze
