/*
 * Carries out the screen's page, palette, text and single-pixel operations, and records in the
 * damage grid what they change on the visible picture. Pixels are written to the active page, so
 * they count as damage only while that page is also the visual one. Range checks come before the
 * first change, so a rejected argument leaves the state as it was.
 */
#include "machine/display/display.hpp"

#include "machine/display/coordinates.hpp"
#include "machine/services/errors.hpp"

namespace zuduzoze {

namespace {

constexpr Point startPoint{320, 200};

void requireRange(int value, int lowest, int highest) {
    if (value < lowest || value > highest) {
        raiseError(error_code::illegalArgument);
    }
}

}  // namespace

Display::Display() {
    damage_.markAll();
}

void Display::clearScreen() {
    text_.clear(damage_);
    clearActivePage();
    lastPoint_ = startPoint;
}

void Display::clearGraphics() {
    for (Page& page : pages_) {
        page.pixels.fill(0);
    }
    damage_.markAll();
}

void Display::clearActivePage() {
    active().pixels.fill(0);
    if (activePage_ == visualPage_) {
        damage_.markAll();
    }
}

void Display::selectPages(Integer activePage, Integer visualPage) {
    requireRange(activePage, 0, 1);
    requireRange(visualPage, 0, 1);
    // Compared before the assignment below; a new active page alone changes nothing visible.
    if (visualPage != visualPage_) {
        damage_.markAll();
    }
    activePage_ = activePage;
    visualPage_ = visualPage;
}

void Display::setPaletteEntry(Integer entry, Integer colour) {
    requireRange(entry, 0, 15);
    requireRange(colour, 0, 15);
    palette_.setEntry(entry, colour);
    // Pixels store entry numbers, so one new entry can change the look of pixels anywhere.
    damage_.markAll();
}

void Display::setTextColour(Integer colour) {
    requireRange(colour, 0, 31);
    text_.setColour(colour);
}

void Display::moveCursor(Integer row, Integer column) {
    requireRange(row, 1, textRows);
    requireRange(column, 1, textColumns);
    text_.moveCursor(row, column);
}

void Display::printText(std::string_view text, bool lineEnd) {
    text_.print(text, lineEnd, damage_);
}

void Display::plotPoint(Real x, Real y) {
    plotPoint(x, y, static_cast<Integer>(text_.colour()));
}

void Display::plotPoint(Real x, Real y, Integer colour) {
    const int pixelX = pixelCoordinate(x);
    const int pixelY = pixelCoordinate(y);
    // Set before the clipping test, so a point off the screen still moves lastPoint.
    lastPoint_ = Point{static_cast<Integer>(pixelX), static_cast<Integer>(pixelY)};
    // An x of 639.5 rounds to the even 640 and draws nothing; 638.5 gives 638 and is drawn.
    if (onScreen(pixelX, pixelY)) {
        setPixel(pixelX, pixelY, static_cast<std::uint8_t>(colour & 15));
    }
}

Integer Display::readPixel(Real x, Real y) const {
    const int pixelX = pixelCoordinate(x);
    const int pixelY = pixelCoordinate(y);
    if (!onScreen(pixelX, pixelY)) {
        return -1;
    }
    return page(activePage_).at(pixelX, pixelY);
}

void Display::setPixel(int x, int y, std::uint8_t colour) {
    std::uint8_t& pixel = active().pixels[static_cast<std::size_t>(y * screenWidth_px + x)];
    // A pixel set to the colour it has needs no presenting.
    if (pixel == colour) {
        return;
    }
    pixel = colour;
    // Changes to a hidden page need no record, because selectPages marks everything when that page
    // comes into view.
    if (activePage_ == visualPage_) {
        damage_.markPixel(x, y);
    }
}

}  // namespace zuduzoze
