#pragma once

#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

class Display;
class Services;
struct Elapsed;

// The whole hourglass as a start draws it for the elapsed time: the thin outline, the sand,
// the thick outline and the stream, which shows the page drawn on at its end. Returns the
// pile apex the stream's steps keep using. The program's start-up runs the same four as
// separate stages.
Real drawStartUpPicture(Display& display, Services& services, const Elapsed& elapsed);

}  // namespace zuduzoze
