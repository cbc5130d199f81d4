#include "hosts/window/scaled_blit.hpp"

#include <cstring>
#include <vector>

namespace zuduzoze::window {

namespace {

// The surface's value for a colour; the picture has few colours, and long runs of one.
class ColourMapper {
public:
    explicit ColourMapper(const SDL_PixelFormat& format) : format_(format) {}

    Uint32 map(std::uint32_t rgb) {
        if (rgb != lastRgb_) {
            lastRgb_ = rgb;
            lastMapped_ = SDL_MapRGB(&format_, static_cast<Uint8>(rgb >> 16),
                                     static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
        }
        return lastMapped_;
    }

private:
    const SDL_PixelFormat& format_;
    std::uint32_t lastRgb_ = 0;
    Uint32 lastMapped_ = SDL_MapRGB(&format_, 0, 0, 0);
};

void storePixel(std::uint8_t* out, int bytesPerPixel, Uint32 value) {
    switch (bytesPerPixel) {
        case 4:
            std::memcpy(out, &value, sizeof value);
            break;
        case 2: {
            const auto narrow = static_cast<Uint16>(value);
            std::memcpy(out, &narrow, sizeof narrow);
            break;
        }
        case 3:
            // Three-byte formats keep the value's bytes in the machine's order.
            for (int i = 0; i < 3; ++i) {
                const int shift = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 8 * i : 8 * (2 - i);
                out[i] = static_cast<std::uint8_t>(value >> shift);
            }
            break;
        default:
            *out = static_cast<std::uint8_t>(value);
            break;
    }
}

}  // namespace

void blitScaled(std::span<const std::uint32_t> frame, const PicturePlacement& placement,
                PixelRect destination_px, SDL_Surface& surface) {
    if (destination_px.width_px <= 0 || destination_px.height_px <= 0) {
        return;
    }
    const int bytesPerPixel = surface.format->BytesPerPixel;
    const auto rowBytes = static_cast<std::size_t>(destination_px.width_px * bytesPerPixel);
    std::vector<int> sourceColumns(static_cast<std::size_t>(destination_px.width_px));
    for (int i = 0; i < destination_px.width_px; ++i) {
        sourceColumns[static_cast<std::size_t>(i)] =
            placement.sourceColumn(destination_px.x_px + i);
    }
    ColourMapper mapper(*surface.format);
    auto* const pixels = static_cast<std::uint8_t*>(surface.pixels);
    const std::uint8_t* previousRow = nullptr;
    int previousSourceRow = -1;
    for (int y = destination_px.y_px; y < destination_px.y_px + destination_px.height_px; ++y) {
        std::uint8_t* const row = pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch +
                                  static_cast<std::ptrdiff_t>(destination_px.x_px) * bytesPerPixel;
        const int sourceRow = placement.sourceRow(y);
        if (sourceRow == previousSourceRow) {
            std::memcpy(row, previousRow, rowBytes);
            continue;
        }
        const std::uint32_t* const source =
            frame.data() + static_cast<std::ptrdiff_t>(sourceRow) * screenWidth_px;
        std::uint8_t* out = row;
        for (const int column : sourceColumns) {
            storePixel(out, bytesPerPixel, mapper.map(source[column]));
            out += bytesPerPixel;
        }
        previousRow = row;
        previousSourceRow = sourceRow;
    }
}

}  // namespace zuduzoze::window
