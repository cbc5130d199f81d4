/*
 * Loads a PNG for comparison with a frame, accepting only the exact screen size.
 */
#include "window/png_picture.hpp"

#include "hosts/png/png_image.hpp"

namespace zuduzoze::testing {

std::vector<std::uint32_t> screenFromPng(const std::filesystem::path& path) {
    const auto png = readPngFile(path.string());
    if (!png || png->width != 640 || png->height != 400) {
        return {};
    }
    std::vector<std::uint32_t> screen = png->pixels;
    for (std::uint32_t& pixel : screen) {
        // Drops the top byte, so pixels compare by colour alone.
        pixel &= 0xFFFFFF;
    }
    return screen;
}

}  // namespace zuduzoze::testing
