/*
 * Checks the random numbers: a new generator repeats one fixed sequence, and scaled values stay in
 * range.
 */
#include "machine/services/random.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace zuduzoze {
namespace {

TEST(RandomGenerator, StartsEveryRunWithTheSameSequence) {
    // Each value is a whole number over 2^24, which a float holds exactly, so plain equality is
    // right.
    const Real expected[] = {11837123.0f / 16777216.0f, 8949370.0f / 16777216.0f,
                             9722709.0f / 16777216.0f};
    for (int run = 0; run < 2; ++run) {
        RandomGenerator generator;
        for (const Real value : expected) {
            EXPECT_EQ(generator.randomUnit(), value) << "run " << run;
        }
    }
}

TEST(RandomGenerator, ScaledResultsStayBelowTheScale) {
    RandomGenerator generator;
    for (int i = 0; i < 100000; ++i) {
        const Real unit = generator.randomUnit();
        ASSERT_GE(unit, 0.0f);
        // A unit value below 1 is not enough by itself, since a float product could round up to
        // the scale.
        ASSERT_LT(std::floor(unit * 7.0f), 7.0f);
        ASSERT_LT(std::floor(unit * 16777215.0f), 16777215.0f);
    }
}

}  // namespace
}  // namespace zuduzoze
