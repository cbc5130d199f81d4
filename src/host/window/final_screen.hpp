#pragma once

#include <memory>

namespace zuduzoze {
class Display;
}

namespace zuduzoze::window {

// The screen as the machine leaves it when the program has ended: it clears the graphics on
// its way out and keeps the text, so what is left is the text layer over black.
std::unique_ptr<Display> textOverBlack(const Display& display);

}  // namespace zuduzoze::window
