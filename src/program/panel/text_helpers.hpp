#pragma once

#include <string>
#include <string_view>

#include "machine/numeric/numeric.hpp"

namespace zuduzoze {

class Display;

// Prints the Shift-JIS text centred on the column (an even width puts the right half's first
// cell there) at the row, in the colour in force, with a line end.
void centreText(Display& display, std::string_view text, Real column, Real row);

// The value text ending 4 columns left of the column and the unit from 2 columns left of it.
void printValueUnit(Display& display, std::string_view valueText, std::string_view unitText,
                    Real column, Real row);

// The decimal digits of n, a minus sign first when negative, no spaces.
std::string numberText(Integer n);

}  // namespace zuduzoze
