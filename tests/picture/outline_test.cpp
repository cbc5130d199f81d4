/*
 * Draws the hourglass outline at several widths and checks its pixels. The outline is a closed
 * polygon drawn in repeated passes, moved right by 1 up to the whole part of the width and down by
 * 1 to 3; the expected rows and columns follow from adding these offsets to the corners in the
 * vertices table. Most tests take a finished page from outlineOfWidth, while those that need other
 * pixels, a fill or the last point afterwards keep the machine itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "display/display_support.hpp"
#include "picture_support.hpp"

namespace zuduzoze::testing {
namespace {

// Pixels reachable from the page's corner without crossing colour 1: the outside of a ring.
std::vector<bool> outsideOfRing(const Page& page) {
    std::vector<bool> outside(page.pixels.size(), false);
    // The corner is taken as outside without a look at its colour, so the ring must not cover it.
    std::deque<std::pair<int, int>> queue{{0, 0}};
    outside[0] = true;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        // Only the four straight neighbours: a diagonal step would slip through a ring whose
        // pixels touch merely at their corners.
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
            if (nx < 0 || nx >= screenWidth_px || ny < 0 || ny >= screenHeight_px) {
                continue;
            }
            const auto index = static_cast<std::size_t>(ny * screenWidth_px + nx);
            if (!outside[index] && page.pixels[index] != 1) {
                // Marked when queued, not when taken out, so that a pixel enters the queue once.
                outside[index] = true;
                queue.emplace_back(nx, ny);
            }
        }
    }
    return outside;
}

// Starts inside out, with left beyond right and top beyond bottom, so the first pixel found sets
// all four sides; a colour that is absent leaves it that way.
struct Extent {
    int left = screenWidth_px;
    int right = -1;
    int top = screenHeight_px;
    int bottom = -1;
    friend bool operator==(const Extent&, const Extent&) = default;
};

void PrintTo(const Extent& extent, std::ostream* out) {
    *out << "x " << extent.left << ".." << extent.right << ", y " << extent.top << ".."
         << extent.bottom;
}

Extent extentOf(const Page& page, int colour) {
    Extent extent;
    for (int y = 0; y < screenHeight_px; ++y) {
        for (int x = 0; x < screenWidth_px; ++x) {
            if (page.at(x, y) == colour) {
                extent = Extent{std::min(extent.left, x), std::max(extent.right, x),
                                std::min(extent.top, y), std::max(extent.bottom, y)};
            }
        }
    }
    return extent;
}

// Returns a copy of the page, as the machine it was drawn on ends with the call.
Page outlineOfWidth(Real width) {
    PictureMachine machine;
    drawOutline(machine.display(), machine.services(), width);
    return drawingPage(machine);
}

TEST(ThinOutline, IsAClosedRingWhoseFillCoversExactlyItsInside) {
    PictureMachine machine;
    drawOutline(machine.display(), machine.services(), 1);
    // Worked out before the fill, from the ring alone, so that the fill is judged by a search that
    // does not share its code.
    const std::vector<bool> outside = outsideOfRing(drawingPage(machine));
    machine.display().floodFill(234, 204, 7, 1);

    int inside = 0;
    for (int y = 0; y < screenHeight_px; ++y) {
        for (int x = 0; x < screenWidth_px; ++x) {
            const int colour = pixelAt(machine, x, y);
            const bool isOutside = outside[static_cast<std::size_t>(y * screenWidth_px + x)];
            // Holds both ways: a fill that leaks colours an outside pixel, and one that stops
            // early leaves an inside pixel black.
            ASSERT_EQ(colour == 7, colour != 1 && !isOutside) << x << "," << y;
            inside += colour == 7 ? 1 : 0;
        }
    }
    // The comparison above would also hold for a ring around a tiny area, so a lower bound is set
    // on the inside.
    EXPECT_GT(inside, 20000);
    // The other seeds of the sand lie in the same inside; the cut's end lies outside.
    EXPECT_EQ(pixelAt(machine, 234, 50), 7);
    EXPECT_EQ(pixelAt(machine, 234, 206), 7);
    EXPECT_EQ(pixelAt(machine, 219, 204), 0);
    EXPECT_EQ(pixelAt(machine, 220, 204), 0);
}

TEST(ThinOutline, NeckIsThirteenPixelsWideBetweenItsWalls) {
    const Page page = outlineOfWidth(1);
    // The neck's corners lie at rows 194 and 208; the first pass starts it at 194 + 1 = 195 and
    // the third ends it at 208 + 3 = 211.
    for (int y = 195; y <= 211; ++y) {
        SCOPED_TRACE(y);
        // The walls are the corner columns 220 and 234, each moved right by 1.
        EXPECT_EQ(page.at(221, y), 1);
        EXPECT_EQ(page.at(235, y), 1);
        for (int x = 222; x <= 234; ++x) {
            EXPECT_EQ(page.at(x, y), 0) << x;
        }
    }
}

TEST(ThickOutline, LeavesOnlyColumn234OpenThroughTheNeck) {
    const Page page = outlineOfWidth(13);
    // With width 13 the left wall covers 220 + 1 to 220 + 13, that is 221 to 233, and the right
    // one 235 to 247, which leaves 234 between them.
    for (int y = 195; y <= 211; ++y) {
        SCOPED_TRACE(y);
        for (int x = 221; x <= 247; ++x) {
            EXPECT_EQ(page.at(x, y), x == 234 ? 0 : 1) << x;
        }
    }
}

// The polygon's corners in pixels for the offsets (0, 0), down the left wall, across the
// bottom rim, up the right wall; the top rim closes it.
constexpr std::pair<int, int> vertices[] = {
    {206, 40},  {171, 47},  {164, 54},  {157, 82},  {157, 110}, {171, 159}, {178, 173}, {185, 180},
    {199, 187}, {220, 194}, {220, 208}, {199, 215}, {185, 222}, {178, 229}, {171, 243}, {157, 292},
    {157, 320}, {164, 348}, {171, 355}, {206, 362}, {248, 362}, {283, 355}, {290, 348}, {297, 320},
    {297, 292}, {283, 243}, {276, 229}, {269, 222}, {255, 215}, {234, 208}, {234, 194}, {255, 187},
    {269, 180}, {276, 173}, {283, 159}, {297, 110}, {297, 82},  {290, 54},  {283, 47},  {248, 40}};

TEST(ThinOutline, PassesThroughEveryCornerOfEachOfItsThreePasses) {
    const Page page = outlineOfWidth(1);
    // At width 1 the sideways offset is 1 in all three passes and only the downward one differs.
    for (const int dy : {1, 2, 3}) {
        for (const auto& [x, y] : vertices) {
            EXPECT_EQ(page.at(x + 1, y + dy), 1) << x << "," << y << " pass dy " << dy;
        }
    }
}

TEST(ThickOutline, CoversEveryPixelOfTheThinOne) {
    const Page thin = outlineOfWidth(1);
    const Page thick = outlineOfWidth(13);
    for (std::size_t index = 0; index < thin.pixels.size(); ++index) {
        if (thin.pixels[index] == 1) {
            ASSERT_EQ(thick.pixels[index], 1)
                << index % screenWidth_px << "," << index / screenWidth_px;
        }
    }
}

struct WidthCase {
    Real width;
    Extent extent;
};

void PrintTo(const WidthCase& c, std::ostream* out) {
    *out << "width " << c.width;
}

class OutlineWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(OutlineWidth, LiesInItsPixelExtentInBlueOnly) {
    const Page page = outlineOfWidth(GetParam().width);
    EXPECT_EQ(extentOf(page, 1), GetParam().extent);
    // Black and blue together make up the whole page, so no other colour is left on it.
    EXPECT_EQ(countColour(page, 0) + countColour(page, 1), screenWidth_px * screenHeight_px);
}

TEST_P(OutlineWidth, LeavesColumn234AloneBetweenTheRims) {
    PictureMachine machine;
    for (int y = 0; y < screenHeight_px; ++y) {
        // Colours 2 to 14, so neither the outline's blue nor black can pass for an untouched
        // pixel.
        plot(machine, 234, y, 2 + y % 13);
    }
    drawOutline(machine.display(), machine.services(), GetParam().width);
    for (int y = 0; y < screenHeight_px; ++y) {
        // Column 234 is crossed by the top rim at corner row 40 and the bottom rim at 362, each
        // moved down by 1 to 3.
        const bool rim = (y >= 41 && y <= 43) || (y >= 363 && y <= 365);
        EXPECT_EQ(pixelAt(machine, 234, y), rim ? 1 : 2 + y % 13) << y;
    }
}

// Each pass starts on a point plotted in the text colour; the pass's first line covers it.
TEST_P(OutlineWidth, StartPointsEndInBlueWhateverTheTextColour) {
    for (const Integer textColour : {7, 27}) {
        SCOPED_TRACE(textColour);
        PictureMachine machine;
        machine.display().setTextColour(textColour);
        drawOutline(machine.display(), machine.services(), GetParam().width);
        // The start points of the passes moved right by 1: corner (248, 40) gives (249, 41) to
        // (249, 43).
        for (const int y : {41, 42, 43}) {
            EXPECT_EQ(pixelAt(machine, 249, y), 1);
        }
        // A start point left uncovered is looked for under the low four bits of the text colour:
        // 27 & 15 is 11. This also covers the passes further right.
        EXPECT_EQ(countColour(drawingPage(machine), textColour & 15), 0);
        // The last pass is the one furthest right and down, and it ends where it began: at (249,
        // 43) for width 1 and (261, 43) for width 13.
        const auto lastX = static_cast<Integer>(248 + static_cast<int>(GetParam().width));
        EXPECT_EQ(machine.display().lastPoint(), (Point{lastX, 43}));
    }
}

// The corners span columns 157 to 297 and rows 40 to 362. The offsets make that 158 to 298 and 41
// to 365 at width 1; at width 13 only the right side moves, to 297 + 13 = 310.
INSTANTIATE_TEST_SUITE_P(Widths, OutlineWidth,
                         ::testing::Values(WidthCase{1, Extent{158, 298, 41, 365}},
                                           WidthCase{13, Extent{158, 310, 41, 365}}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) {
                             // A test name may not hold a decimal point, hence the whole number.
                             return "Width" + std::to_string(static_cast<int>(info.param.width));
                         });

TEST(OutlineWidths, BelowOneDrawNothing) {
    for (const Real width : {0.99F, 0.0F, -1.0F}) {
        SCOPED_TRACE(width);
        PictureMachine machine;
        drawOutline(machine.display(), machine.services(), width);
        EXPECT_EQ(countColour(drawingPage(machine), 0), screenWidth_px * screenHeight_px);
        // The last point has not moved either, so not even a start point was plotted.
        EXPECT_EQ(machine.display().lastPoint(), (Point{320, 200}));
    }
}

TEST(OutlineWidths, WithAFractionDrawAsManyPassesAsTheirWholePart) {
    const Page two = outlineOfWidth(2);
    const Page three = outlineOfWidth(3);
    // Without this difference the comparisons below would also hold if the width had no effect.
    ASSERT_NE(two.pixels, three.pixels);
    EXPECT_EQ(outlineOfWidth(2.5F).pixels, two.pixels);
    // Close to 3 but still two passes: the fraction is cut off, not rounded.
    EXPECT_EQ(outlineOfWidth(2.999F).pixels, two.pixels);
    EXPECT_EQ(outlineOfWidth(13.75F).pixels, outlineOfWidth(13).pixels);
}

}  // namespace
}  // namespace zuduzoze::testing
