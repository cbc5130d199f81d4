/*
 * Scales a rectangle of the frame into an SDL surface, taking one source pixel for each
 * destination pixel without blending. The rectangle is in surface coordinates, and the placement
 * leads from there back to source columns and rows. Four-byte surfaces at a scale of at least 1
 * are filled in runs; the rest go pixel by pixel through a table of columns. Both ways copy the
 * row above when it shows the same source row. Neither checks bounds: the rectangle must lie
 * within picture and surface, and the caller holds any lock the surface needs.
 */
#include "hosts/window/scaled_blit.hpp"

#include <algorithm>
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
            // The casts keep the low eight bits: 0x112233 splits into 0x11, 0x22 and 0x33.
            lastMapped_ = SDL_MapRGB(&format_, static_cast<Uint8>(rgb >> 16),
                                     static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
        }
        return lastMapped_;
    }

private:
    const SDL_PixelFormat& format_;
    std::uint32_t lastRgb_ = 0;
    // Belongs to the 0 in lastRgb_, so the cache is right before the first call. It reads format_,
    // which must therefore stay declared above it.
    Uint32 lastMapped_ = SDL_MapRGB(&format_, 0, 0, 0);
};

void storePixel(std::uint8_t* out, int bytesPerPixel, Uint32 value) {
    switch (bytesPerPixel) {
        case 4:
            // memcpy because out is a byte pointer with no promise of alignment.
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
                // The value 0x112233 is stored as 33 22 11 on a little-endian machine and as 11 22
                // 33 on a big-endian one.
                const int shift = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 8 * i : 8 * (2 - i);
                out[i] = static_cast<std::uint8_t>(value >> shift);
            }
            break;
        default:
            *out = static_cast<std::uint8_t>(value);
            break;
    }
}

// Four bytes a pixel at a whole scale, the window's usual case: each source pixel becomes a
// run of scale pixels, its value computed as SDL_MapRGB computes it for formats without a
// palette, and each source row's first copy is copied to the rows that repeat it.
void blitWholeScale32(std::span<const std::uint32_t> frame, const PicturePlacement& placement,
                      PixelRect destination_px, SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    const unsigned rLoss = format.Rloss;
    const unsigned gLoss = format.Gloss;
    const unsigned bLoss = format.Bloss;
    const unsigned rShift = format.Rshift;
    const unsigned gShift = format.Gshift;
    const unsigned bShift = format.Bshift;
    // Setting all alpha bits makes each pixel opaque; the mask is 0 where the format has no alpha.
    const Uint32 alpha = format.Amask;
    const auto map = [=](std::uint32_t rgb) {
        // Shifts bind tighter than & and |: each channel is moved down, masked, shortened by its
        // loss and moved to its place.
        return static_cast<Uint32>((rgb >> 16 & 0xFF) >> rLoss << rShift |
                                   (rgb >> 8 & 0xFF) >> gLoss << gShift |
                                   (rgb & 0xFF) >> bLoss << bShift | alpha);
    };
    const int scale = placement.scale();
    const PixelRect picture = placement.destination_px();
    const int left = destination_px.x_px;
    const int right = left + destination_px.width_px;
    // With scale 3, the picture at x 10 and left at 17, this is column 2. Its run ends at 10 + 3 *
    // 3 = 19, so only 17 and 18 are drawn of it.
    const int firstColumn = (left - picture.x_px) / scale;
    const auto rowBytes = static_cast<std::size_t>(destination_px.width_px) * sizeof(Uint32);
    auto* const pixels = static_cast<std::uint8_t*>(surface.pixels);
    const Uint32* previousRow = nullptr;
    // No source row is -1, so the first pass draws a row and sets previousRow before anything is
    // copied from it.
    int previousSourceRow = -1;
    for (int y = destination_px.y_px; y < destination_px.y_px + destination_px.height_px; ++y) {
        auto* const row =
            reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch);
        const int sourceRow = (y - picture.y_px) / scale;
        if (sourceRow == previousSourceRow) {
            // Only the rectangle's width is copied; pixels to either side of it keep their
            // contents.
            std::memcpy(row + left, previousRow, rowBytes);
            continue;
        }
        const std::uint32_t* const source =
            frame.data() + static_cast<std::ptrdiff_t>(sourceRow) * screenWidth_px;
        // The inverted colour differs from the first pixel, which forces a map call before value
        // is used.
        std::uint32_t lastRgb = ~source[firstColumn];
        Uint32 value = 0;
        // The first and last runs may be cut by the rectangle.
        int runEnd = std::min(right, picture.x_px + (firstColumn + 1) * scale);
        for (int x = left, column = firstColumn; x < right; ++column) {
            if (source[column] != lastRgb) {
                lastRgb = source[column];
                value = map(lastRgb);
            }
            for (; x < runEnd; ++x) {
                row[x] = value;
            }
            // Continuing the example with right at 24, the runs end at 19, 22 and 24, the last cut
            // from 25.
            runEnd = std::min(right, runEnd + scale);
        }
        previousRow = row + left;
        previousSourceRow = sourceRow;
    }
}

}  // namespace

void blitScaled(std::span<const std::uint32_t> frame, const PicturePlacement& placement,
                PixelRect destination_px, SDL_Surface& surface) {
    // A negative width would turn into a huge size in the casts below.
    if (destination_px.width_px <= 0 || destination_px.height_px <= 0) {
        return;
    }
    // The fast way divides by the scale, so a scale of 0 must not get there.
    if (placement.scale() >= 1 && surface.format->BytesPerPixel == 4) {
        blitWholeScale32(frame, placement, destination_px, surface);
        return;
    }
    const int bytesPerPixel = surface.format->BytesPerPixel;
    const auto rowBytes = static_cast<std::size_t>(destination_px.width_px * bytesPerPixel);
    // The columns are the same for every row, so they are looked up once per rectangle.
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
        // Rows lie pitch bytes apart, which may be more than the width times the pixel size.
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
        // The copy source is the row just written in the surface itself, so no separate line
        // buffer is needed.
        previousRow = row;
        previousSourceRow = sourceRow;
    }
}

}  // namespace zuduzoze::window
