/*
 * Composes finished frames from a graphics page, the palette and the text layer, and checks both
 * the colours and the reported changes. The fixture paints one text cell with a known pattern,
 * prints over it, sets the blink clock and then copies the 640-pixel-wide frame for comparison.
 * Drawing and clock readings have to come before the frame is taken, since a frame shows the state
 * at that moment. Taking a frame also uses up the pending changes, so the tests on changes take
 * one first to start from a known point.
 */
#include "machine/screen/frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "display_support.hpp"
#include "machine/display/font.hpp"

namespace zuduzoze::testing {
namespace {

// Packed as 0xRRGGBB, the form toRgb888 returns. Red, green and white are what start palette
// entries 4, 2 and 7 give at full level.
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint32_t white = 0xFFFFFF;

// The cell at row 3, column 5 (tile (2, 4)) over graphics that differ from pixel to pixel, so
// a shifted or mirrored glyph or a wrong layer shows.
class FrameFixture : public ::testing::Test {
protected:
    // Counted from zero, so the tile's top left pixel is (4 * 8, 2 * 16) = (32, 32). The cursor
    // counts from one, hence the + 1 on both in print.
    static constexpr int tileRow = 2;
    static constexpr int tileColumn = 4;

    // Paints this tile alone; pixels elsewhere stay at colour 0, which the double-byte test relies
    // on for its right half. The number (x + 3 * y) % 16 changes by 1 per column and by 3 per row,
    // so (1, 0) holds 1, (0, 1) holds 3 and (5, 7) holds 26 % 16 = 10.
    void SetUp() override {
        display->clearScreen();
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                display->plotPoint(static_cast<Real>(tileColumn * 8 + x),
                                   static_cast<Real>(tileRow * 16 + y),
                                   static_cast<Integer>((x + 3 * y) % 16));
            }
        }
    }
    // Moves the cursor on each call, so a second print in a test replaces the first in the same
    // cell. The false leaves out the line end, which could scroll the text.
    void print(Integer colour, const std::string& text) {
        display->setTextColour(colour);
        display->moveCursor(tileRow + 1, tileColumn + 1);
        display->printText(text, false);
    }
    // Valid for x from 0 to 7 and y from 0 to 15, the pixels SetUp painted. The palette is read at
    // the time of the call, so it has to be the one the frame was made with.
    std::uint32_t graphicsAt(int x, int y) const {
        return toRgb888(display->palette().entry((x + 3 * y) % 16));
    }
    // Expects each pixel of the tile to be `ink` where `covered` says, else the graphics.
    template <typename Covered>
    void expectTile(bool blinkVisible, std::uint32_t ink, Covered covered) {
        // Takes its own frame, so the text must be printed before the call. A failed ASSERT below
        // leaves this helper at the first wrong pixel but lets the calling test go on.
        takeFrame(blinkVisible);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                const auto actual =
                    frame[static_cast<std::size_t>((tileRow * 16 + y) * 640 + tileColumn * 8 + x)];
                ASSERT_EQ(actual, covered(x, y) ? ink : graphicsAt(x, y)) << x << ", " << y;
            }
        }
    }
    // The top bit of a glyph row is the leftmost dot: x = 0 shifts by 7 and reads 0x80, x = 7
    // shifts by 0 and reads 0x01.
    static bool strokeOf(std::uint8_t code, int x, int y) {
        return (singleByteGlyph(code).rows[static_cast<std::size_t>(y)] >> (7 - x) & 1U) != 0;
    }

    // The finished frame in the blink phase asked for: the phase is visible from the first
    // reading of the clock for a second, then hidden.
    void takeFrame(bool blinkVisible = true) {
        // The reading of 0 starts the phase on a new display. Repeating 0 keeps the text visible,
        // while 1000 is the moment it turns hidden.
        display->advanceBlink(0);
        display->advanceBlink(blinkVisible ? 0 : 1000);
        const FrameUpdate update = display->takeFrame();
        // Copied so a test can keep one frame's pixels and compare them with a later update.
        frame.assign(update.pixels.begin(), update.pixels.end());
    }

    // Each test gets a new fixture object and so a new display; frame stays empty until takeFrame
    // has run.
    std::unique_ptr<Display> display = makeDisplay();
    std::vector<std::uint32_t> frame;
};

