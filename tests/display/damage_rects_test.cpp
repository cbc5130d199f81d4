#include "machine/display/damage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zuduzoze {
namespace {

using Rects = std::vector<PixelRect>;

Rects damagedRects(const DamageGrid& damage) {
    Rects rects;
    zuduzoze::damagedRects(damage, rects);
    return rects;
}

// The frame hands the same vector over again and again: what it held before goes.
TEST(DamagedRects, NoDamageGivesNoRectangle) {
    Rects rects{{1, 2, 3, 4}};
    zuduzoze::damagedRects(DamageGrid{}, rects);
    EXPECT_TRUE(rects.empty());
}

TEST(DamagedRects, WholeScreenIsOneRectangle) {
    DamageGrid damage;
    damage.markAll();
    EXPECT_EQ(damagedRects(damage), (Rects{{0, 0, 640, 400}}));
}

TEST(DamagedRects, RunsInARowStaySeparate) {
    DamageGrid damage;
    damage.markCell(3, 1);
    damage.markCell(3, 2);
    damage.markCell(3, 80);
    EXPECT_EQ(damagedRects(damage), (Rects{{0, 32, 16, 16}, {632, 32, 8, 16}}));
}

// The sand stream: one pixel column over many text rows becomes one rectangle one pixel wide.
TEST(DamagedRects, EqualRunsInConsecutiveRowsMerge) {
    DamageGrid damage;
    for (int row = 12; row <= 22; ++row) {
        damage.markPixel(234, row * 16 + 3);
    }
    EXPECT_EQ(damagedRects(damage), (Rects{{234, 192, 1, 176}}));
}

// A run reaches from the first damaged pixel column of its first tile to the last of its last.
TEST(DamagedRects, RunsAreNarrowedToTheirDamagedPixelColumns) {
    DamageGrid damage;
    damage.markPixel(10, 3);
    damage.markPixel(13, 9);
    damage.markCell(1, 3);
    damage.markPixel(27, 0);
    damage.markPixel(100, 20);
    EXPECT_EQ(damagedRects(damage), (Rects{{10, 0, 18, 16}, {100, 16, 1, 16}}));
}

TEST(DamagedRects, RunsMergeOnlyWithTheRowDirectlyAbove) {
    DamageGrid damage;
    damage.markCell(1, 6);
    damage.markCell(2, 6);
    damage.markCell(2, 7);  // a wider run breaks the column
    damage.markCell(3, 6);
    damage.markCell(5, 6);  // a gap of one row starts a new rectangle
    EXPECT_EQ(damagedRects(damage),
              (Rects{{40, 0, 8, 16}, {40, 16, 16, 16}, {40, 32, 8, 16}, {40, 64, 8, 16}}));
}

TEST(DamagedRects, EveryDamagedTileIsCoveredOnce) {
    DamageGrid damage;
    for (int row = 1; row <= textRows; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            if ((row * 7 + column * 3) % 5 < 2) {
                damage.markCell(row, column);
            }
        }
    }
    int covered[textRows][textColumns] = {};
    for (const PixelRect& rect : damagedRects(damage)) {
        for (int y = rect.y_px; y < rect.y_px + rect.height_px; y += 16) {
            for (int x = rect.x_px; x < rect.x_px + rect.width_px; x += 8) {
                ++covered[y / 16][x / 8];
            }
        }
    }
    for (int row = 1; row <= textRows; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            EXPECT_EQ(covered[row - 1][column - 1], damage.cell(row, column) ? 1 : 0)
                << row << "," << column;
        }
    }
}

}  // namespace
}  // namespace zuduzoze
