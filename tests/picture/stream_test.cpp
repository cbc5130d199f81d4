#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "display/display_support.hpp"
#include "picture_support.hpp"

namespace zuduzoze::testing {
namespace {

constexpr int marker = 5;

// Worked out once with a short Python script from the generator's recurrence (integers from
// the state 327680, each value divided by 2^24) and the stream's rules evaluated in single
// precision. A fresh run's first values give these colours to rows 205, 206, ... 360; the
// first three can be checked by hand: 3 x 0.7055 = 2.12 gives 6, 3 x 0.5334 = 1.60 gives 3,
// 3 x 0.5795 = 1.74 gives 3.
constexpr std::string_view firstStreamColours =
    "633006066603663660633603303300663660660306603006000306630003336030030360630633303666036363"
    "333300060333030330633306363600000003336006330663063330003060306606";

struct ApexCase {
    int days;
    Real apex;
    int lastStreamRow;
    // The random value after the stream's, times 2^24.
    int nextValue;
};

void PrintTo(const ApexCase& c, std::ostream* out) {
    *out << "d=" << c.days;
}

class StreamLaying : public ::testing::TestWithParam<ApexCase> {};

// One random value per row, top to bottom; nothing below the tip row.
TEST_P(StreamLaying, FillsTheColumnFromTheNeckToThePileTipAndShowsPage1) {
    const ApexCase& c = GetParam();
    PictureMachine machine;
    for (int y = 190; y < screenHeight_px; ++y) {
        plot(machine, 234, y, marker);
    }
    const Real apex = drawStream(machine.display(), machine.services(), elapsedForDays(c.days));
    EXPECT_EQ(apex, c.apex);

    EXPECT_EQ(pixelAt(machine, 234, 203), marker);
    EXPECT_EQ(pixelAt(machine, 234, 204), 7);
    std::string colours;
    for (int y = 205; y <= c.lastStreamRow; ++y) {
        colours += static_cast<char>('0' + pixelAt(machine, 234, y));
    }
    EXPECT_EQ(colours, firstStreamColours.substr(0, colours.size()));
    EXPECT_EQ(pixelAt(machine, 234, c.lastStreamRow + 1), marker);
    EXPECT_EQ(machine.services().randomUnit(), static_cast<Real>(c.nextValue) / 16777216.0F);
    EXPECT_EQ(machine.display().activePage(), 1);
    EXPECT_EQ(machine.display().visualPage(), 1);
}

// d = 15 puts the pile tip on row 360 but the stream's last row is 359. At ten years
// 3650 / 30 is 121.666664 in single precision, so the apex is 238.33334.
INSTANTIATE_TEST_SUITE_P(Days, StreamLaying,
                         ::testing::Values(ApexCase{0, 360.0F, 360, 4305519},
                                           ApexCase{15, 359.5F, 359, 11301916},
                                           ApexCase{3645, 238.5F, 238, 15283445},
                                           ApexCase{3650, 238.33334F, 238, 15283445}),
                         [](const ::testing::TestParamInfo<ApexCase>& info) {
                             return "Day" + std::to_string(info.param.days);
                         });

// Column 234 as drawStream leaves it at d = 0 with every grain gone: the neck point, black
// rows 205..360, the white pile below.
struct EmptyStream {
    static constexpr Real apex = 360;
    PictureMachine machine;

    EmptyStream() {
        plot(machine, 234, 204, 7);
        for (int y = 205; y <= 360; ++y) {
            plot(machine, 234, y, 0);
        }
        plot(machine, 234, 361, 7);
    }

    void skipRandomValues(int count) {
        for (int value = 0; value < count; ++value) {
            machine.services().randomUnit();
        }
    }
    Real nextRandomValue() { return machine.services().randomUnit(); }
};

// By hand from a run's first three values: 156 x 0.7055 = 110.06 picks row 204 + 110 = 314;
// 2 x 0.5334 = 1.07 makes the pixel below colour 3 x (1 + 1) = 6; 4 x 0.5795 - 1 = 1.32 leaves
// colour 3 x 1 = 3 in row 314. The fourth value is 4858052 / 2^24.
constexpr int firstPickedRow = 314;

struct RuleCase {
    std::string name;
    int here;
    int below;
    bool moves;
};

void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.name;
}

class StreamRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(StreamRule, MovesAGrainUnlessTheRowIsEmptyOrWhiteLiesBelow) {
    const RuleCase& c = GetParam();
    EmptyStream stream;
    plot(stream.machine, 234, firstPickedRow, c.here);
    plot(stream.machine, 234, firstPickedRow + 1, c.below);
    const Page before = drawingPage(stream.machine);

    streamStep(stream.machine.display(), stream.machine.services(), EmptyStream::apex);

