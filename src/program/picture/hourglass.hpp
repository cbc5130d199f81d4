#pragma once

#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

class Display;
class Services;
struct Elapsed;

// The whole hourglass for the days elapsed, drawn afresh exactly as a start draws it (thin
// outline, sand, thick outline, stream, from the random state of a start) on the page that is
// not shown, which then comes into view at once. The text is left alone. Returns the pile
// apex the stream keeps from now on.
Real redrawHourglass(Display& display, Services& services, const Elapsed& elapsed);

}  // namespace zuduzoze
