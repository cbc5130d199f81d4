#pragma once

#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

class Display;
class Services;
struct Elapsed;

// Lays the grains in column 234 from the neck down to the pile tip, then shows the page drawn
// on.
// Returns the pile apex t, which every later streamStep of the run keeps using.
Real drawStream(Display& display, Services& services, const Elapsed& elapsed);

// One pass of the trickle: one randomly chosen row of column 234, decided from the colours
// read back from the page.
void streamStep(Display& display, Services& services, Real pileApex);

}  // namespace zuduzoze
