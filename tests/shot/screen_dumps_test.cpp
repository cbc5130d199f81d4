/*
 * Checks what is taken from a Screen and how it is written out. takeSnapshot copies the cells, the
 * shown graphics page and the finished frame; textDump and colourDump turn the cells into lines,
 * and encodePng turns a frame into a picture. The expected values are spelled out in bytes, colour
 * numbers and pixels, so a shifted column or swapped channel is caught.
 */
#include "hosts/shot/screen_dumps.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "hosts/png/png_image.hpp"
#include "hosts/shot/screen_snapshot.hpp"
#include "machine/display/display.hpp"
#include "machine/screen/screen.hpp"

namespace zuduzoze {
namespace {

// Rows count from 1 and take 81 bytes, 80 cells and a line break, so row 25 starts at 24 * 81 =
// 1944.
std::string row(const std::string& dump, int number) {
    return dump.substr(static_cast<std::size_t>((number - 1) * 81), 81);
}

TEST(ScreenDumps, TextAndColoursAreOneLinePerRowOfCells) {
    Display display;
    display.clearScreen();
    display.moveCursor(1, 1);
    display.setTextColour(3);
    display.printText("AB", false);
    display.moveCursor(25, 78);
    display.setTextColour(31);
    display.printText("z", false);
    display.setTextColour(27);
    display.printText("\x81\xA5", false);  // a double-byte character in columns 79 and 80
    display.setTextColour(15);
    display.moveCursor(12, 40);
    display.printText("Q", false);
    Screen screen(display);
    const ScreenSnapshot snapshot = takeSnapshot(screen);

    const std::string text = textDump(snapshot.cellBytes);
    const std::string colours = colourDump(snapshot.cellColours);
    ASSERT_EQ(text.size(), 25u * 81u);
    ASSERT_EQ(colours.size(), 25u * 81u);
    // Finding this still on row 1 also shows that filling row 25 up to its last column did not
    // scroll the screen.
    EXPECT_EQ(row(text, 1), "AB" + std::string(78, ' ') + "\n");
    EXPECT_EQ(row(text, 12), std::string(39, ' ') + "Q" + std::string(40, ' ') + "\n");
    EXPECT_EQ(row(text, 25), std::string(77, ' ') + "z\x81\xA5\n");
    EXPECT_EQ(row(colours, 1), "33" + std::string(78, '7') + "\n");
    EXPECT_EQ(row(colours, 12), std::string(39, '7') + "F" + std::string(40, '7') + "\n");
    // One character per colour number, with letters following 9: 15 is F, 27 is R and 31 is V. The
    // double-byte character has its colour in both cells, and cells never printed to show 7.
    EXPECT_EQ(row(colours, 25), std::string(77, '7') + "VRR" + "\n");
    EXPECT_EQ(row(colours, 24), std::string(80, '7') + "\n");
}

TEST(ScreenDumps, PngHoldsTheFrameAsRgb) {
    // The last pixel has three different channel values, so any swap of channels changes its
    // bytes.
    const std::vector<std::uint32_t> frame = {0x000000, 0xFF0000, 0x00FF00,
                                              0x0000FF, 0xAAAAAA, 0x123456};
    const std::vector<std::uint8_t> png = encodePng(frame, 3, 2, PngChannels::rgb);
    ASSERT_FALSE(png.empty());

    // Decoded independently of the encoder, so a swapped channel shows.
    png_image image{};
    // libpng requires the version to be set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    // Selects the output layout, and so the buffer size: 3 * 2 pixels of 3 bytes, 18 in all.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(rgb, (std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0xAA, 0xAA,
                                              0xAA, 0x12, 0x34, 0x56}));
    // ...and the reader the tests use gives the same pixels back.
    const auto decoded = decodePng(png);
    ASSERT_TRUE(decoded);
    // The reader adds an opaque alpha in the top byte: 0x123456 comes back as 0xFF123456.
    EXPECT_EQ(decoded->pixels, (std::vector<std::uint32_t>{0xFF000000, 0xFFFF0000, 0xFF00FF00,
                                                           0xFF0000FF, 0xFFAAAAAA, 0xFF123456}));
}

TEST(ScreenSnapshot, TakesTheShownPageAndShowsBlinkingCells) {
    Display display;
    display.clearScreen();
    // Drawing goes to page 1 while page 0 is shown, so the point below must stay out of the first
    // snapshot.
    display.selectPages(1, 0);
    display.plotPoint(10, 20, 4);
    display.moveCursor(1, 1);
    display.setTextColour(27);  // blinking cyan reverse video
    display.printText(" ", false);

    Screen screen(display);
    const ScreenSnapshot hidden = takeSnapshot(screen);
    EXPECT_EQ(hidden.shownPage.size(), 256000u);
    // The page is stored row by row, 640 * 400 = 256000 entries, so x 10 and y 20 lie at 20 * 640
    // + 10.
    EXPECT_EQ(hidden.shownPage[20 * 640 + 10], 0);
    EXPECT_EQ(hidden.frame.size(), 256000u);
    // A reverse-video blank covers its whole cell, here in the phase where it shows.
    EXPECT_EQ(hidden.frame[0], 0x00FFFFu);
    // A cell is 8 pixels wide and 16 high: this is its bottom right corner, and the next check is
    // the pixel row just below it.
    EXPECT_EQ(hidden.frame[15 * 640 + 7], 0x00FFFFu);
    EXPECT_EQ(hidden.frame[16 * 640], 0x000000u);

    display.selectPages(1, 1);
    const ScreenSnapshot shown = takeSnapshot(screen);
    // The page holds colour numbers and the frame holds RGB, so the same point reads 4 here and
    // red below.
    EXPECT_EQ(shown.shownPage[20 * 640 + 10], 4);
    EXPECT_EQ(shown.frame[20 * 640 + 10], 0xFF0000u);
    // A copy: drawing afterwards leaves it alone.
    display.plotPoint(10, 20, 2);
    EXPECT_EQ(shown.shownPage[20 * 640 + 10], 4);
}

}  // namespace
}  // namespace zuduzoze
