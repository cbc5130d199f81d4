/*
 * Checks how plotPoint and readPixel turn real coordinates into pixels and colour arguments into
 * stored numbers. A parameterised test plots one point per case, then compares both lastPoint and
 * the lit pixels of page 0 with the expected result, since a point off the screen still moves
 * lastPoint but lights nothing. The tests after it take a fresh display and cover colour masking,
 * the default colour, lines that start off the screen, and reading. Reading goes by the active
 * page and the stored number, not by the shown page or the palette.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>

#include "display_support.hpp"

namespace zuduzoze::testing {
namespace {

struct RoundingCase {
    Real x;
    Real y;
    int pixelX;
    int pixelY;
    bool drawn;
};

void PrintTo(const RoundingCase& rounding, std::ostream* out) {
    *out << "(" << rounding.x << ", " << rounding.y << ")";
}

// GoogleTest accepts no minus sign in a test name, so the sign is spelled out: the pixel (-2, 3)
// gives "ToMinus2x3". Names within a suite must also be unique, so two cases may not round to the
// same pixel.
std::string signedName(int value) {
    return value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value);
}

// Named by the pixel it rounds to, the one thing that differs from case to case.
std::string roundingName(const ::testing::TestParamInfo<RoundingCase>& info) {
    return "To" + signedName(info.param.pixelX) + "x" + signedName(info.param.pixelY);
}

class PlotRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(PlotRounding, SetsTheRoundedPixelAndMovesLastPointThere) {
    const RoundingCase& c = GetParam();
    auto display = makeDisplay();
    display->plotPoint(c.x, c.y, 7);
    EXPECT_EQ(display->lastPoint(),
              (Point{static_cast<Integer>(c.pixelX), static_cast<Integer>(c.pixelY)}));
    // The plotted colour has to differ from 0, because litPixels could not tell a drawn 0 from an
    // untouched pixel.
    const Lit expected = c.drawn ? Lit{{c.pixelX, c.pixelY, 7}} : Lit{};
    EXPECT_EQ(litPixels(display->page(0)), expected);
}

// A tie goes to the even neighbour: 359.5 and 358.5 become 360 and 358, and -0.5 becomes 0, which
// is still on the screen. Whether a point is drawn is decided after rounding, so 639.49 lights
// column 639 while 639.5 becomes 640 and lights nothing.
INSTANTIATE_TEST_SUITE_P(TiesGoToEven, PlotRounding,
                         ::testing::Values(RoundingCase{359.5F, 10.5F, 360, 10, true},
                                           RoundingCase{358.5F, 11.5F, 358, 12, true},
                                           RoundingCase{0.5F, 1.5F, 0, 2, true},
                                           RoundingCase{2.4999998F, 2.5000002F, 2, 3, true},
                                           RoundingCase{-0.5F, 399.4F, 0, 399, true},
                                           RoundingCase{639.49F, -0.5F, 639, 0, true},
                                           RoundingCase{639.5F, 0.0F, 640, 0, false},
                                           RoundingCase{5.0F, 399.5F, 5, 400, false},
                                           RoundingCase{-1.5F, 3.0F, -2, 3, false},
                                           RoundingCase{-0.51F, 3.0F, -1, 3, false},
                                           RoundingCase{700.0F, 10.0F, 700, 10, false}),
                         roundingName);

// Values outside the Integer range stop at its ends instead of wrapping round, which could bring a
// far point back onto the screen. NaN, which has no nearest integer, is expected to give the
// lowest value.
INSTANTIATE_TEST_SUITE_P(
    BeyondSixteenBitsSaturates, PlotRounding,
    ::testing::Values(RoundingCase{1.0e9F, -1.0e9F, 32767, -32768, false},
                      RoundingCase{std::numeric_limits<Real>::infinity(), 5.0F, 32767, 5, false},
                      RoundingCase{std::numeric_limits<Real>::quiet_NaN(), 5.0F, -32768, 5, false}),
    roundingName);

TEST(PlotColour, UsesTheLowFourBitsOfTheColour) {
    const struct {
        Integer given;
        int stored;
    } cases[] = {{0, 0}, {7, 7}, {15, 15}, {16, 0}, {27, 11}, {-3, 13}, {-1, 15}, {-16, 0}};
    auto display = makeDisplay();
    // Starting from 9 makes the first case, colour 0, a visible change. Negative colours are
    // masked in two's complement, so -3 & 15 is 13, just as 27 & 15 is 11.
    display->plotPoint(20, 20, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        display->plotPoint(20, 20, c.given);
        EXPECT_EQ(display->readPixel(20, 20), c.stored);
    }
}

TEST(PlotColour, WithoutAColourTakesTheLowFourBitsOfTheTextColour) {
    const struct {
        Integer textColour;
        int stored;
    } cases[] = {{27, 11}, {7, 7}, {16, 0}, {31, 15}, {3, 3}};
    auto display = makeDisplay();
    display->plotPoint(4, 4);
    EXPECT_EQ(display->readPixel(4, 4), 7) << "the text colour at start is 7";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textColour);
        display->setTextColour(c.textColour);
        display->plotPoint(4, 4);
        EXPECT_EQ(display->readPixel(4, 4), c.stored);
        EXPECT_EQ(display->lastPoint(), (Point{4, 4}));
    }
}

TEST(PlotOffScreen, IsNoFailureAndALineFromLastPointStartsThere) {
    auto display = makeDisplay();
    display->plotPoint(700, 10, 7);
    EXPECT_TRUE(litPixels(display->page(0)).empty());
    // The line runs from (700, 10), where the failed plot left lastPoint, so its part on the
    // screen is columns 600 to 639. Had lastPoint stayed at the centre, a slanted line would
    // appear.
    display->drawLineTo(600, 10, 4);
    Lit expected;
    for (int x = 600; x <= 639; ++x) {
        expected.emplace(x, 10, 4);
    }
    EXPECT_EQ(litPixels(display->page(0)), expected);
    EXPECT_EQ(display->lastPoint(), (Point{600, 10}));
}

TEST(ReadPixel, IsMinusOneOffTheScreenAfterRounding) {
    const struct {
        Real x;
        Real y;
        int expected;
    } cases[] = {{-1, 0, -1},     {640, 0, -1},    {0, 400, -1},  {0, -1, -1},
                 {639.5F, 0, -1}, {0, 399.5F, -1}, {-0.5F, 0, 9}, {639, 399.49F, 6}};
    auto display = makeDisplay();
    display->plotPoint(0, 0, 9);
    display->plotPoint(639, 399, 6);
    // This plot comes last so that lastPoint is (100, 100), a place none of the cases below reads;
    // a readPixel that moved it would be noticed.
    display->plotPoint(100, 100, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(display->readPixel(c.x, c.y), c.expected);
        EXPECT_EQ(display->lastPoint(), (Point{100, 100})) << "readPixel moved lastPoint";
    }
}

TEST(ReadPixel, ReturnsTheStoredNumberWhateverThePaletteShows) {
    auto display = makeDisplay();
    display->setPaletteEntry(6, 7);
    display->plotPoint(50, 60, 6);
    EXPECT_EQ(display->readPixel(50, 60), 6);
    EXPECT_EQ(display->palette().entry(6), Palette::startColour(7));
}

TEST(ReadPixel, ReadsTheActivePageNotTheShownOne) {
    auto display = makeDisplay();
    display->plotPoint(10, 10, 3);
    display->selectPages(1, 0);
    // Page 1 is active while page 0 is shown, so the 3 plotted on page 0 must not be seen here.
    EXPECT_EQ(display->readPixel(10, 10), 0);
    display->plotPoint(10, 10, 12);
    EXPECT_EQ(display->readPixel(10, 10), 12);
    display->selectPages(0, 1);
    EXPECT_EQ(display->readPixel(10, 10), 3);
    EXPECT_EQ(display->page(1).at(10, 10), 12);
}

}  // namespace
}  // namespace zuduzoze::testing
