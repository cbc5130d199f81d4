#pragma once

namespace zuduzoze {

class Display;
struct Elapsed;
struct StartRecord;

// The panel's fixed texts: title, the recorded start, the headings and the credit line.
// Leaves text colour 7 in force.
void drawLabels(Display& display, const StartRecord& start);

// The six value lines, printed over the previous ones in place, in the colour in force.
void drawValues(Display& display, const Elapsed& elapsed);

}  // namespace zuduzoze
