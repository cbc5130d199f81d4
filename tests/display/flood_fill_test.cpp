/*
 * Checks that floodFill paints the region joined to its seed through left, right, upper and lower
 * neighbours, stopping at the border colour and the screen edges. The parameterised test scatters
 * colours over a page, works out the expected page with a plain breadth-first search, and compares
 * it with floodFill's result pixel by pixel. The other tests build small scenes by hand for cases
 * where a fill easily goes wrong: diagonal borders, paint that already lies in the region, paint
 * equal to the border, and seeds that must paint nothing.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "display_support.hpp"

namespace zuduzoze::testing {
namespace {

// An independent oracle: breadth-first search over 4-neighbours.
std::vector<std::uint8_t> referenceFill(const Page& page, int seedX, int seedY, int paint,
                                        int border) {
    // The search paints into this copy but tests for the border on the untouched page. Paint equal
    // to the border, or already present in the region, therefore cannot steer it.
    std::vector<std::uint8_t> result(page.pixels.begin(), page.pixels.end());
    std::vector<bool> seen(result.size(), false);
    std::deque<std::pair<int, int>> queue{{seedX, seedY}};
    seen[static_cast<std::size_t>(seedY * screenWidth_px + seedX)] = true;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        result[static_cast<std::size_t>(y * screenWidth_px + x)] = static_cast<std::uint8_t>(paint);
        const std::pair<int, int> steps[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : steps) {
            if (nx < 0 || nx >= screenWidth_px || ny < 0 || ny >= screenHeight_px) {
                continue;
            }
            const auto index = static_cast<std::size_t>(ny * screenWidth_px + nx);
            if (!seen[index] && page.pixels[index] != border) {
                // A pixel is marked when it is queued, not when it is taken out; otherwise several
                // neighbours could queue it again and the queue would swell.
                seen[index] = true;
                queue.emplace_back(nx, ny);
            }
        }
    }
    return result;
}

// Pixels of colours 0..3 scattered with a fixed generator; `borderShare` of 16 are colour 1.
void scatter(Display& display, std::uint32_t state, int borderShare) {
    for (int y = 0; y < screenHeight_px; ++y) {
        for (int x = 0; x < screenWidth_px; ++x) {
            state = state * 1664525U + 1013904223U;
            // The top four bits give a draw from 0 to 15. With a borderShare of 7, draws 0 to 6
            // become colour 1, while 7, 8 and 9 become 2, 3 and 0. The second branch never yields
            // 1, so the share alone sets how dense the border is.
            const int draw = static_cast<int>(state >> 28);
            const int colour = draw < borderShare ? 1 : (draw % 3 == 0 ? 0 : draw % 3 + 1);
            display.plotPoint(static_cast<Real>(x), static_cast<Real>(y),
                              static_cast<Integer>(colour));
        }
    }
}

struct ScatterCase {
    std::uint32_t state;
    int borderShare;
    Integer paint;
};

void PrintTo(const ScatterCase& scatter, std::ostream* out) {
    *out << "state " << scatter.state << ", border share " << scatter.borderShare << ", paint "
         << scatter.paint;
}

class FillAgainstReference : public ::testing::TestWithParam<ScatterCase> {};

TEST_P(FillAgainstReference, PaintsExactlyTheFourConnectedRegion) {
    const ScatterCase& c = GetParam();
    auto display = makeDisplay();
    scatter(*display, c.state, c.borderShare);
    int seedX = 320;
    // referenceFill paints its seed without looking at it, whereas floodFill does nothing from a
    // border pixel, so the seed moves right until it is off the border.
    while (display->readPixel(static_cast<Real>(seedX), 200) == 1) {
        ++seedX;
    }
    // The reference must be taken before floodFill changes the page. It stores the paint as given,
    // so the mask is applied here: 17 becomes 1, which makes the last case one where paint equals
    // border.
    const auto expected = referenceFill(display->page(0), seedX, 200, c.paint & 15, 1);
    display->floodFill(static_cast<Real>(seedX), 200, c.paint, 1);
    const auto& actual = display->page(0).pixels;
    EXPECT_TRUE(std::equal(actual.begin(), actual.end(), expected.begin()));
    EXPECT_EQ(display->lastPoint(), (Point{static_cast<Integer>(seedX), 200}));
}

// Shares near the percolation threshold give ragged regions with many dead ends; paint 2
// and 3 already lie scattered through the region.
INSTANTIATE_TEST_SUITE_P(Scattered, FillAgainstReference,
                         ::testing::Values(ScatterCase{1, 6, 7}, ScatterCase{2, 7, 2},
                                           ScatterCase{3, 8, 3}, ScatterCase{4, 3, 0},
                                           ScatterCase{5, 7, 17}),
                         [](const ::testing::TestParamInfo<ScatterCase>& info) {
                             const ScatterCase& c = info.param;
                             return "State" + std::to_string(c.state) + "Border" +
                                    std::to_string(c.borderShare) + "Paint" +
                                    std::to_string(c.paint);
                         });

TEST(FloodFill, CoversAnEmptyScreen) {
    auto display = makeDisplay();
    // No pixel has the border colour, so the screen edges alone must hold the fill, here started
    // in the last corner.
    display->floodFill(639, 399, 7, 1);
    EXPECT_EQ(countColour(display->page(0), 7), screenWidth_px * screenHeight_px);
}

TEST(FloodFill, ARingOfLinesHoldsEvenWherePixelsMeetAtCorners) {
    auto display = makeDisplay();
    // Slopes of 1/2 and 1: the ring's pixels touch only at corners along the diagonals.
    display->plotPoint(100, 50, 1);
    display->drawLineTo(160, 80, 1);
    display->drawLineTo(100, 110, 1);
    display->drawLineTo(70, 80, 1);
    display->drawLineTo(100, 50, 1);
    const int ring = countColour(display->page(0), 1);

    display->floodFill(100, 80, 7, 1);

    EXPECT_EQ(countColour(display->page(0), 1), ring);
    EXPECT_EQ(display->readPixel(0, 0), 0);
    EXPECT_EQ(display->readPixel(101, 79), 7);
    EXPECT_EQ(display->readPixel(158, 80), 7);
    const int inside = countColour(display->page(0), 7);
    // The ring spans 90 by 60 pixels and encloses about half of that, some 2700. The bounds are
    // loose on purpose: they rule out a fill that stops early or one that covers the whole
    // bounding box.
    EXPECT_GT(inside, 1000);
    EXPECT_LT(inside, 90 * 60);
}

TEST(FloodFill, BlackPaintInsideAWhiteBorderSpreadsThroughEveryOtherColour) {
    auto display = makeDisplay();
    for (int x = 0; x < 640; ++x) {
        display->drawLine(static_cast<Real>(x), 0, static_cast<Real>(x), 399,
                          static_cast<Integer>(x % 5 + 1));
    }
    // A white box whose inside must survive, and a black line to seed on.
    display->drawLine(300, 100, 400, 100, 7);
    display->drawLineTo(400, 200, 7);
    display->drawLineTo(300, 200, 7);
    display->drawLineTo(300, 100, 7);
    display->drawLine(10, 300, 600, 300, 0);

    // The seed already has the paint colour, as does the rest of the black line. A fill that took
    // painted pixels for finished ones would stop at once, or never leave the line.
    display->floodFill(234, 300, 0, 7);

    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool box = x >= 300 && x <= 400 && y >= 100 && y <= 200;
            const bool edge = box && (x == 300 || x == 400 || y == 100 || y == 200);
            // Outside the box all is black, its edge stays 7, and inside the stripes remain: (351,
            // 150) keeps 351 % 5 + 1, which is 2.
            const int expected = !box ? 0 : edge ? 7 : x % 5 + 1;
            if (display->page(0).at(x, y) != expected) {
                FAIL() << "pixel (" << x << ", " << y << ") is " << int{display->page(0).at(x, y)}
                       << ", not " << expected;
            }
        }
    }
}

TEST(FloodFill, PaintEqualToBorderBlacksOutOneAreaAndStopsAtBlack) {
    auto display = makeDisplay();
    for (int y = 0; y < 400; ++y) {
        display->drawLine(0, static_cast<Real>(y), 639, static_cast<Real>(y), 4);
    }
    display->drawLine(320, 0, 320, 399, 0);
    display->plotPoint(100, 100, 9);

    // Each pixel painted turns into a border pixel at once, and the fill must still reach the
    // whole left part. Column 320 holds it back, so columns 321 to 639 keep colour 4.
    display->floodFill(100, 100, 0, 0);

    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int expected = x <= 320 ? 0 : 4;
            ASSERT_EQ(display->page(0).at(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(FloodFill, DoesNothingFromABorderPixelOrOffTheScreenButMovesLastPoint) {
    const struct {
        Real x;
        Real y;
        Point seed;
    } cases[] = {{50, 50, {50, 50}},
                 {49.5F, 50.4F, {50, 50}},
                 {700, 10, {700, 10}},
                 {-0.6F, 5, {-1, 5}},
                 {5, 399.5F, {5, 400}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        // A new display for each case keeps one fill from hiding another. The plot at (0, 0)
        // leaves lastPoint there, which is no case's seed, so the final check proves that
        // floodFill moved it.
        auto display = makeDisplay();
        display->plotPoint(50, 50, 3);
        display->plotPoint(0, 0, 2);
        display->floodFill(c.x, c.y, 6, 3);
        EXPECT_EQ(litPixels(display->page(0)), (Lit{{50, 50, 3}, {0, 0, 2}}));
        EXPECT_EQ(display->lastPoint(), c.seed);
    }
}

TEST(FloodFill, WorksOnTheActivePageOnly) {
    auto display = makeDisplay();
    display->plotPoint(1, 1, 5);
    display->selectPages(1, 0);
    // Nothing on page 1 has colour 15, so the whole page is filled, while page 0, though shown,
    // keeps its single pixel.
    display->floodFill(10, 10, 2, 15);
    EXPECT_EQ(countColour(display->page(1), 2), screenWidth_px * screenHeight_px);
    EXPECT_EQ(litPixels(display->page(0)), (Lit{{1, 1, 5}}));
}

}  // namespace
}  // namespace zuduzoze::testing
