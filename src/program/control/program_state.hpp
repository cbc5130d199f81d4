#pragma once

#include "machine/numeric/numeric.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/record/start_record.hpp"

namespace zuduzoze {

// Program-wide state shared by the main flow and the tick handler.
struct ProgramState {
    StartRecord start;
    Elapsed elapsed;
    // The elapsed time has been computed at least once.
    bool elapsedKnown = false;
    // The pile apex drawStream fixed for the day's picture; the stream keeps its length with it.
    Real pileApex = 0;
    // The days passed that the shown hourglass was drawn for; a new day draws it afresh.
    Integer pictureDays = 0;
    // A tick has computed the elapsed time since the main loop last looked at the days.
    bool elapsedComputed = false;
    Integer lastErrorCode = 0;
};

}  // namespace zuduzoze
