/*
 * Converts between packed 0xAARRGGBB pixels and PNG data through libpng's simplified API. Both
 * directions go through a plain byte buffer in R, G, B, A order, which does not depend on the
 * machine's byte order. Failures come back as an empty vector or an empty optional, and
 * readPngFile adds only the loading of the file.
 */
#include "hosts/png/png_image.hpp"

#include <png.h>

#include <fstream>
#include <iterator>

namespace zuduzoze {

std::vector<std::uint8_t> encodePng(std::span<const std::uint32_t> pixels, int width, int height,
                                    PngChannels channels) {
    const bool alpha = channels == PngChannels::rgba;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.size() * (alpha ? 4 : 3));
    // With alpha, 0x80FF0000 becomes FF 00 00 80. libpng later reads width * height pixels from
    // this buffer, so the span must hold that many.
    for (const std::uint32_t pixel : pixels) {
        bytes.push_back(static_cast<std::uint8_t>(pixel >> 16));
        bytes.push_back(static_cast<std::uint8_t>(pixel >> 8));
        bytes.push_back(static_cast<std::uint8_t>(pixel));
        if (alpha) {
            bytes.push_back(static_cast<std::uint8_t>(pixel >> 24));
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // This first pass only measures the encoded size; the row stride 0 means rows packed without
    // gaps.
    if (!png_image_write_get_memory_size(image, size, 0, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::vector<std::uint8_t> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // The write stores the number of bytes it used in size.
    encoded.resize(size);
    return encoded;
}

std::optional<PngPixels> decodePng(std::span<const std::uint8_t> encoded) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) {
        return std::nullopt;
    }
    // Set before PNG_IMAGE_SIZE, which depends on it; libpng converts whatever the file holds to
    // these four channels.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    PngPixels result{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    result.pixels.reserve(rgba.size() / 4);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // The bytes FF 00 00 80 become 0x80FF0000 again, the reverse of encodePng.
        result.pixels.push_back(std::uint32_t{rgba[i + 3]} << 24 | std::uint32_t{rgba[i]} << 16 |
                                std::uint32_t{rgba[i + 1]} << 8 | rgba[i + 2]);
    }
    return result;
}

std::optional<PngPixels> readPngFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> encoded{std::istreambuf_iterator<char>(file),
                                            std::istreambuf_iterator<char>()};
    // An empty or foreign file is not told apart here; decoding it fails and gives none.
    return decodePng(encoded);
}

}  // namespace zuduzoze
