#include "window/screen_text.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "machine/display/display.hpp"
#include "machine/screen/frame.hpp"
#include "machine/services/fatal_report.hpp"

namespace {

using zuduzoze::Display;
using zuduzoze::testing::CellPosition;
using zuduzoze::testing::findText;

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t cyan = 0x00FFFF;

std::vector<std::uint32_t> screenWith(int row, int column, int colour, std::string_view text) {
    Display display;
    // Something under the text, so that a match cannot lean on a black page.
    display.drawLine(0, 16 * (row - 1) + 3, 639, 16 * (row - 1) + 3, 4);
    display.setTextColour(static_cast<zuduzoze::Integer>(colour));
    display.moveCursor(static_cast<zuduzoze::Integer>(row), static_cast<zuduzoze::Integer>(column));
    display.printText(text, false);
    const zuduzoze::FrameUpdate frame = display.takeFrame();
    return {frame.pixels.begin(), frame.pixels.end()};
}

// The end-to-end tests read the screen with this; it must find exactly what was printed.
TEST(ScreenText, FindsPrintedTextAtItsCell) {
    const auto frame = screenWith(7, 33, 7, "*Break*");
    EXPECT_EQ(findText(frame, "*Break*", white), (CellPosition{7, 33}));
    EXPECT_EQ(findText(frame, "*Break*"), (CellPosition{7, 33}));
    EXPECT_EQ(findText(frame, "*Break*", cyan), std::nullopt);
    EXPECT_EQ(findText(frame, "*Brake*"), std::nullopt);
}

TEST(ScreenText, FindsDoubleByteAndReverseVideoText) {
    const std::string prompt(zuduzoze::keyPromptText());
    EXPECT_EQ(findText(screenWith(24, 1, 7, prompt), prompt), (CellPosition{24, 1}));
    // Reverse video cyan: the cells are cyan, the strokes show what lies beneath.
    const auto reverse = screenWith(23, 52, 11, "Set Correct Time!");
    EXPECT_EQ(findText(reverse, "Set Correct Time!", cyan, true), (CellPosition{23, 52}));
    EXPECT_EQ(findText(reverse, "Set Correct Time!", cyan, false), std::nullopt);
}

}  // namespace
