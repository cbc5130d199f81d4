#pragma once

#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

// The start of the ten-year span, as the clock gave it on the first run (or whatever 16-bit
// values the data file holds: a loaded record is not checked).
struct StartRecord {
    Integer year = 0;
    Integer month = 0;
    Integer day = 0;
    Integer hour = 0;
    Integer minute = 0;
    Integer second = 0;

    friend bool operator==(const StartRecord&, const StartRecord&) = default;
};

}  // namespace zuduzoze
