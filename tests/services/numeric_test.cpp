/*
 * Checks the 16-bit integer arithmetic and the rounding of reals. Results that fit are returned,
 * and those that do not raise the overflow error instead of wrapping round.
 */
#include "machine/numeric/numeric.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "machine/services/errors.hpp"
#include "support/raised_code.hpp"

namespace zuduzoze {
namespace {

using testing::raisedCode;

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. -32768.5 therefore still fits, as it
// rounds to -32768. 0.49999997 is the largest float below one half; adding 0.5 and cutting off
// would wrongly give 1.
TEST(RoundToInt, RoundsToNearestWithTiesToEven) {
    const struct {
        Real argument;
        Integer expected;
    } cases[] = {
        {0.5f, 0},    {1.5f, 2},         {2.5f, 2},           {3.5f, 4},           {-0.4f, 0},
        {-2.5f, -2},  {-3.5f, -4},       {358.5f, 358},       {359.5f, 360},       {0.51f, 1},
        {-0.51f, -1}, {32767.4f, 32767}, {-32768.5f, -32768}, {-32767.5f, -32768}, {0.49999997f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundToInt(c.argument), c.expected) << c.argument;
    }
}

TEST(RoundToInt, RaisesOverflowOutsideSixteenBits) {
    // The range is judged after rounding: 32767.5 goes to the even 32768, one too many.
    for (const Real argument : {32767.5f, -32768.6f, 40000.0f, -1e30f, 1e30f}) {
        EXPECT_EQ(raisedCode([&] { roundToInt(argument); }), error_code::overflow) << argument;
    }
}

// Rounds downward and not toward zero, so -2.3 gives -3.
TEST(FloorReal, GivesTheWholeNumberAtOrBelow) {
    const struct {
        Real argument;
        Real expected;
    } cases[] = {
        {2.7f, 2.0f}, {2.0f, 2.0f}, {-2.3f, -3.0f}, {-2.0f, -2.0f}, {0.99999994f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floorReal(c.argument), c.expected) << c.argument;
    }
}

TEST(CheckedArithmetic, ReachesTheBoundsAndRaisesBeyondThem) {
    EXPECT_EQ(checkedAdd(32766, 1), 32767);
    EXPECT_EQ(checkedSubtract(-32767, 1), -32768);
    // The range has one more negative value than positive: -128 * 256 just fits, while 128 * 256
    // is 32768 and overflows. Negating -32768 fails for the same reason, by subtraction or
    // multiplication.
    EXPECT_EQ(checkedMultiply(-128, 256), -32768);
    EXPECT_EQ(checkedMultiply(365, 10), 3650);

    EXPECT_EQ(raisedCode([] { checkedAdd(32767, 1); }), error_code::overflow);
    EXPECT_EQ(raisedCode([] { checkedSubtract(-32768, 1); }), error_code::overflow);
    EXPECT_EQ(raisedCode([] { checkedSubtract(0, -32768); }), error_code::overflow);
    EXPECT_EQ(raisedCode([] { checkedMultiply(128, 256); }), error_code::overflow);
    EXPECT_EQ(raisedCode([] { checkedMultiply(-32768, -1); }), error_code::overflow);
}

}  // namespace
}  // namespace zuduzoze
