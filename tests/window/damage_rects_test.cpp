#include "host/window/damage_rects.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zuduzoze::window {
namespace {

using Rects = std::vector<PixelRect>;

TEST(DamagedRects, NoDamageGivesNoRectangle) {
    EXPECT_TRUE(damagedRects(DamageGrid{}).empty());
}

TEST(DamagedRects, WholeScreenIsOneRectangle) {
    DamageGrid damage;
    damage.markAll();
    EXPECT_EQ(damagedRects(damage), (Rects{{0, 0, 640, 400}}));
}

TEST(DamagedRects, RunsInARowStaySeparate) {
    DamageGrid damage;
    damage.markCell(2, 0);
    damage.markCell(2, 1);
    damage.markCell(2, 79);
    EXPECT_EQ(damagedRects(damage), (Rects{{0, 32, 16, 16}, {632, 32, 8, 16}}));
}

// The sand stream: one pixel column over many tile rows becomes one rectangle one pixel wide.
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
    damage.markCell(0, 2);
    damage.markPixel(27, 0);
    damage.markPixel(100, 20);
    EXPECT_EQ(damagedRects(damage), (Rects{{10, 0, 18, 16}, {100, 16, 1, 16}}));
}

TEST(DamagedRects, RunsMergeOnlyWithTheRowDirectlyAbove) {
    DamageGrid damage;
    damage.markCell(0, 5);
    damage.markCell(1, 5);
    damage.markCell(1, 6);  // a wider run breaks the column
    damage.markCell(2, 5);
    damage.markCell(4, 5);  // a gap of one row starts a new rectangle
    EXPECT_EQ(damagedRects(damage),
              (Rects{{40, 0, 8, 16}, {40, 16, 16, 16}, {40, 32, 8, 16}, {40, 64, 8, 16}}));
}

TEST(DamagedRects, EveryDamagedTileIsCoveredOnce) {
    DamageGrid damage;
    for (int row = 0; row < DamageGrid::rows; ++row) {
        for (int column = 0; column < DamageGrid::columns; ++column) {
            if ((row * 7 + column * 3) % 5 < 2) {
                damage.markCell(row, column);
            }
        }
    }
    int covered[DamageGrid::rows][DamageGrid::columns] = {};
    for (const PixelRect& rect : damagedRects(damage)) {
        for (int y = rect.y_px; y < rect.y_px + rect.height_px; y += 16) {
            for (int x = rect.x_px; x < rect.x_px + rect.width_px; x += 8) {
                ++covered[y / 16][x / 8];
            }
        }
    }
    for (int row = 0; row < DamageGrid::rows; ++row) {
        for (int column = 0; column < DamageGrid::columns; ++column) {
            EXPECT_EQ(covered[row][column], damage.tile(row, column) ? 1 : 0)
                << row << "," << column;
        }
    }
}

}  // namespace
}  // namespace zuduzoze::window
