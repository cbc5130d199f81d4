#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "display/damage.hpp"
#include "display/palette.hpp"
#include "display/text_layer.hpp"
#include "services/numeric.hpp"

namespace zuduzoze {

// A pixel position; may lie off the screen.
struct Point {
    Integer x = 0;
    Integer y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// One graphics page: a colour number 0..15 per pixel, row-major.
struct Page {
    static constexpr int width = 640;
    static constexpr int height = 400;
    std::array<std::uint8_t, width * height> pixels{};

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The emulated screen: an 80x25 text layer over a 640x400 graphics layer with two pages and
// a 16-entry palette, and the text and graphics operations the program draws with.
//
// Real coordinates become pixels by rounding to nearest, ties to even, and are clipped to the
// screen after rounding. Graphics operations use the low four bits of every colour. An
// argument out of range raises error 5 and changes nothing.
class Display {
public:
    static constexpr int width = Page::width;
    static constexpr int height = Page::height;

    Display();

    // Blanks the text, clears the active page to 0, cursor to (1, 1), lastPoint to (320, 200).
    void clearScreen();
    // What the machine does when the program ends: both pages cleared to 0, the text kept.
    void clearGraphics();
    void selectPages(Integer activePage, Integer visualPage);
    // Entry is shown from now on as colour shows in the start palette.
    void setPaletteEntry(Integer entry, Integer colour);

    void setTextColour(Integer colour);
    void moveCursor(Integer row, Integer column);
    // Shift-JIS text at the cursor in the current colour; lineEnd advances the line after it.
    void printText(std::string_view text, bool lineEnd);

    // Without a colour the point takes the low four bits of the current text colour.
    void plotPoint(Real x, Real y);
    void plotPoint(Real x, Real y, Integer colour);
    // From lastPoint to (x2, y2).
    void drawLineTo(Real x2, Real y2, Integer colour);
    void drawLine(Real x1, Real y1, Real x2, Real y2, Integer colour);
    // From (x1, y1) to that point after rounding plus the offset.
    void drawLineBy(Real x1, Real y1, Integer dx, Integer dy, Integer colour);
    // 4-connected fill of the region around the seed up to the border colour.
    void floodFill(Real x, Real y, Integer paint, Integer border);
    // The colour number of the pixel on the active page, or -1 off the screen.
    Integer readPixel(Real x, Real y) const;

    Point lastPoint() const { return lastPoint_; }
    int activePage() const { return activePage_; }
    int visualPage() const { return visualPage_; }
    const Page& page(int number) const { return pages_[static_cast<std::size_t>(number)]; }
    const Palette& palette() const { return palette_; }
    const TextLayer& text() const { return text_; }

    // What changed on the visible picture since the host last took it.
    DamageGrid& damage() { return damage_; }

private:
    Page& active() { return pages_[static_cast<std::size_t>(activePage_)]; }
    void setPixel(int x, int y, std::uint8_t colour);
    void drawSegment(int x1, int y1, int x2, int y2, Integer colour);
    void drawClippedLine(int x1, int y1, int x2, int y2, std::uint8_t colour);

    std::array<Page, 2> pages_{};
    Palette palette_;
    TextLayer text_;
    DamageGrid damage_;
    Point lastPoint_{320, 200};
    int activePage_ = 0;
    int visualPage_ = 0;
};

}  // namespace zuduzoze
