#pragma once

#include <array>
#include <cstdint>

namespace zuduzoze {

// Red, green and blue levels on the machine's scale of 0 to 15.
struct Rgb4 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb4&, const Rgb4&) = default;
};

// 0xRRGGBB of a level triple, each level scaled from 0..15 to 0..255.
std::uint32_t toRgb888(Rgb4 colour);

// How each of the 16 colour numbers of the graphics layer is shown.
class Palette {
public:
    // The palette at start: bit 0 blue, bit 1 green, bit 2 red; level 15 for 1..7, 10 for
    // 9..15, and (7, 7, 7) for 8.
    static Rgb4 startColour(int number);

    Palette();
    void setEntry(int entry, int startColourNumber) {
        entries_[static_cast<std::size_t>(entry)] = startColour(startColourNumber);
    }
    Rgb4 entry(int number) const { return entries_[static_cast<std::size_t>(number)]; }

private:
    std::array<Rgb4, 16> entries_{};
};

// The eight fixed text colours, full level, untouched by the palette.
Rgb4 textColour(int colour);

}  // namespace zuduzoze
