#include "hosts/common/picture_placement.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zuduzoze {
namespace {

struct PlacementCase {
    PixelSize drawable_px;
    PixelRect expected_px;
    int scale;
};

void PrintTo(const PlacementCase& placement, std::ostream* out) {
    *out << placement.drawable_px.width_px << "x" << placement.drawable_px.height_px;
}

class PicturePlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PicturePlacementTest, PlacesThePictureCentredAtTheLargestFittingScale) {
    const PlacementCase& c = GetParam();
    const PicturePlacement placement(c.drawable_px);
    EXPECT_EQ(placement.destination_px(), c.expected_px);
    EXPECT_EQ(placement.scale(), c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Drawables, PicturePlacementTest,
    ::testing::Values(
        // Exact fits.
        PlacementCase{{640, 400}, {0, 0, 640, 400}, 1},
        PlacementCase{{1280, 800}, {0, 0, 1280, 800}, 2},
        // Whole desktop: the next factor does not fit, the rest is bars.
        PlacementCase{{1920, 1080}, {320, 140, 1280, 800}, 2},
        // Too wide, too tall: bars on one axis only; odd slack puts the extra pixel right.
        PlacementCase{{1921, 400}, {640, 0, 640, 400}, 1},
        PlacementCase{{640, 799}, {0, 199, 640, 400}, 1},
        // Smaller than the picture: shrunk, shape kept, limited by the tighter side.
        PlacementCase{{320, 400}, {0, 100, 320, 200}, 0},
        PlacementCase{{640, 200}, {160, 0, 320, 200}, 0},
        PlacementCase{{639, 400}, {0, 0, 639, 399}, 0},
        // Nothing to draw into.
        PlacementCase{{0, 0}, {0, 0, 0, 0}, 0}, PlacementCase{{1, 1}, {0, 0, 0, 0}, 0}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
        return "Drawable" + std::to_string(info.param.drawable_px.width_px) + "x" +
               std::to_string(info.param.drawable_px.height_px);
    });

// Every destination pixel shows the source pixel its coordinates map to, and destinationOf
// gives exactly the destination pixels that show a source rectangle: a tile redrawn alone
// must cover the same pixels as the whole picture redrawn.
TEST(PicturePlacement, DestinationOfCoversExactlyThePixelsShowingTheSource) {
    const PixelSize drawables[] = {{640, 400}, {1920, 1080}, {1000, 700}, {300, 250}, {639, 399}};
    const PixelRect sources[] = {
        {0, 0, 640, 400}, {8, 16, 8, 16}, {632, 384, 8, 16}, {232, 192, 16, 208}, {1, 1, 1, 1}};
    for (const PixelSize& drawable : drawables) {
        const PicturePlacement placement(drawable);
        const PixelRect whole = placement.destination_px();
        for (const PixelRect& source : sources) {
            const PixelRect shown = placement.destinationOf(source);
            for (int x = whole.x_px; x < whole.x_px + whole.width_px; ++x) {
                const int column = placement.sourceColumn(x);
                ASSERT_GE(column, 0);
                ASSERT_LT(column, 640);
                const bool inSource =
                    column >= source.x_px && column < source.x_px + source.width_px;
                const bool inShown = x >= shown.x_px && x < shown.x_px + shown.width_px;
                ASSERT_EQ(inSource, inShown) << "x " << x << " in " << drawable.width_px;
            }
            for (int y = whole.y_px; y < whole.y_px + whole.height_px; ++y) {
                const int row = placement.sourceRow(y);
                ASSERT_GE(row, 0);
                ASSERT_LT(row, 400);
                const bool inSource = row >= source.y_px && row < source.y_px + source.height_px;
                const bool inShown = y >= shown.y_px && y < shown.y_px + shown.height_px;
                ASSERT_EQ(inSource, inShown) << "y " << y << " in " << drawable.height_px;
            }
        }
    }
}

TEST(PicturePlacement, ATileAtAWholeScaleIsThatManyPixelsWide) {
    const PicturePlacement placement({1920, 1080});
    EXPECT_EQ(placement.destinationOf({8, 16, 8, 16}), (PixelRect{336, 172, 16, 32}));
    EXPECT_EQ(placement.sourceColumn(336), 8);
    EXPECT_EQ(placement.sourceColumn(337), 8);
    EXPECT_EQ(placement.sourceColumn(338), 9);
}

TEST(PicturePlacement, DestinationOfClipsSourcesOffThePicture) {
    const PicturePlacement placement({1280, 800});
    EXPECT_EQ(placement.destinationOf({600, 380, 100, 100}), (PixelRect{1200, 760, 80, 40}));
    const PixelRect outside = placement.destinationOf({700, 0, 10, 10});
    EXPECT_EQ(outside.width_px, 0);
}

TEST(DefaultWindowSize, IsTheLargestWholeScaleThatFitsComfortably) {
    EXPECT_EQ(defaultWindowSize({1920, 1080}), (PixelSize{1280, 800}));
    EXPECT_EQ(defaultWindowSize({1920, 1040}), (PixelSize{1280, 800}));
    EXPECT_EQ(defaultWindowSize({2560, 1400}), (PixelSize{1920, 1200}));
    EXPECT_EQ(defaultWindowSize({3840, 2160}), (PixelSize{2560, 1600}));
    // A screen the picture fills to the edge leaves no room for the frame: one step down.
    EXPECT_EQ(defaultWindowSize({1280, 800}), (PixelSize{640, 400}));
    // Never below the picture's own size.
    EXPECT_EQ(defaultWindowSize({800, 600}), (PixelSize{640, 400}));
    EXPECT_EQ(defaultWindowSize({320, 200}), (PixelSize{640, 400}));
}

}  // namespace
}  // namespace zuduzoze
