/*
 * Reads the display through a stored pointer on every call, copying nothing until a row is
 * gathered into a string.
 */
#include "machine/screen/screen_view.hpp"

#include "machine/display/display.hpp"

namespace zuduzoze {

std::span<const std::uint8_t> ScreenView::shownPage() const {
    // The page number is looked up each time, so a later call follows a page switch.
    return display_->page(display_->visualPage()).pixels;
}

std::uint8_t ScreenView::cellByte(int row, int column) const {
    return display_->text().cell(row, column).byte;
}

std::uint8_t ScreenView::cellColour(int row, int column) const {
    return display_->text().cell(row, column).colour;
}

std::string ScreenView::rowBytes(int row) const {
    std::string bytes;
    bytes.reserve(textColumns);
    for (int column = 1; column <= textColumns; ++column) {
        bytes += static_cast<char>(cellByte(row, column));
    }
    return bytes;
}

}  // namespace zuduzoze
