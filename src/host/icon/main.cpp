// Writes the program's icon as a PNG for the desktop: zuduzoze-icon SIZE FILE.

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/common/hourglass_icon.hpp"

int main(int argc, char** argv) {
    // With the wrong number of arguments, or a SIZE that atoi reads as 0, the range check below
    // fails, so argv[2] is only used when it exists.
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 512) {
        std::fprintf(stderr, "usage: zuduzoze-icon SIZE FILE (SIZE 16 to 512)\n");
        return 2;
    }
    const std::vector<std::uint32_t> pixels = zuduzoze::hourglassIcon(size);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.size() * 4);
    // Splits each 0xAARRGGBB pixel into the byte order PNG_FORMAT_RGBA wants, whatever the host's
    // endianness: 0x80112233 becomes 11 22 33 80.
    for (std::uint32_t pixel : pixels) {
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgba.push_back(static_cast<std::uint8_t>(pixel));
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 24));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are packed without padding, as the loop above
    // left them.
    if (!png_image_write_to_file(&image, argv[2], 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "zuduzoze-icon: %s: %s\n", argv[2], image.message);
        return 1;
    }
    return 0;
}
