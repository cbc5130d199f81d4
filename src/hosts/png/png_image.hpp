#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zuduzoze {

// Pixels as 0xAARRGGBB, row-major; the alpha byte is ignored unless a format keeps it.
struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

enum class PngChannels { rgb, rgba };

// The pixels encoded as an 8-bit PNG; empty if the encoder fails.
std::vector<std::uint8_t> encodePng(std::span<const std::uint32_t> pixels, int width, int height,
                                    PngChannels channels);

// A PNG's pixels as 0xAARRGGBB (alpha 0xFF where the file has none); none if it cannot be read.
std::optional<PngPixels> decodePng(std::span<const std::uint8_t> encoded);
std::optional<PngPixels> readPngFile(const std::string& path);

}  // namespace zuduzoze
