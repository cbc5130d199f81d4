#pragma once

namespace zuduzoze {

class Display;
class Services;
struct Elapsed;

// Both bulbs' sand for the days elapsed, speckled with exactly 2000 random values; expects
// the thin outline on black and removes it.
void drawSand(Display& display, Services& services, const Elapsed& elapsed);

}  // namespace zuduzoze
