#pragma once

// The sizes of the emulated screen, and the pixel rectangles hosts are handed. Text rows and
// columns count from 1, as the program counts them; pixels count from 0.

namespace zuduzoze {

inline constexpr int screenWidth_px = 640;
inline constexpr int screenHeight_px = 400;
inline constexpr int cellWidth_px = 8;
inline constexpr int cellHeight_px = 16;
inline constexpr int textColumns = screenWidth_px / cellWidth_px;
inline constexpr int textRows = screenHeight_px / cellHeight_px;

// The text cell a pixel lies in.
inline constexpr int textRowOf(int y_px) {
    return y_px / cellHeight_px + 1;
}
inline constexpr int textColumnOf(int x_px) {
    return x_px / cellWidth_px + 1;
}
// The first pixel row of a text row, and the first pixel column of a text column.
inline constexpr int pixelRowOf(int textRow) {
    return (textRow - 1) * cellHeight_px;
}
inline constexpr int pixelColumnOf(int textColumn) {
    return (textColumn - 1) * cellWidth_px;
}

struct PixelSize {
    int width_px = 0;
    int height_px = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
    int x_px = 0;
    int y_px = 0;
    int width_px = 0;
    int height_px = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline constexpr PixelSize screenSize_px{screenWidth_px, screenHeight_px};

}  // namespace zuduzoze
