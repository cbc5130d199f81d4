#pragma once

#include <string_view>

namespace zuduzoze {

class Display;
class Services;
struct Elapsed;
struct StartRecord;

// What a clock earlier than the start shows.
inline constexpr std::string_view wrongClockWarning = "Set Correct Time!";

// The time from the start to the clock, borrowing from the seconds upwards (a month borrows
// 31 days). A clock earlier than the start shows "Set Correct Time!" and ends the program in
// order; ten years or more are clamped to exactly ten. Every call that returns writes all six
// fields.
void computeElapsed(Elapsed& elapsed, const StartRecord& start, Display& display,
                    Services& services);

}  // namespace zuduzoze
