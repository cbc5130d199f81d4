#pragma once

#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

class Services;
struct Elapsed;

// The pixel where the neck narrows to the stream's column: the seed of the sand's first
// fills and the source of the stream.
struct PicturePoint {
    Real x;
    Real y;
};
inline constexpr PicturePoint neckPoint{234, 204};

// The row of the pile's tip for the days elapsed: 360 at the start, 238.33... at ten years.
inline Real pileApexFor(Real days) {
    return 360.0F - days / 30.0F;
}

// The row of the lowest point of the upper surface: 72 at the start, 193.66... at ten years.
inline Real surfaceApexFor(Real days) {
    return days / 30.0F + 72.0F;
}

// The days elapsed as a real and the pile apex they give, each taken as its own step, as
// both the sand and the stream take them.
struct DaysAndApex {
    Real days;
    Real pileApex;
};
DaysAndApex daysAndApexFor(Services& services, const Elapsed& elapsed);

}  // namespace zuduzoze
