#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/display/damage.hpp"
#include "machine/display/palette.hpp"
#include "machine/display/text_layer.hpp"
#include "machine/numeric/numeric.hpp"
#include "machine/screen/frame.hpp"
#include "machine/screen/geometry.hpp"
#include "machine/services/text_output.hpp"

namespace zuduzoze {

// A pixel position; may lie off the screen.
struct Point {
    Integer x = 0;
    Integer y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// One graphics page: a colour number 0..15 per pixel, row-major.
struct Page {
    std::array<std::uint8_t, screenWidth_px * screenHeight_px> pixels{};

    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * screenWidth_px + x)];
    }
};

// The emulated screen: an 80x25 text layer over a 640x400 graphics layer with two pages and
// a 16-entry palette, and the text and graphics operations the program draws with.
//
// Real coordinates become pixels by rounding to nearest, ties to even, and are clipped to the
// screen after rounding. Graphics operations use the low four bits of every colour. An
// argument out of range raises error 5 and changes nothing.
//
// The machine also finishes the frame a host shows: see takeFrame.
class Display final : public TextOutput {
public:
    Display();

    // Blanks the text, clears the active page to 0, cursor to (1, 1), lastPoint to (320, 200).
    void clearScreen();
    // What the machine does when the program ends: both pages cleared to 0, the text kept.
    void clearGraphics();
    // Sets every pixel of the active page to 0; the text, the cursor and lastPoint stay.
    void clearActivePage();
    void selectPages(Integer activePage, Integer visualPage);
    // Entry is shown from now on as colour shows in the start palette.
    void setPaletteEntry(Integer entry, Integer colour);

    void setTextColour(Integer colour);
    void moveCursor(Integer row, Integer column);
    // Shift-JIS text at the cursor in the current colour; lineEnd advances the line after it.
    void printText(std::string_view text, bool lineEnd) override;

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
    // readPixel and plotPoint at a pixel the caller knows to be on the screen: no rounding,
    // no clipping, for the stream's polling loop, which checks its rows once a step.
    Integer readPixelOnScreen(int x, int y) const { return page(activePage_).at(x, y); }
    void plotPointOnScreen(int x, int y, Integer colour) {
        lastPoint_ = Point{static_cast<Integer>(x), static_cast<Integer>(y)};
        setPixel(x, y, static_cast<std::uint8_t>(colour & 15));
    }

    Point lastPoint() const { return lastPoint_; }
    int activePage() const { return activePage_; }
    int visualPage() const { return visualPage_; }
    const Page& page(int number) const { return pages_[static_cast<std::size_t>(number)]; }
    const Palette& palette() const { return palette_; }
    const TextLayer& text() const { return text_; }

    // The blink phase follows the host's monotonic clock from its first reading: blinking
    // text shows for a second, then hides for a second.
    void advanceBlink(std::int64_t nowMs);
    bool blinkVisible() const { return blinkVisible_; }
    // When the blink phase next flips after nowMs; none while no text blinks.
    std::optional<std::int64_t> nextBlinkFlipMs(std::int64_t nowMs) const;

    // Brings the finished frame up to date with everything that changed since it was last
    // taken, and hands it over. The pixels stay valid until the next call.
    FrameUpdate takeFrame();

    // What changed on the visible picture since the frame was last taken.
    const DamageGrid& damage() const { return damage_; }

private:
    void composeCell(int row, int column, std::uint8_t pixelColumns,
                     const std::array<std::uint32_t, 16>& shown);
    Page& active() { return pages_[static_cast<std::size_t>(activePage_)]; }
    void setPixel(int x, int y, std::uint8_t colour);
    void drawSegment(int x1, int y1, int x2, int y2, Integer colour);
    void drawClippedLine(int x1, int y1, int x2, int y2, std::uint8_t colour);

    std::array<Page, 2> pages_{};
    Palette palette_;
    TextLayer text_;
    DamageGrid damage_;
    // Made at the first hand-over: a machine nobody shows (a benchmark, most tests) needs
    // none.
    std::vector<std::uint32_t> frame_;
    std::vector<PixelRect> changed_;
    std::optional<std::int64_t> blinkOriginMs_;
    bool blinkVisible_ = true;
    Point lastPoint_{320, 200};
    int activePage_ = 0;
    int visualPage_ = 0;
};

}  // namespace zuduzoze
