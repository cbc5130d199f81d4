#pragma once

#include "services/numeric.hpp"

namespace zuduzoze {

// The time elapsed since the start of the span.
struct Elapsed {
    Integer years = 0;
    Integer months = 0;
    Integer days = 0;
    Integer hours = 0;
    Integer minutes = 0;
    Integer seconds = 0;
};

// Program-wide state shared by the main flow and the tick handler.
struct ProgramState {
    Elapsed elapsed;
    Integer lastErrorCode = 0;
};

}  // namespace zuduzoze
