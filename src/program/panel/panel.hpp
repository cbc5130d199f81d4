#pragma once

namespace zuduzoze {

class Display;
struct Elapsed;
struct StartRecord;

// The text rows the panel prints the start on and the first of its six value rows, for a
// host that reads the panel as text.
inline constexpr int panelStartDateRow = 9;
inline constexpr int panelStartTimeRow = 10;
inline constexpr int panelFirstValueRow = 14;
inline constexpr int panelValueRows = 6;

// The panel's fixed texts: title, the recorded start, the headings and the credit line.
// Leaves text colour 7 in force.
void drawLabels(Display& display, const StartRecord& start);

// The six value lines, printed over the previous ones in place, in the colour in force.
void drawValues(Display& display, const Elapsed& elapsed);

}  // namespace zuduzoze
