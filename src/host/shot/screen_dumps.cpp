/*
 * Turns the parts of a screen snapshot into bytes ready for a file. The two text dumps share one
 * row formatter and differ only in the character they choose for a cell, while the picture is
 * encoded as an RGB PNG in memory through libpng's simplified API.
 */
#include "host/shot/screen_dumps.hpp"

#include <png.h>

#include <string_view>

namespace zuduzoze {

namespace {

template <class CellCharacter>
std::string rowsOfCells(std::span<const TextCell> cells, CellCharacter character) {
    std::string dump;
    dump.reserve(cells.size() + TextLayer::rows);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        dump.push_back(character(cells[i]));
        // Ends a row after its last cell; with 80 columns, cell indices 79, 159 and so on are
        // followed by a newline.
        if ((i + 1) % TextLayer::columns == 0) {
            dump.push_back('\n');
        }
    }
    return dump;
}

}  // namespace

std::string textDump(std::span<const TextCell> cells) {
    return rowsOfCells(cells, [](const TextCell& cell) { return static_cast<char>(cell.byte); });
}

std::string colourDump(std::span<const TextCell> cells) {
    constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    // The remainder keeps the index inside the 32 digits: colour 17 gives H, 31 gives V and 32
    // would give 0 again.
    return rowsOfCells(cells, [&](const TextCell& cell) { return digits[cell.colour % 32]; });
}

// Returns an empty vector when encoding fails. The top byte of each pixel is dropped.
std::vector<std::uint8_t> pngImage(std::span<const std::uint32_t> frame, int width, int height) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(frame.size() * 3);
    for (std::uint32_t pixel : frame) {
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // This first pass only measures the encoded size; the second writes into a buffer of that
    // size.
    if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::vector<std::uint8_t> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // The write stores the number of bytes it produced in size, so the buffer is cut to that.
    encoded.resize(size);
    return encoded;
}

}  // namespace zuduzoze
