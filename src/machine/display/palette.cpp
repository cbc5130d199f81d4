/*
 * Maps colour numbers to red, green and blue levels. The graphics palette's starting entries and
 * the text colours share one bit decoder.
 */
#include "machine/display/palette.hpp"

#include "machine/display/text_layer.hpp"

namespace zuduzoze {

namespace {

Rgb4 fromBits(int bits, std::uint8_t level) {
    return Rgb4{static_cast<std::uint8_t>((bits & 4) != 0 ? level : 0),
                static_cast<std::uint8_t>((bits & 2) != 0 ? level : 0),
                static_cast<std::uint8_t>((bits & 1) != 0 ? level : 0)};
}

}  // namespace

std::uint32_t toRgb888(Rgb4 colour) {
    // 17 is 255 / 15, so level 15 gives 255 and level 10 gives 170.
    return static_cast<std::uint32_t>(colour.red * 17) << 16 |
           static_cast<std::uint32_t>(colour.green * 17) << 8 |
           static_cast<std::uint32_t>(colour.blue * 17);
}

Rgb4 Palette::startColour(int number) {
    const int low = number & 15;
    // 8 has none of the three colour bits set, so fromBits would make it black.
    if (low == 8) {
        return Rgb4{7, 7, 7};
    }
    return fromBits(low, low < 8 ? 15 : 10);
}

Palette::Palette() {
    for (int number = 0; number < 16; ++number) {
        entries_[static_cast<std::size_t>(number)] = startColour(number);
    }
}

Rgb4 textColour(int colour) {
    return fromBits(colour & text_attribute::colourMask, 15);
}

}  // namespace zuduzoze
