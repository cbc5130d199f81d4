#pragma once

#include "services/numeric.hpp"

namespace zuduzoze {

class Display;
class Services;

// The glass: a 40-vertex polygon traced once per (dx, dy) pass, dy 1..3 and dx 1..width, in
// colour 1 on the drawing page. Width 1 is the thin ring the sand is filled into; width 13
// the thick wall that leaves only column 234 open through the neck.
void drawOutline(Display& display, Services& services, Real width);

}  // namespace zuduzoze
