#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "display/display_support.hpp"
#include "machine/services/errors.hpp"
#include "picture_support.hpp"

namespace zuduzoze::testing {
namespace {

// The sand as drawSand leaves it, on the thin outline before the thick one covers its left
// edge. The lines and fills do not depend on the random values, only the speckles do, so the
// same picture is drawn three more times with its speckles taken from later, disjoint stretches
// of the random sequence: sand is what is white in any of the four, empty what is black in all.
struct SandPicture {
    PictureMachine machine;
    std::vector<Page> respeckled;

    explicit SandPicture(int days) {
        draw(machine, days);
        for (const int skipped : {2000, 4000, 6000}) {
            PictureMachine other;
            for (int value = 0; value < skipped; ++value) {
                other.services().randomUnit();
            }
            draw(other, days);
            respeckled.push_back(drawingPage(other));
        }
    }

    static void draw(PictureMachine& on, int days) {
        drawOutline(on.display(), on.services(), 1);
        drawSand(on.display(), on.services(), elapsedForDays(days));
    }

    bool isSand(int x, int y) const {
        const int colour = pixelAt(machine, x, y);
        if (colour == 7) {
            return true;
        }
        return colour == 0 && std::any_of(respeckled.begin(), respeckled.end(),
                                          [&](const Page& page) { return page.at(x, y) == 7; });
    }
    bool isEmpty(int x, int y) const {
        return pixelAt(machine, x, y) == 0 &&
               std::all_of(respeckled.begin(), respeckled.end(),
                           [&](const Page& page) { return page.at(x, y) == 0; });
    }
};

struct LevelCase {
    int days;
    int pileTip;   // row of the roof's tip, T
    int surfaceV;  // row of the V's lowest point, S
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << "d=" << c.days;
}

class SandLevels : public ::testing::TestWithParam<LevelCase> {};

// Column 234 from top to bottom: empty above the V, sand down to the cut, the empty neck and
// lower bulb down to the pile tip, sand down to the bottom rim, then the outside.
TEST_P(SandLevels, Column234ChangesAtTheVTheCutAndThePileTip) {
    const LevelCase& c = GetParam();
    const SandPicture sand(c.days);
    for (int y = 0; y < screenHeight_px; ++y) {
        SCOPED_TRACE(y);
        const bool sandRow = (y > c.surfaceV && y < 204) || (y > c.pileTip && y <= 362);
        if (sandRow) {
            EXPECT_TRUE(sand.isSand(234, y));
        } else {
            EXPECT_TRUE(sand.isEmpty(234, y));
        }
    }
}

// The roof falls one row for every two columns, a tie at every other step, which the line
// rule gives to the tip's side: two pixels on the tip's row on either side, then one row down.
// The V rises one row for every ten columns, its first tie five columns out.
TEST_P(SandLevels, RoofAndVLeaveTheTipWithTheirTiesOnTheTipsRow) {
    const LevelCase& c = GetParam();
    const SandPicture sand(c.days);
    const int tip = c.pileTip;
    for (const int side : {-1, 1}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(sand.isEmpty(234 + side, tip));
        EXPECT_TRUE(sand.isSand(234 + side, tip + 1));
        EXPECT_TRUE(sand.isEmpty(234 + 2 * side, tip + 1));
        EXPECT_TRUE(sand.isSand(234 + 2 * side, tip + 2));
    }
    const int v = c.surfaceV;
    EXPECT_TRUE(sand.isEmpty(229, v));
    EXPECT_TRUE(sand.isSand(229, v + 1));
    EXPECT_TRUE(sand.isEmpty(228, v - 1));
    EXPECT_TRUE(sand.isSand(228, v));
}

TEST_P(SandLevels, LeaveOnlyWhiteSandOnBlack) {
    const SandPicture sand(GetParam().days);
    const Page& page = drawingPage(sand.machine);
    EXPECT_EQ(countColour(page, 0) + countColour(page, 7), screenWidth_px * screenHeight_px);
    EXPECT_GT(countColour(page, 7), 0);
}

// Halves of days / 30 round to the even row: d = 15 gives the rows of d = 0, d = 3645 those
// of ten years.
INSTANTIATE_TEST_SUITE_P(Days, SandLevels,
                         ::testing::Values(LevelCase{0, 360, 72}, LevelCase{15, 360, 72},
                                           LevelCase{3000, 260, 172}, LevelCase{3645, 238, 194},
                                           LevelCase{3650, 238, 194}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Day" + std::to_string(info.param.days);
                         });

// Worked out once with a short Python script: the generator's recurrence run on integers from
// the state 327680, each value divided by 2^24, and the speckle rule evaluated in single
// precision one operation at a time. Its first pair, 11837123/2^24 and 8949370/2^24, puts the
// grains at (264, 224), (257, 221), (274, 234) and (244, 239); its last grain is (275, 279),
// and the 2001st value is 13104595/2^24. '#' is a grain, '.' white sand. Each picture lies in
// a wider stretch that is all sand before the speckles; the script counted the grains in it.
struct Stretch {
    int left, right, top, bottom;
};

struct SpeckledStretch {
    int days;
    int left, top;
    std::vector<std::string> rows;
    Stretch wide;
    int grainsInWide;
};

const SpeckledStretch speckledStretches[] = {
    {0,
     210,
     100,
     {
         "#.........#.....#.................##..............",
         ".................###..............................",
         ".....#..#....#...#....................#...........",
         "..........#.......#....#..........................",
         ".............................................#....",
         ".....#...............#.##.....#.........#......#..",
         "...#.........................#..........#.........",
         "#...............#......#..........................",
         ".#...#...............#............................",
         ".........##....#....#....####..................#..",
         "#...#..#...............#..#...#.............#.....",
         ".....................#......###..#................",
         "........#.......................###...............",
         "..................#..............#................",
         "..#...#..............................#..#.....#...",
         "..............##.#................#...#...........",
     },
     {180, 280, 90, 150},
     560},
    {3650,
     210,
     310,
     {
         "........#...................#..#...............#..",
         ".#....#........#.##................#.........#..#.",
         "........#.......................#....#............",
         ".....##.....#....#...#................##..........",
         ".......##....#........#...................#.......",
         "...............#....#.................#.....#.....",
         ".....##......#..........#.....#...............#...",
         ".....#.............#.............#................",
         "..............#..............#...............#....",
         "#...........#........................#............",
         "............#.....#..............#......#.........",
         "............#...#..#......#.........#.............",
         ".#.....#............................#.............",
         "........................................#.......##",
         ".##...............##...#..#.....#.................",
         ".......................#.#..........#..........#..",
     },
     {180, 280, 300, 340},
     359},
};

// The same in two stretches of sand, one per bulb: the speckles do not depend on the level.
TEST(SandSpeckles, FallWhereTheFirst2000RandomValuesPutThem) {
    for (const SpeckledStretch& stretch : speckledStretches) {
        SCOPED_TRACE(stretch.days);
        PictureMachine machine;
        drawOutline(machine.display(), machine.services(), 1);
        drawSand(machine.display(), machine.services(), elapsedForDays(stretch.days));
        for (std::size_t row = 0; row < stretch.rows.size(); ++row) {
            std::string shown;
            for (std::size_t column = 0; column < stretch.rows[row].size(); ++column) {
                const int colour = pixelAt(machine, stretch.left + static_cast<int>(column),
                                           stretch.top + static_cast<int>(row));
                shown += colour == 0 ? '#' : colour == 7 ? '.' : '?';
            }
            EXPECT_EQ(shown, stretch.rows[row]) << "y " << stretch.top + static_cast<int>(row);
        }
        int grains = 0;
        for (int y = stretch.wide.top; y <= stretch.wide.bottom; ++y) {
            for (int x = stretch.wide.left; x <= stretch.wide.right; ++x) {
                const int colour = pixelAt(machine, x, y);
                ASSERT_TRUE(colour == 0 || colour == 7) << x << "," << y;
                grains += colour == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(grains, stretch.grainsInWide);
        EXPECT_EQ(machine.display().lastPoint(), (Point{275, 279}));
        EXPECT_EQ(machine.services().randomUnit(), 13104595.0F / 16777216.0F);
    }
}

// Only a corrupt start record makes daysPassed overflow; nothing is drawn then.
TEST(SandAndStream, OverflowingDaysRaiseError6BeforeDrawing) {
    Elapsed corrupt;
    corrupt.years = 100;
    for (const bool stream : {false, true}) {
        SCOPED_TRACE(stream);
        PictureMachine machine;
        try {
            if (stream) {
                drawStream(machine.display(), machine.services(), corrupt);
            } else {
                drawSand(machine.display(), machine.services(), corrupt);
            }
            ADD_FAILURE() << "no error raised";
        } catch (const RaisedError& error) {
            EXPECT_EQ(error.code, 6);
        }
        EXPECT_EQ(countColour(drawingPage(machine), 0), screenWidth_px * screenHeight_px);
    }
}

}  // namespace
}  // namespace zuduzoze::testing
