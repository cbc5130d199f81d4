#include "hosts/common/hourglass_icon.hpp"

#include <algorithm>
#include <span>
#include <utility>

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

using Frame = std::span<const std::uint32_t>;

std::uint32_t shownAt(Frame frame, int x, int y) {
    return frame[static_cast<std::size_t>(y * screenWidth_px + x)];
}

// Per row, the glass spans from its first to its last pixel that is not black; the rest is
// background and becomes transparent. A row without the glass spans nothing.
std::vector<std::pair<int, int>> glassSpans(Frame frame) {
    std::vector<std::pair<int, int>> spans(screenHeight_px, {screenWidth_px, -1});
    for (int y = 0; y < screenHeight_px; ++y) {
        auto& [first, last] = spans[static_cast<std::size_t>(y)];
        for (int x = 0; x < screenWidth_px; ++x) {
            if (shownAt(frame, x, y) != 0) {
                first = std::min(first, x);
                last = x;
            }
        }
    }
    return spans;
}

// One icon pixel: the average colour of the glass in its block of the screen, as opaque as
// the share of the block the glass covers; 0 where it covers none.
std::uint32_t blockAverage(Frame frame, const std::vector<std::pair<int, int>>& spans,
                           PixelRect block) {
    unsigned red = 0, green = 0, blue = 0, covered = 0, count = 0;
    for (int y = block.y_px; y < block.y_px + block.height_px; ++y) {
        const auto [first, last] = spans[static_cast<std::size_t>(y)];
        for (int x = block.x_px; x < block.x_px + block.width_px; ++x) {
            ++count;
            if (x < first || x > last) {
                continue;
            }
            const std::uint32_t rgb = shownAt(frame, x, y);
            red += rgb >> 16 & 0xFF;
            green += rgb >> 8 & 0xFF;
            blue += rgb & 0xFF;
            ++covered;
        }
    }
    if (covered == 0) {
        return 0;
    }
    const std::uint32_t alpha = covered * 255 / count;
    return alpha << 24 | (red / covered) << 16 | (green / covered) << 8 | blue / covered;
}

}  // namespace

std::vector<std::uint32_t> hourglassIcon(int size) {
    PictureMachine machine;
    drawStartUpPicture(machine.display(), machine.services(), Elapsed{5, 0, 0, 0, 0, 0});
    // The text layer is blank, so the finished frame is the glass on black.
    const Frame frame = machine.screen().takeFrame().pixels;
    const auto spans = glassSpans(frame);

    std::vector<std::uint32_t> icon(static_cast<std::size_t>(size) *
                                    static_cast<std::size_t>(size));
    const auto edge = [&](int index) { return index * glassSide / size; };
    for (int iy = 0; iy < size; ++iy) {
        for (int ix = 0; ix < size; ++ix) {
            const PixelRect block{glassLeft + edge(ix), glassTop + edge(iy),
                                  edge(ix + 1) - edge(ix), edge(iy + 1) - edge(iy)};
            icon[static_cast<std::size_t>(iy * size + ix)] = blockAverage(frame, spans, block);
        }
    }
    return icon;
}

}  // namespace zuduzoze
