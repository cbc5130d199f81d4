#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "display/display_support.hpp"
#include "picture_support.hpp"

namespace zuduzoze::testing {
namespace {

constexpr int marker = 5;

struct ApexCase {
    int days;
    Real apex;
    int lastStreamRow;
};

void PrintTo(const ApexCase& c, std::ostream* out) {
    *out << "d=" << c.days;
}

class StreamLaying : public ::testing::TestWithParam<ApexCase> {};

// One random value per row, top to bottom, each giving 0, 3 or 6; nothing below the tip row.
TEST_P(StreamLaying, FillsTheColumnFromTheNeckToThePileTipAndShowsPage1) {
    const ApexCase& c = GetParam();
    PictureMachine machine;
    for (int y = 190; y < screenHeight_px; ++y) {
        machine.set(234, y, marker);
    }
    const Real apex = drawStream(*machine.display, machine.services, elapsedForDays(c.days));
    EXPECT_EQ(apex, c.apex);

    RandomOracle oracle;
    EXPECT_EQ(machine.pixel(234, 203), marker);
    EXPECT_EQ(machine.pixel(234, 204), 7);
    for (int y = 205; y <= c.lastStreamRow; ++y) {
        const int expected = 3 * static_cast<int>(std::floor(oracle.next() * 3.0F));
        ASSERT_EQ(machine.pixel(234, y), expected) << y;
    }
    EXPECT_EQ(machine.pixel(234, c.lastStreamRow + 1), marker);
    EXPECT_EQ(machine.services.randomUnit(), oracle.next());
    EXPECT_EQ(machine.display->activePage(), 1);
    EXPECT_EQ(machine.display->visualPage(), 1);
}

// d = 15 puts the pile tip on row 360 but the stream's last row is 359.
INSTANTIATE_TEST_SUITE_P(Days, StreamLaying,
                         ::testing::Values(ApexCase{0, 360.0F, 360}, ApexCase{15, 359.5F, 359},
                                           ApexCase{3645, 238.5F, 238},
                                           ApexCase{3650, 360.0F - 3650.0F / 30.0F, 238}));

// Column 234 as drawStream leaves it at d = 0 with every grain gone: the neck point, black
// rows 205..360, the white pile below.
struct EmptyStream {
    static constexpr Real apex = 360;
    PictureMachine machine;
    RandomOracle oracle;

    EmptyStream() {
        machine.set(234, 204, 7);
        for (int y = 205; y <= 360; ++y) {
            machine.set(234, y, 0);
        }
        machine.set(234, 361, 7);
    }

    // The row the next pass picks.
    int nextRow() { return static_cast<int>(std::floor(oracle.next() * (apex - 204.0F))) + 204; }
};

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
    const int row = stream.nextRow();
    ASSERT_GT(row, 205);
    stream.machine.set(234, row, c.here);
    stream.machine.set(234, row + 1, c.below);
    const Page before = stream.machine.drawing();

    streamStep(*stream.machine.display, stream.machine.services, EmptyStream::apex);

    Page expected = before;
    if (c.moves) {
        const int below = 3 * (static_cast<int>(std::floor(stream.oracle.next() * 2.0F)) + 1);
        const int here = 3 * static_cast<int>(std::floor(stream.oracle.next() * 4.0F - 1.0F));
        expected.pixels[static_cast<std::size_t>((row + 1) * screenWidth_px + 234)] =
            static_cast<std::uint8_t>(below);
        expected.pixels[static_cast<std::size_t>(row * screenWidth_px + 234)] =
            static_cast<std::uint8_t>(here & 15);
    }
    EXPECT_EQ(stream.machine.drawing().pixels, expected.pixels);
    EXPECT_EQ(stream.machine.services.randomUnit(), stream.oracle.next());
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

// A pass that picks the neck point always lets a grain in and leaves the neck point white.
TEST(StreamSource, PassOnTheNeckPointAddsAGrainBelowIt) {
    EmptyStream stream;
    int skipped = 0;
    RandomOracle probe;
    while (std::floor(probe.next() * (EmptyStream::apex - 204.0F)) != 0.0F) {
        ++skipped;
    }
    stream.oracle.skip(skipped);
    for (int i = 0; i < skipped; ++i) {
        stream.machine.services.randomUnit();
    }
    ASSERT_EQ(stream.nextRow(), 204);

    streamStep(*stream.machine.display, stream.machine.services, EmptyStream::apex);

    const int grain = 3 * (static_cast<int>(std::floor(stream.oracle.next() * 2.0F)) + 1);
    EXPECT_EQ(stream.machine.pixel(234, 205), grain);
    EXPECT_EQ(stream.machine.pixel(234, 204), 7);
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
    const Real apex = drawStartPicture(machine, elapsedForDays(c.days));
    const Page before = machine.drawing();
    int moved = 0;
    for (int pass = 0; pass < 200000; ++pass) {
        const Page* const page = &machine.drawing();
        const std::uint8_t lastRowBefore = page->at(234, 220);
        streamStep(*machine.display, machine.services, apex);
        ASSERT_EQ(machine.pixel(234, 204), 7) << pass;
        moved += page->at(234, 220) != lastRowBefore ? 1 : 0;
    }
    EXPECT_GT(moved, 100);

    const Page& after = machine.drawing();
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
                         ::testing::Values(RunCase{0, 359}, RunCase{15, 359}, RunCase{3650, 238}));

}  // namespace
}  // namespace zuduzoze::testing
