#include <gtest/gtest.h>

#include <ostream>

#include "display/display_support.hpp"
#include "picture_support.hpp"
#include "services/errors.hpp"

namespace zuduzoze::testing {
namespace {

// The sand as drawSand leaves it: on the thin outline, before the thick one covers its left
// edge.
struct SandPicture {
    PictureMachine machine;
    Speckles speckles = speckleSites();

    explicit SandPicture(int days) {
        drawOutline(*machine.display, machine.services, 1);
        drawSand(*machine.display, machine.services, elapsedForDays(days));
    }

    // White, unless a speckle fell on it.
    bool isSand(int x, int y) const {
        const int colour = machine.pixel(x, y);
        return colour == 7 || (colour == 0 && speckles.sites.count({x, y}) == 1);
    }
    bool isEmpty(int x, int y) const { return machine.pixel(x, y) == 0; }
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
    const Page& page = sand.machine.drawing();
    EXPECT_EQ(countColour(page, 0) + countColour(page, 7), screenWidth_px * screenHeight_px);
    EXPECT_GT(countColour(page, 7), 0);
}

// Halves of days / 30 round to the even row: d = 15 gives the rows of d = 0, d = 3645 those
// of ten years.
INSTANTIATE_TEST_SUITE_P(Days, SandLevels,
                         ::testing::Values(LevelCase{0, 360, 72}, LevelCase{15, 360, 72},
                                           LevelCase{3000, 260, 172}, LevelCase{3645, 238, 194},
                                           LevelCase{3650, 238, 194}));

// Inside a stretch that is all sand before the speckles, the black pixels are exactly the
// speckles of the run's first 2000 random values, taken x first; the 2001st is left over.
TEST(SandSpeckles, FallExactlyWhereTheFirst2000RandomValuesPutThem) {
    struct Stretch {
        int days;
        int left, right, top, bottom;
    };
    for (const Stretch& stretch :
         {Stretch{0, 180, 280, 90, 150}, Stretch{3650, 180, 280, 300, 340}}) {
        SCOPED_TRACE(stretch.days);
        SandPicture sand(stretch.days);
        int grains = 0;
        for (int y = stretch.top; y <= stretch.bottom; ++y) {
            for (int x = stretch.left; x <= stretch.right; ++x) {
                const bool site = sand.speckles.sites.count({x, y}) == 1;
                EXPECT_EQ(sand.machine.pixel(x, y), site ? 0 : 7) << x << "," << y;
                grains += site ? 1 : 0;
            }
        }
        EXPECT_GT(grains, 200);
        const auto [lastX, lastY] = sand.speckles.last;
        EXPECT_EQ(sand.machine.display->lastPoint(),
                  (Point{static_cast<Integer>(lastX), static_cast<Integer>(lastY)}));
        RandomOracle oracle;
        oracle.skip(2000);
        EXPECT_EQ(sand.machine.services.randomUnit(), oracle.next());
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
                drawStream(*machine.display, machine.services, corrupt);
            } else {
                drawSand(*machine.display, machine.services, corrupt);
            }
            ADD_FAILURE() << "no error raised";
        } catch (const RaisedError& error) {
            EXPECT_EQ(error.code, 6);
        }
        EXPECT_EQ(countColour(machine.drawing(), 0), screenWidth_px * screenHeight_px);
    }
}

}  // namespace
}  // namespace zuduzoze::testing
