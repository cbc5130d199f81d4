#pragma once

#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

// The time elapsed since the start of the span.
struct Elapsed {
    Integer years = 0;
    Integer months = 0;
    Integer days = 0;
    Integer hours = 0;
    Integer minutes = 0;
    Integer seconds = 0;

    friend bool operator==(const Elapsed&, const Elapsed&) = default;
};

// The one figure the picture is drawn from: 365 days a year, 30 a month, in checked 16-bit
// arithmetic (error 6 for records far outside the calendar).
Integer daysPassed(const Elapsed& elapsed);

}  // namespace zuduzoze