    Page expected = before;
    if (c.moves) {
        expected.pixels[static_cast<std::size_t>(firstPickedRow * screenWidth_px + 234)] = 3;
        expected.pixels[static_cast<std::size_t>((firstPickedRow + 1) * screenWidth_px + 234)] = 6;
    }
    EXPECT_EQ(drawingPage(stream.machine).pixels, expected.pixels);
    // A pass that moves a grain takes three random values, one that does not takes one.
    const int nextValue = c.moves ? 4858052 : 8949370;
    EXPECT_EQ(stream.nextRandomValue(), static_cast<Real>(nextValue) / 16777216.0F);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, StreamRule,
    ::testing::Values(
        RuleCase{"grain3_over_black", 3, 0, true}, RuleCase{"grain6_over_black", 6, 0, true},
        RuleCase{"grainMinus3_over_black", 13, 0, true}, RuleCase{"grain_over_grain3", 3, 3, true},
        RuleCase{"grain_over_grain6_that_looks_white", 3, 6, true},
        RuleCase{"grain_over_grainMinus3", 6, 13, true}, RuleCase{"black_over_grain", 0, 3, false},
        RuleCase{"black_over_black", 0, 0, false}, RuleCase{"grain_over_white", 3, 7, false},
        RuleCase{"grain6_over_white", 6, 7, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// A moved grain and the pixel it leaves take every colour their random values can give: the
// one below 3 or 6, the one left -3 (kept as 13), 0, 3 or 6. The skips that reach each outcome
// were found with the script above.
TEST(StreamGrains, TakeEveryColourTheirRandomValuesGive) {
    const struct {
        int skipped;
        int row;
        int below;
        int here;
    } cases[] = {{0, 314, 6, 3}, {2, 294, 3, 0}, {3, 249, 3, 6}, {4, 251, 6, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skipped);
        EmptyStream stream;
        stream.skipRandomValues(c.skipped);
        plot(stream.machine, 234, c.row, 3);

        streamStep(stream.machine.display(), stream.machine.services(), EmptyStream::apex);

        EXPECT_EQ(pixelAt(stream.machine, 234, c.row), c.here);
        EXPECT_EQ(pixelAt(stream.machine, 234, c.row + 1), c.below);
        EXPECT_EQ(pixelAt(stream.machine, 234, 204), 7);
    }
}

// A pass that picks the neck point always lets a grain in and leaves the neck point white. The
// script found the first pick of row 204 at the 125th value of a run (4047 / 2^24); the 126th
// (9005910 / 2^24) makes the grain colour 6.
TEST(StreamSource, PassOnTheNeckPointAddsAGrainBelowIt) {
    EmptyStream stream;
    stream.skipRandomValues(124);

    streamStep(stream.machine.display(), stream.machine.services(), EmptyStream::apex);

    EXPECT_EQ(pixelAt(stream.machine, 234, 205), 6);
    EXPECT_EQ(pixelAt(stream.machine, 234, 204), 7);
    for (int y = 206; y <= 360; ++y) {
        ASSERT_EQ(pixelAt(stream.machine, 234, y), 0) << y;
    }
}

struct RunCase {
    int days;
    int lastPickedRow;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << "d=" << c.days;
}

class StreamRun : public ::testing::TestWithParam<RunCase> {};

// Many passes over the real picture: only the stream's rows change, the neck point is white
// after every pass, no white pixel of the pile is ever taken and the grains do move.
TEST_P(StreamRun, StaysInItsColumnAboveTheWhitePile) {
    const RunCase& c = GetParam();
    PictureMachine machine;
    const Real apex =
        drawStartUpPicture(machine.display(), machine.services(), elapsedForDays(c.days));
    const Page before = drawingPage(machine);
    int moved = 0;
    for (int pass = 0; pass < 200000; ++pass) {
        const Page* const page = &drawingPage(machine);
        const std::uint8_t lastRowBefore = page->at(234, 220);
        streamStep(machine.display(), machine.services(), apex);
        ASSERT_EQ(pixelAt(machine, 234, 204), 7) << pass;
        moved += page->at(234, 220) != lastRowBefore ? 1 : 0;
    }
    EXPECT_GT(moved, 100);

    const Page& after = drawingPage(machine);
    for (int y = 0; y < screenHeight_px; ++y) {
        for (int x = 0; x < screenWidth_px; ++x) {
            const bool streamRow = x == 234 && y >= 205 && y <= c.lastPickedRow + 1;
            if (streamRow && before.at(x, y) != 7) {
                const int colour = after.at(x, y);
                ASSERT_TRUE(colour == 0 || colour == 3 || colour == 6 || colour == 13)
                    << y << ": " << colour;
            } else {
                ASSERT_EQ(after.at(x, y), before.at(x, y)) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Days, StreamRun,
                         ::testing::Values(RunCase{0, 359}, RunCase{15, 359}, RunCase{3650, 238}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             return "Day" + std::to_string(info.param.days);
                         });

}  // namespace
}  // namespace zuduzoze::testing
