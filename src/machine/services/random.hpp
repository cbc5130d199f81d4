#pragma once

#include <cstdint>

#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

// The program's pseudo-random sequence: a 24-bit linear congruential generator that starts
// from the same state on every run.
class RandomGenerator {
public:
    static constexpr std::uint32_t startState = 327680;

    // Advances the state and returns it divided by 2^24: exactly representable, in [0, 1).
    Real randomUnit();

    // Back to the state of a start, so what is drawn from here is drawn as a start draws it.
    void restart() { state_ = startState; }

private:
    std::uint32_t state_ = startState;
};

}  // namespace zuduzoze
