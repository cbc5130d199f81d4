/*
 * Checks that blitScaled copies a frame onto an SDL surface pixel by pixel, across several pixel
 * formats and scales, and that it leaves everything outside the requested rectangle alone. Both
 * tests draw a patterned frame, read the surface back as 0xRRGGBB and look up the expected source
 * pixel through the same PicturePlacement that the blit was given. They therefore test the blit's
 * agreement with the placement, not the placement itself.
 */
#include "hosts/window/scaled_blit.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zuduzoze::window {
namespace {

constexpr int frameWidth = 640;
constexpr int frameHeight = 400;

// Every source pixel gets its own colour, so a swapped, skipped or shifted pixel shows.
std::vector<std::uint32_t> distinctFrame() {
    std::vector<std::uint32_t> frame(frameWidth * frameHeight);
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            // One step right moves red by 7 and one step down moves green by 3, both modulo 256,
            // so neighbours differ. Pixel (100, 2) is 0xBC0666.
            frame[static_cast<std::size_t>(y * frameWidth + x)] = static_cast<std::uint32_t>(
                (x * 7 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x ^ y) & 0xFF));
        }
    }
    return frame;
}

std::uint32_t surfaceRgb(const SDL_Surface& surface, int x, int y) {
    // The pitch counts bytes and may include padding after a row, so the row is found on a byte
    // pointer.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, surface.format, &r, &g, &b);
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

// What the format keeps of a colour.
std::uint32_t asStored(const SDL_Surface& surface, std::uint32_t rgb) {
    // Sends the colour through the format and back, since a narrow format loses bits: RGB565 keeps
    // five of red, so 0xBC and 0xBF are stored alike.
    const Uint32 pixel = SDL_MapRGB(surface.format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, surface.format, &r, &g, &b);
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

TEST(ScaledBlit, EveryDestinationPixelShowsItsSourcePixelInEveryFormat) {
    const std::vector<std::uint32_t> frame = distinctFrame();
    const struct {
        Uint32 format;
        PixelSize surface_px;
    } cases[] = {
        {SDL_PIXELFORMAT_RGB888, {1400, 900}},     // twice, with bars
        {SDL_PIXELFORMAT_ARGB8888, {1930, 1210}},  // three times, with bars, and alpha
        {SDL_PIXELFORMAT_BGR888, {640, 400}},      // once
        {SDL_PIXELFORMAT_RGB565, {1920, 1200}},    // three times
        {SDL_PIXELFORMAT_RGB24, {500, 300}},       // shrunk
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.surface_px.width_px,
                                                              c.surface_px.height_px, 0, c.format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        const PicturePlacement placement(c.surface_px);
        blitScaled(frame, placement, placement.destination_px(), *surface);

        const PixelRect shown = placement.destination_px();
        // Wrong pixels are counted, so a broken format gives one failure and not one for each
        // pixel.
        int wrong = 0;
        for (int y = shown.y_px; y < shown.y_px + shown.height_px; ++y) {
            for (int x = shown.x_px; x < shown.x_px + shown.width_px; ++x) {
                const std::uint32_t source = frame[static_cast<std::size_t>(
                    placement.sourceRow(y) * frameWidth + placement.sourceColumn(x))];
                wrong += surfaceRgb(*surface, x, y) != asStored(*surface, source) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(surface);
    }
}

TEST(ScaledBlit, TouchesOnlyTheDestinationOfTheGivenRectangle) {
    const std::vector<std::uint32_t> frame = distinctFrame();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 0, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    // The background is not black, so a pixel wrongly cleared to black shows as well as one
    // wrongly drawn.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 1, 2, 3));
    const PicturePlacement placement({1280, 800});
    // A cell, and a rectangle that starts and ends inside the copies of a source pixel.
    const PixelRect cell_px = placement.destinationOf({232, 192, 8, 16});
    // The surface is twice the frame, so source column 300 covers x 600 and 601. This rectangle
    // begins on the second copy and ends at x 606, the first copy of column 303.
    const PixelRect ragged_px{601, 511, 6, 3};
    blitScaled(frame, placement, cell_px, *surface);
    blitScaled(frame, placement, ragged_px, *surface);

    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const auto within = [x, y](const PixelRect& rect) {
                return x >= rect.x_px && x < rect.x_px + rect.width_px && y >= rect.y_px &&
                       y < rect.y_px + rect.height_px;
            };
            const bool inside = within(cell_px) || within(ragged_px);
            // Compared without asStored, because RGB888 keeps all eight bits of each channel.
            const std::uint32_t expected =
                inside ? frame[static_cast<std::size_t>(placement.sourceRow(y) * frameWidth +
                                                        placement.sourceColumn(x))]
                       : 0x010203;
            // Stops at the first wrong pixel, as there are over a million to check.
            ASSERT_EQ(surfaceRgb(*surface, x, y), expected) << x << "," << y;
        }
    }
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace zuduzoze::window
