#include "display/frame.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/font.hpp"
#include "display_support.hpp"

namespace zuduzoze::testing {
namespace {

constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint32_t white = 0xFFFFFF;

// The cell at row 3, column 5 (tile (2, 4)) over graphics that differ from pixel to pixel, so
// a shifted or mirrored glyph or a wrong layer shows.
class FrameFixture : public ::testing::Test {
protected:
    static constexpr int tileRow = 2;
    static constexpr int tileColumn = 4;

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
    void print(Integer colour, const std::string& text) {
        display->setTextColour(colour);
        display->moveCursor(tileRow + 1, tileColumn + 1);
        display->printText(text, false);
    }
    std::uint32_t graphicsAt(int x, int y) const {
        return toRgb888(display->palette().entry((x + 3 * y) % 16));
    }
    // Expects each pixel of the tile to be `ink` where `covered` says, else the graphics.
    template <typename Covered>
    void expectTile(bool blinkVisible, std::uint32_t ink, Covered covered) {
        composeFrame(*display, blinkVisible, frame);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                const auto actual =
                    frame[static_cast<std::size_t>((tileRow * 16 + y) * 640 + tileColumn * 8 + x)];
                ASSERT_EQ(actual, covered(x, y) ? ink : graphicsAt(x, y)) << x << ", " << y;
            }
        }
    }
    static bool strokeOf(std::uint8_t code, int x, int y) {
        return (singleByteGlyph(code).rows[static_cast<std::size_t>(y)] >> (7 - x) & 1U) != 0;
    }

    std::unique_ptr<Display> display = makeDisplay();
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(640 * 400, 0xDEADBEEF);
};

TEST_F(FrameFixture, GraphicsShowThroughThePaletteOnTheShownPage) {
    display->plotPoint(0, 0, 4);
    display->plotPoint(1, 0, 8);
    display->plotPoint(2, 0, 6);
    display->setPaletteEntry(6, 7);
    display->selectPages(1, 0);
    display->plotPoint(3, 0, 2);
    composeFrame(*display, true, frame);
    EXPECT_EQ(frame[0], red);
    EXPECT_EQ(frame[1], 0x777777U);
    EXPECT_EQ(frame[2], white);
    EXPECT_EQ(frame[3], 0U) << "page 1 is not shown";
    display->selectPages(1, 1);
    composeFrame(*display, true, frame);
    EXPECT_EQ(frame[3], green);
    EXPECT_EQ(frame[0], 0U);
}

struct LookCase {
    Integer colour;
    bool blinkVisible;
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
    ASSERT_GT(strokes, 0);
    ASSERT_LT(strokes, 128);

    const LookCase& c = GetParam();
    print(c.colour, "A");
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

INSTANTIATE_TEST_SUITE_P(Attributes, CellLook,
                         ::testing::Values(LookCase{2, true, LookCase::strokes},
                                           LookCase{2, false, LookCase::strokes},
                                           LookCase{10, true, LookCase::allButStrokes},
                                           LookCase{10, false, LookCase::allButStrokes},
                                           LookCase{18, true, LookCase::strokes},
                                           LookCase{18, false, LookCase::nothing},
                                           LookCase{26, true, LookCase::allButStrokes},
                                           LookCase{26, false, LookCase::nothing}));

TEST_F(FrameFixture, ASpaceIsTransparentUnlessReversed) {
    print(2, " ");
    expectTile(true, green, [](int, int) { return false; });
    print(10, " ");
    expectTile(true, green, [](int, int) { return true; });
}

TEST_F(FrameFixture, ADoubleByteGlyphSpansItsTwoCells) {
    const DoubleByteGlyph& glyph = doubleByteGlyph(0x81, 0xA5);
    const auto stroke = [&](int x, int y) {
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
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);

    print(7, "\x81\xA5");
    composeFrame(*display, true, frame);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int pixelX = tileColumn * 8 + x;
            const int pixelY = tileRow * 16 + y;
            const std::uint32_t under =
                x < 8 ? graphicsAt(x, y) : toRgb888(display->palette().entry(0));
            ASSERT_EQ(frame[static_cast<std::size_t>(pixelY * 640 + pixelX)],
                      stroke(x, y) ? white : under)
                << x << ", " << y;
        }
    }
}

TEST_F(FrameFixture, ATileIsComposedWithoutTouchingTheRestOfTheFrame) {
    print(12, "A");
    composeTile(*display, true, tileRow, tileColumn, frame);
    int written = 0;
    for (std::size_t index = 0; index < frame.size(); ++index) {
        const int x = static_cast<int>(index % 640);
        const int y = static_cast<int>(index / 640);
        const bool inTile = x / 8 == tileColumn && y / 16 == tileRow;
        if (!inTile) {
            ASSERT_EQ(frame[index], 0xDEADBEEFU) << x << ", " << y;
        } else {
            written += frame[index] != 0xDEADBEEFU ? 1 : 0;
        }
    }
    EXPECT_EQ(written, 128);
}

// Only the columns asked for, and each of them exactly as the whole tile would have it.
TEST_F(FrameFixture, ATileCanBeComposedInSomeOfItsPixelColumns) {
    print(12, "A");
    std::vector<std::uint32_t> whole(frame.size(), 0xDEADBEEFU);
    composeTile(*display, true, tileRow, tileColumn, whole);
    composeTile(*display, true, tileRow, tileColumn, frame, 0b0010'0001);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::size_t index =
                static_cast<std::size_t>((tileRow * 16 + y) * 640 + tileColumn * 8 + x);
            const bool asked = x == 0 || x == 5;
            EXPECT_EQ(frame[index], asked ? whole[index] : 0xDEADBEEFU) << x << ", " << y;
        }
    }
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
    display->damage().clear();
    markBlinkingCells(*display);
    int marked = 0;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            marked += display->damage().tile(row, column) ? 1 : 0;
        }
    }
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(display->damage().tile(0, 0));
    EXPECT_TRUE(display->damage().tile(24, 79));
}

}  // namespace
}  // namespace zuduzoze::testing
