#pragma once

#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

class Display;
class Services;

// The glass: a 40-vertex polygon traced once per (dx, dy) pass, dy 1..3 and dx 1..width, in
// colour 1 on the drawing page. Width 1 is the thin ring the sand is filled into; width 13
// the thick wall that leaves only column 234 open through the neck.
//
// Which pixels a slanted edge covers is the display's line rule (display/line.cpp): one pixel
// per step along the longer axis, the nearest row or column to the ideal line, a tie going to
// the side of the line's first end. What the sand and the stream rely on (a closed ring, the
// neck channel, column 234 left alone) holds because every line covers both ends and has no
// gaps, whichever way a tie goes.
void drawOutline(Display& display, Services& services, Real width);

}  // namespace zuduzoze
