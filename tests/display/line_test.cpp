/*
 * Draws lines on a new display and compares every lit pixel of page 0 with an expected list, so a
 * stray pixel fails as surely as a missing one. The table-driven cases cover the choice of pixels
 * and clipping at the screen edges. The later tests cover lines given by an offset or continued
 * from the last point, and check that the last point is the requested end even when clipping keeps
 * it off the screen.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <utility>
#include <vector>

#include "display_support.hpp"

namespace zuduzoze::testing {
namespace {

// The result compares without regard to the order of the points, so a case may list its pixels
// from either end.
Lit pixelsOf(const std::vector<std::pair<int, int>>& points, int colour) {
    Lit lit;
    for (const auto& [x, y] : points) {
        lit.emplace(x, y, colour);
    }
    return lit;
}

// The ends are in drawing order, which matters: (0, 0) to (4, 2) sets (1, 0) and (3, 1), while the
// reverse sets (1, 1) and (3, 2).
struct LineCase {
    std::string name;
    Real x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LineCase& line, std::ostream* out) {
    *out << line.name;
}

class DigitalLine : public ::testing::TestWithParam<LineCase> {};

// The display starts blank, so whatever is lit afterwards came from this one line. Colour 5 is the
// same in the call and in the expectation.
TEST_P(DigitalLine, SetsExactlyThesePixels) {
    const LineCase& c = GetParam();
    auto display = makeDisplay();
    display->drawLine(c.x1, c.y1, c.x2, c.y2, 5);
    EXPECT_EQ(litPixels(display->page(0)), pixelsOf(c.pixels, 5));
}

// Halfway positions take the pixel on the first end's side.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DigitalLine,
    ::testing::Values(
        LineCase{"OnePoint", 10, 10, 10, 10, {{10, 10}}},
        LineCase{"Horizontal", 5, 5, 1, 5, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        LineCase{"Vertical", 7, 3, 7, 6, {{7, 3}, {7, 4}, {7, 5}, {7, 6}}},
        LineCase{"Diagonal", 3, 3, 0, 0, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        LineCase{
            "HalfSlopeTiesStayNearFirst", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        LineCase{"HalfSlopeReversed", 4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
        LineCase{"HalfSlopeUpLeft", 10, 5, 6, 3, {{10, 5}, {9, 5}, {8, 4}, {7, 4}, {6, 3}}},
        LineCase{"SteepTies", 0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        LineCase{"SteepTiesUpward", 2, 4, 0, 0, {{2, 4}, {2, 3}, {1, 2}, {1, 1}, {0, 0}}},
        LineCase{"TwoFifths", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        LineCase{"ShallowRising", 0, 5, 3, 4, {{0, 5}, {1, 5}, {2, 4}, {3, 4}}},
        LineCase{"EndsRounded", 0.5F, 1.5F, 3.5F, 1.5F, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Clipping: ends off the screen move onto the edge, the crossing rounded to nearest, ties to
// even.
INSTANTIATE_TEST_SUITE_P(
    Clipped, DigitalLine,
    ::testing::Values(
        LineCase{"FromLeft", -10, 5, 3, 5, {{0, 5}, {1, 5}, {2, 5}, {3, 5}}},
        LineCase{"LeftCrossingAtHalfGoesEven", -1, 0, 3, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        LineCase{"MissesTheCorner", -10, 390, 10, 420, {}},
        LineCase{"BothAboveTheTop", 10, -5, 600, -1, {}},
        LineCase{"BothRightOfTheScreen", 640, 0, 700, 399, {}},
        LineCase{"SpansTheScreenLeftToRight", -50, 0, 689, 0,
                 [] {
                     // Clipping cuts -50 to 689 down to 0 to 639, so the whole top row is
                     // expected; the lambda runs in place to build its 640 points.
                     std::vector<std::pair<int, int>> row;
                     for (int x = 0; x < 640; ++x) {
                         row.emplace_back(x, 0);
                     }
                     return row;
                 }()}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Along this line x + y = 1000. It enters at the right edge at (639, 361) and leaves at the bottom
// row at (601, 399), which makes 39 pixels, steps 0 to 38.
TEST(ClippedLine, RightAndBottomEndsBothMoveOntoTheScreen) {
    auto display = makeDisplay();
    display->drawLine(700, 300, 500, 500, 3);
    std::vector<std::pair<int, int>> diagonal;
    for (int step = 0; step <= 38; ++step) {
        diagonal.emplace_back(639 - step, 361 + step);
    }
    EXPECT_EQ(litPixels(display->page(0)), pixelsOf(diagonal, 3));
    // The last point keeps the end that was asked for, not the clipped (601, 399).
    EXPECT_EQ(display->lastPoint(), (Point{500, 500}));
}

// The first point rounds to (234, 360) before the offset is added, giving the end (134, 410).
TEST(LineByOffset, AddsTheOffsetToTheRoundedFirstPointAndStopsAtTheBottomRow) {
    auto display = makeDisplay();
    display->drawLineBy(234, 359.5F, -100, 50, 6);
    std::vector<std::pair<int, int>> expected;
    // The line drops one row in two columns, and integer division puts each halfway step on the
    // upper row, nearer the first end. The clipped end is the exact crossing of row 399 at step
    // 78, so step 79 is not drawn although 360 + 79 / 2 is 399 too.
    for (int step = 0; step <= 78; ++step) {
        expected.emplace_back(234 - step, 360 + step / 2);
    }
    EXPECT_EQ(expected.back(), (std::pair{156, 399}));
    EXPECT_EQ(litPixels(display->page(0)), pixelsOf(expected, 6));
    EXPECT_EQ(display->lastPoint(), (Point{134, 410}));
}

// Later lines can continue from the last point, so it has to move even when clipping leaves
// nothing to draw.
TEST(LineBelowTheScreen, DrawsNothingButMovesLastPoint) {
    auto display = makeDisplay();
    display->drawLine(10, 450, 300, 420, 5);
    EXPECT_TRUE(litPixels(display->page(0)).empty());
    EXPECT_EQ(display->lastPoint(), (Point{300, 420}));
}

// The low four bits of -3 are 13 and those of 27 are 11. Each line sets both its ends, so the
// first one repaints the plotted point at (100, 100) and the second repaints the shared corner at
// (103, 100).
TEST(LineFromLastPoint, ChainsEndToEndInTheLowFourBitsOfTheColour) {
    auto display = makeDisplay();
    display->plotPoint(100, 100, 2);
    display->drawLineTo(103, 100, -3);
    display->drawLineTo(103, 102, 27);
    EXPECT_EQ(litPixels(display->page(0)), (Lit{{100, 100, 13},
                                                {101, 100, 13},
                                                {102, 100, 13},
                                                {103, 100, 11},
                                                {103, 101, 11},
                                                {103, 102, 11}}));
    EXPECT_EQ(display->lastPoint(), (Point{103, 102}));
}

// x would be 30000 + 30000 = 60000 and stops at 32767, the largest signed 16-bit value. y is 5 -
// 30000 = -29995, which fits and is kept as it is.
TEST(LineByOffset, BeyondSixteenBitsSaturatesLastPoint) {
    auto display = makeDisplay();
    display->drawLineBy(30000, 5, 30000, -30000, 1);
    EXPECT_EQ(display->lastPoint(), (Point{32767, -29995}));
    EXPECT_TRUE(litPixels(display->page(0)).empty());
}

}  // namespace
}  // namespace zuduzoze::testing
