/*
 * Pins down the sixteen start colours, the scaling of four-bit levels to packed RGB, and the
 * separate rule that turns a text colour number into one of eight fixed colours. Text colours take
 * no palette argument, which is why they are tested apart from the entries.
 */
#include "machine/display/palette.hpp"

#include <gtest/gtest.h>

#include <array>

namespace zuduzoze {
namespace {

// In numbers 1 to 7, bit 0 adds blue, bit 1 green and bit 2 red at level 15. Numbers 9 to 15
// repeat them at level 10, and 8 is grey, where the pattern would give a second black.
TEST(StartPalette, MatchesTheMachineTable) {
    const std::array<Rgb4, 16> table{{{0, 0, 0},
                                      {0, 0, 15},
                                      {0, 15, 0},
                                      {0, 15, 15},
                                      {15, 0, 0},
                                      {15, 0, 15},
                                      {15, 15, 0},
                                      {15, 15, 15},
                                      {7, 7, 7},
                                      {0, 0, 10},
                                      {0, 10, 0},
                                      {0, 10, 10},
                                      {10, 0, 0},
                                      {10, 0, 10},
                                      {10, 10, 0},
                                      {10, 10, 10}}};
    const Palette palette;
    for (int number = 0; number < 16; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(Palette::startColour(number), table[static_cast<std::size_t>(number)]);
        // A palette that has not been changed must agree with the static table.
        EXPECT_EQ(palette.entry(number), table[static_cast<std::size_t>(number)]);
    }
}

// 17 is 0x11, so a level becomes its hex digit doubled: 10 gives 0xAA, and 15 reaches 0xFF
// exactly. Unequal levels in the first case would show channels in the wrong order.
TEST(ColourLevels, ScaleToEightBitsBySeventeen) {
    EXPECT_EQ(toRgb888(Rgb4{15, 10, 7}), 0xFFAA77U);
    EXPECT_EQ(toRgb888(Rgb4{0, 1, 0}), 0x001100U);
    EXPECT_EQ(toRgb888(Rgb4{}), 0U);
}

// The low three bits choose the colour and the 8 and 16 are ignored: 27 = 16 + 8 + 3 shows as 3.
// Colour 12 gives full red, whereas start palette entry 12 is red at level 10.
TEST(TextColours, AreTheEightFullLevelColoursWhateverTheAttributes) {
    const struct {
        int colour;
        Rgb4 shown;
    } cases[] = {{0, {0, 0, 0}},     {1, {0, 0, 15}},   {2, {0, 15, 0}},  {3, {0, 15, 15}},
                 {4, {15, 0, 0}},    {5, {15, 0, 15}},  {6, {15, 15, 0}}, {7, {15, 15, 15}},
                 {15, {15, 15, 15}}, {27, {0, 15, 15}}, {18, {0, 15, 0}}, {12, {15, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(textColour(c.colour), c.shown);
    }
}

}  // namespace
}  // namespace zuduzoze
