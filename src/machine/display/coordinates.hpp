#pragma once

#include <algorithm>

#include "machine/display/display.hpp"
#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

// A real coordinate as a pixel coordinate: nearest integer, ties to the even one. Values
// beyond the 16-bit range, infinities and NaN saturate to -32768 or 32767 (NaN to -32768):
// far off the screen, and always storable in a Point. The program never passes such values.
inline int pixelCoordinate(Real value) {
    if (!(value > -40000.0F)) {
        return -32768;
    }
    if (value > 40000.0F) {
        return 32767;
    }
    // Adding 1.5 * 2^23 leaves no bits below the units, so the sum is rounded to a whole
    // number, to nearest with ties to even as the default rounding mode does (the program
    // never changes it); subtracting it again is exact. Branch-free and without a library
    // call, which matters in the stream's polling loop.
    constexpr Real shifter = 12582912.0F;
    const Real whole = (value + shifter) - shifter;
    return std::clamp(static_cast<int>(whole), -32768, 32767);
}

inline bool onScreen(int x, int y) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(screenWidth_px) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(screenHeight_px);
}

// Offsets and points computed in 32 bits are kept in a Point by saturating.
inline Integer saturateToInteger(int value) {
    return static_cast<Integer>(std::clamp(value, -32768, 32767));
}

}  // namespace zuduzoze