TEST_F(FrameFixture, GraphicsShowThroughThePaletteOnTheShownPage) {
    display->plotPoint(0, 0, 4);
    display->plotPoint(1, 0, 8);
    display->plotPoint(2, 0, 6);
    // Set after the point at (2, 0) was plotted in colour 6, and that point still has to turn
    // white: pages hold colour numbers, and the palette applies when the frame is made.
    display->setPaletteEntry(6, 7);
    // The first number picks the page drawn on, the second the page shown. The next point
    // therefore goes to page 1 while page 0 stays in view.
    display->selectPages(1, 0);
    display->plotPoint(3, 0, 2);
    takeFrame();
    EXPECT_EQ(frame[0], red);
    // Entry 8 has level 7 in each channel, and 7 * 17 = 119 = 0x77.
    EXPECT_EQ(frame[1], 0x777777U);
    EXPECT_EQ(frame[2], white);
    EXPECT_EQ(frame[3], 0U) << "page 1 is not shown";
    display->selectPages(1, 1);
    takeFrame();
    EXPECT_EQ(frame[3], green);
    EXPECT_EQ(frame[0], 0U);
}

struct LookCase {
    Integer colour;
    bool blinkVisible;
    // Which pixels of the cell take the text colour; the graphics show at the others.
    enum { strokes, allButStrokes, nothing } covers;
};

class CellLook : public FrameFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CellLook, CoversTheGraphicsAsTheColourSays) {
    int strokes = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            strokes += strokeOf('A', x, y) ? 1 : 0;
        }
    }
    // A glyph with no strokes, or with all 128 dots set, would make two of the three expected
    // looks the same, and the cases could pass without telling them apart.
    ASSERT_GT(strokes, 0);
    ASSERT_LT(strokes, 128);

    const LookCase& c = GetParam();
    print(c.colour, "A");
    // Green fits every case because the low three bits of 2, 10, 18 and 26 are all 2.
    expectTile(c.blinkVisible, green, [&](int x, int y) {
        switch (c.covers) {
            case LookCase::strokes:
                return strokeOf('A', x, y);
            case LookCase::allButStrokes:
                return !strokeOf('A', x, y);
            case LookCase::nothing:
                break;
        }
        return false;
    });
}

// Adding 8 reverses the cell, so the colour fills all but the strokes. Adding 16 makes it blink,
// so the hidden phase uncovers the graphics entirely, reversed or not. Colours 2 and 10 lack the
// 16 and must look the same in both phases.
INSTANTIATE_TEST_SUITE_P(Attributes, CellLook,
                         ::testing::Values(LookCase{2, true, LookCase::strokes},
                                           LookCase{2, false, LookCase::strokes},
                                           LookCase{10, true, LookCase::allButStrokes},
                                           LookCase{10, false, LookCase::allButStrokes},
                                           LookCase{18, true, LookCase::strokes},
                                           LookCase{18, false, LookCase::nothing},
                                           LookCase{26, true, LookCase::allButStrokes},
                                           LookCase{26, false, LookCase::nothing}),
                         [](const ::testing::TestParamInfo<LookCase>& info) {
                             // GoogleTest needs unique names without spaces or punctuation, such
                             // as Colour18BlinkHidden.
                             return "Colour" + std::to_string(info.param.colour) +
                                    (info.param.blinkVisible ? "BlinkShown" : "BlinkHidden");
                         });

// A space has no strokes, so plainly it covers nothing, and reversed it covers all 128 pixels.
TEST_F(FrameFixture, ASpaceIsTransparentUnlessReversed) {
    print(2, " ");
    expectTile(true, green, [](int, int) { return false; });
    print(10, " ");
    expectTile(true, green, [](int, int) { return true; });
}

TEST_F(FrameFixture, ADoubleByteGlyphSpansItsTwoCells) {
    const DoubleByteGlyph& glyph = doubleByteGlyph(0x81, 0xA5);
    const auto stroke = [&](int x, int y) {
        // Double-byte rows are 16 bits wide with the leftmost dot in bit 15, so x from 0 to 7 is
        // the left cell and 8 to 15 the right.
        return (glyph.rows[static_cast<std::size_t>(y)] >> (15 - x) & 1U) != 0;
    };
    int left = 0;
    int right = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            left += stroke(x, y) ? 1 : 0;
            right += stroke(x + 8, y) ? 1 : 0;
        }
    }
    // With an empty half, a frame that dropped that half would still pass.
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);

    print(7, "\x81\xA5");
    takeFrame();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int pixelX = tileColumn * 8 + x;
            const int pixelY = tileRow * 16 + y;
            // The right cell lies outside the painted tile, so palette entry 0 is beneath it.
            const std::uint32_t under =
                x < 8 ? graphicsAt(x, y) : toRgb888(display->palette().entry(0));
            ASSERT_EQ(frame[static_cast<std::size_t>(pixelY * 640 + pixelX)],
                      stroke(x, y) ? white : under)
                << x << ", " << y;
        }
    }
}

