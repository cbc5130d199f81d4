/*
 * Checks which 8 by 16 pixel tiles a Display marks as damaged when it draws, prints, scrolls,
 * clears, recolours or switches pages. The fixture calls takeFrame first, which empties the damage
 * left by construction, so later marks on that display come from the test's own calls. markedTiles
 * reads the damage grid back as one-based (row, column) pairs, to be compared with a set written
 * out by hand or derived from the lit pixels by tilesOf.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "display_support.hpp"

namespace zuduzoze::testing {
namespace {

using Tiles = std::set<std::pair<int, int>>;

Tiles markedTiles(Display& display) {
    Tiles tiles;
    for (int row = 1; row <= textRows; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            if (display.damage().cell(row, column)) {
                tiles.emplace(row, column);
            }
        }
    }
    return tiles;
}

// Many pixels share a tile, and the set folds them into one entry. litPixels leaves out colour 0,
// so a test must draw in another colour to find its tiles here.
Tiles tilesOf(const Lit& pixels) {
    Tiles tiles;
    for (const auto& [x, y, colour] : pixels) {
        tiles.emplace(textRowOf(y), textColumnOf(x));
    }
    return tiles;
}

constexpr int allTiles = textRows * textColumns;

class DamageFixture : public ::testing::Test {
protected:
    void SetUp() override { display->takeFrame(); }
    std::unique_ptr<Display> display = makeDisplay();
};

TEST_F(DamageFixture, StartsWithEverythingToPresent) {
    auto fresh = makeDisplay();
    EXPECT_EQ(markedTiles(*fresh).size(), allTiles);
}

TEST_F(DamageFixture, DrawingOnTheShownPageMarksTheTilesOfThePixelsDrawn) {
    display->drawLine(3, 5, 200, 90, 2);
    EXPECT_EQ(markedTiles(*display), tilesOf(litPixels(display->page(0))));
    display->takeFrame();
    display->plotPoint(639, 399, 3);
    EXPECT_EQ(markedTiles(*display), (Tiles{{25, 80}}));
}

TEST_F(DamageFixture, APixelMarksOnlyItsColumnOfTheTileAndOnlyWhenItChanges) {
    display->plotPoint(234, 300, 3);
    display->plotPoint(239, 301, 3);
    // 234 is 29 * 8 + 2 and 239 is 29 * 8 + 7, so bits 2 and 7 of tile column 30 are set. Pixel
    // rows 300 and 301 both lie in text row 19.
    EXPECT_EQ(display->damage().cellColumns(textRowOf(300), textColumnOf(234)), 0b1000'0100);
    display->takeFrame();
    display->plotPoint(234, 300, 3);
    EXPECT_FALSE(display->damage().any());
    EXPECT_TRUE(markedTiles(*display).empty());
}

TEST_F(DamageFixture, AFillOnTheShownPageMarksTheTilesItPaints) {
    display->drawLine(0, 40, 639, 40, 1);
    display->takeFrame();
    display->floodFill(100, 10, 2, 1);
    Tiles expected;
    // The border at y = 40 stops the fill at y = 39, inside text row 3 (y 32 to 47), so a partly
    // painted row is marked too.
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 80; ++column) {
            expected.emplace(row, column);
        }
    }
    EXPECT_EQ(markedTiles(*display), expected);
}

TEST_F(DamageFixture, DrawingOnTheHiddenPageMarksNothingUntilItIsShown) {
    display->selectPages(1, 0);
    EXPECT_FALSE(display->damage().any());
    display->plotPoint(10, 10, 3);
    display->drawLine(0, 0, 639, 399, 4);
    display->floodFill(600, 10, 5, 4);
    display->clearScreen();
    display->plotPoint(20, 20, 6);
    display->takeFrame();
    display->drawLine(0, 399, 639, 0, 7);
    EXPECT_FALSE(display->damage().any());

    display->selectPages(1, 1);
    EXPECT_EQ(markedTiles(*display).size(), allTiles);
}

TEST_F(DamageFixture, PaletteChangesAndClearingTheShownPageMarkEverything) {
    display->setPaletteEntry(6, 7);
    EXPECT_EQ(markedTiles(*display).size(), allTiles);
    display->takeFrame();
    display->clearScreen();
    EXPECT_EQ(markedTiles(*display).size(), allTiles);
}

TEST_F(DamageFixture, PrintingMarksTheCellsWritten) {
    display->moveCursor(3, 79);
    display->printText("abc", false);
    // Two characters fill columns 79 and 80, and the third wraps to the start of row 4.
    EXPECT_EQ(markedTiles(*display), (Tiles{{3, 79}, {3, 80}, {4, 1}}));
}

TEST_F(DamageFixture, ScrollingMarksRowsOneToTwentyFourButNotRowTwentyFive) {
    display->moveCursor(24, 1);
    display->printText("", true);
    const Tiles marked = markedTiles(*display);
    EXPECT_EQ(marked.size(), 24U * 80U);
    EXPECT_EQ(marked.count({25, 1}), 0U);
    EXPECT_EQ(marked.count({24, 80}), 1U);
}

}  // namespace
}  // namespace zuduzoze::testing
