#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zuduzoze {

class Display;

// What the screen holds, read-only, for a host that writes it out as something other than a
// picture: the shown page's colour numbers and the text cells. Valid while the machine lives;
// it shows the screen as it is when read, not as it was when the view was made.
class ScreenView {
public:
    explicit ScreenView(const Display& display) : display_(&display) {}

    // The shown graphics page, one colour number 0..15 per pixel, 640x400 row-major.
    std::span<const std::uint8_t> shownPage() const;

    // A text cell's byte (Shift-JIS: a double-byte character's lead byte in its first cell,
    // the trail byte in its second) and its colour (0..31: a text colour with the reverse and
    // blinking bits). Rows and columns count from 1.
    std::uint8_t cellByte(int row, int column) const;
    std::uint8_t cellColour(int row, int column) const;

    // The 80 bytes of a text row, Shift-JIS.
    std::string rowBytes(int row) const;

private:
    const Display* display_;
};

}  // namespace zuduzoze