TEST_F(FrameFixture, AFrameHandsOverExactlyTheCellsThatChanged) {
    // Uses up the changes left by the new display and SetUp, so the next update reports the
    // printed cell alone.
    takeFrame();
    const std::vector<std::uint32_t> before = frame;
    print(12, "A");
    const FrameUpdate update = display->takeFrame();
    const PixelRect cell{tileColumn * 8, tileRow * 16, 8, 16};
    EXPECT_EQ(std::vector<PixelRect>(update.changed.begin(), update.changed.end()),
              std::vector<PixelRect>{cell});
    int differing = 0;
    for (std::size_t index = 0; index < before.size(); ++index) {
        const int x = static_cast<int>(index % 640);
        const int y = static_cast<int>(index / 640);
        const bool inCell = x / 8 == tileColumn && y / 16 == tileRow;
        if (!inCell) {
            ASSERT_EQ(update.pixels[index], before[index]) << x << ", " << y;
        } else {
            // Counts instead of expecting all pixels to differ: colour 12 is red in reverse, and
            // the pattern already has red where its number is 4, as at (4, 0).
            differing += update.pixels[index] != before[index] ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 0);
    EXPECT_TRUE(display->takeFrame().changed.empty()) << "nothing changed since";
}

// Frames finished piece by piece, a pixel column, a cell or a blink phase at a time, show
// what one frame finished from scratch shows.
TEST(FrameUpdates, AddUpToTheFrameFinishedAtOnce) {
    // Both displays run these same steps in the same order. The two points in step 1, x = 234 and
    // x = 239, share the cell column 29 (counted from zero), and colours 28 and 17 blink, so later
    // clock readings change cells that were drawn earlier.
    const auto draw = [](Display& display, int step) {
        switch (step) {
            case 0:
                display.drawLine(3, 5, 200, 90, 2);
                display.moveCursor(3, 5);
                display.setTextColour(12);
                display.printText("AB", false);
                break;
            case 1:
                display.plotPoint(234, 300, 3);
                display.plotPoint(239, 301, 5);
                display.setTextColour(28);
                display.moveCursor(19, 40);
                display.printText("\x81\xA5", false);
                break;
            case 2:
                display.floodFill(100, 10, 4, 2);
                display.moveCursor(25, 79);
                display.setTextColour(17);
                display.printText("z", false);
                break;
        }
    };
    auto stepwise = makeDisplay();
    stepwise->advanceBlink(0);
    for (int step = 0; step < 3; ++step) {
        draw(*stepwise, step);
        // Readings of 0, 1000 and 2000 take the text through visible, hidden and visible again,
        // with a frame finished in each phase.
        stepwise->advanceBlink(step * 1000);
        stepwise->takeFrame();
    }
    const FrameUpdate last = stepwise->takeFrame();

    auto atOnce = makeDisplay();
    atOnce->advanceBlink(0);
    for (int step = 0; step < 3; ++step) {
        draw(*atOnce, step);
    }
    // Goes from 0 straight to 2000, which is the visible phase again and so matches where the
    // stepwise display ended.
    atOnce->advanceBlink(2 * 1000);
    const FrameUpdate whole = atOnce->takeFrame();
    // The first frame of a new display is handed over as one rectangle covering the screen.
    ASSERT_EQ(whole.changed.size(), 1u);
    EXPECT_EQ(whole.changed.front(), (PixelRect{0, 0, 640, 400}));
    EXPECT_TRUE(std::equal(last.pixels.begin(), last.pixels.end(), whole.pixels.begin()));
}

TEST_F(FrameFixture, BlinkingCellsAreMarkedWhenThePhaseFlips) {
    display->moveCursor(1, 1);
    display->setTextColour(19);
    display->printText("x", false);
    display->moveCursor(25, 80);
    display->setTextColour(31);
    display->printText("y", false);
    display->moveCursor(10, 40);
    display->setTextColour(15);
    display->printText("z", false);
    // The first reading of the clock in this test, so the visible phase runs from 1000 up to 2000.
    // The frame after it clears the marks left by printing.
    display->advanceBlink(1000);
    display->takeFrame();
    display->advanceBlink(1999);
    EXPECT_FALSE(display->damage().any()) << "the phase has not flipped yet";
    display->advanceBlink(2000);
    int marked = 0;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            marked += display->damage().cell(row, column) ? 1 : 0;
        }
    }
    // Colours 19 and 31 contain the blink value 16 and sit in opposite corners of the screen; 15
    // is reversed white without it and must stay unmarked.
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(display->damage().cell(1, 1));
    EXPECT_TRUE(display->damage().cell(25, 80));
}

TEST_F(FrameFixture, TheNextBlinkFlipIsDueOnlyWhileTextBlinks) {
    display->advanceBlink(1000);
    EXPECT_EQ(display->nextBlinkFlipMs(1100), std::nullopt);
    print(23, "x");
    // Flips fall at whole seconds after the first reading at 1000. A time that is itself a flip,
    // 2000, gives the one after it.
    EXPECT_EQ(display->nextBlinkFlipMs(1100), 2000);
    EXPECT_EQ(display->nextBlinkFlipMs(2000), 3000);
}

}  // namespace
}  // namespace zuduzoze::testing
