// Writes the program's icon as a PNG for the desktop: zuduzoze-icon SIZE FILE.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/common/hourglass_icon.hpp"
#include "hosts/png/png_image.hpp"

// Checks the arguments, draws the icon at the given size, encodes it in memory and writes it out
// in one go. A wrong argument count or a size that is no number becomes 0 and ends in the usage
// text with status 2; a failure to encode or write ends with status 1.
int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 512) {
        std::fprintf(stderr, "usage: zuduzoze-icon SIZE FILE (SIZE 16 to 512)\n");
        return 2;
    }
    const std::vector<std::uint32_t> pixels = zuduzoze::hourglassIcon(size);
    const std::vector<std::uint8_t> png =
        zuduzoze::encodePng(pixels, size, size, zuduzoze::PngChannels::rgba);
    std::FILE* const file = std::fopen(argv[2], "wb");
    const bool written = !png.empty() && file != nullptr &&
                         std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes before the test of written so that an opened file is closed even after a short
    // write; its own result catches data that fails to flush.
    if (file == nullptr || std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "zuduzoze-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
