/*
 * Converts the changed parts of each frame to RGBA in a buffer kept between frames, then has them
 * put on the canvas.
 */
#include "hosts/web/page_presenter.hpp"

#include "hosts/web/page_bridge.hpp"
#include "machine/screen/geometry.hpp"

namespace zuduzoze::web {

namespace {

constexpr std::size_t pixelCount = static_cast<std::size_t>(screenWidth_px) * screenHeight_px;

}  // namespace

PagePresenter::PagePresenter() : rgba_(pixelCount * 4) {}

void PagePresenter::present(const FrameUpdate& frame) {
    if (frame.changed.empty()) {
        return;
    }
    for (const PixelRect& rect : frame.changed) {
        for (int y = rect.y_px; y < rect.y_px + rect.height_px; ++y) {
            for (int x = rect.x_px; x < rect.x_px + rect.width_px; ++x) {
                // Pixels lie row by row: at width 640, x 3 and y 2 give index 1283, byte 5132 of
                // the RGBA buffer.
                const std::size_t index =
                    static_cast<std::size_t>(y) * screenWidth_px + static_cast<std::size_t>(x);
                const std::uint32_t rgb = frame.pixels[index];
                std::uint8_t* const out = &rgba_[index * 4];
                // Red comes first: 0x112233 is stored as 11 22 33 FF, opaque.
                out[0] = static_cast<std::uint8_t>(rgb >> 16);
                out[1] = static_cast<std::uint8_t>(rgb >> 8);
                out[2] = static_cast<std::uint8_t>(rgb);
                out[3] = 0xFF;
            }
        }
    }
    // The whole buffer goes along, as the rectangles hold screen coordinates.
    putRects(rgba_, frame.changed);
}

}  // namespace zuduzoze::web
