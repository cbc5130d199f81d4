// The 4-connected flood fill, as a scanline fill.
//
// The region is every pixel reachable from the seed by steps left, right, up or down that
// never land on the border colour. Any other colour belongs to it, the paint colour too, so
// the pixels already done cannot be told by their colour: a bit per pixel records them, and
// a pixel is open when it is neither of the border colour nor recorded.
//
// Each popped seed grows into the widest open run of its row; the run is painted and
// recorded at once, and the rows above and below it are scanned for open runs, one seed per
// run pushed on an explicit stack. A seed found already done when popped is dropped. Every
// run is the widest open run at the time it is painted, so runs never overlap, each pixel is
// painted once, and the fill ends on every input.
// The stack lives on the heap: no recursion, so no depth limit.

#include <cstdint>
#include <vector>

#include "machine/display/coordinates.hpp"
#include "machine/display/display.hpp"

namespace zuduzoze {

namespace {

class ReachedPixels {
public:
    bool test(int index) const {
        return (words_[static_cast<std::size_t>(index >> 6)] >> (index & 63) & 1U) != 0;
    }
    void set(int index) {
        words_[static_cast<std::size_t>(index >> 6)] |= std::uint64_t{1} << (index & 63);
    }

private:
    std::vector<std::uint64_t> words_ =
        std::vector<std::uint64_t>((screenWidth_px * screenHeight_px + 63) / 64, 0);
};

struct Seed {
    std::int16_t x;
    std::int16_t y;
};

}  // namespace

void Display::floodFill(Real x, Real y, Integer paint, Integer border) {
    const int seedX = pixelCoordinate(x);
    const int seedY = pixelCoordinate(y);
    lastPoint_ = Point{static_cast<Integer>(seedX), static_cast<Integer>(seedY)};
    if (!onScreen(seedX, seedY)) {
        return;
    }
    const auto paintColour = static_cast<std::uint8_t>(paint & 15);
    const auto borderColour = static_cast<std::uint8_t>(border & 15);
    std::uint8_t* const pixels = active().pixels.data();
    if (pixels[seedY * screenWidth_px + seedX] == borderColour) {
        return;
    }
    const bool visible = activePage_ == visualPage_;

    ReachedPixels reached;
    const auto open = [&](int index) {
        return pixels[index] != borderColour && !reached.test(index);
    };
    std::vector<Seed> pending{
        Seed{static_cast<std::int16_t>(seedX), static_cast<std::int16_t>(seedY)}};

    while (!pending.empty()) {
        const Seed seed = pending.back();
        pending.pop_back();
        const int row = seed.y * screenWidth_px;
        if (!open(row + seed.x)) {
            continue;
        }
        int first = seed.x;
        while (first > 0 && open(row + first - 1)) {
            --first;
        }
        int last = seed.x;
        while (last < screenWidth_px - 1 && open(row + last + 1)) {
            ++last;
        }
        for (int column = first; column <= last; ++column) {
            reached.set(row + column);
            pixels[row + column] = paintColour;
        }
        if (visible) {
            for (int column = textColumnOf(first); column <= textColumnOf(last); ++column) {
                damage_.markCell(textRowOf(seed.y), column);
            }
        }
        for (const int neighbour : {seed.y - 1, seed.y + 1}) {
            if (neighbour < 0 || neighbour >= screenHeight_px) {
                continue;
            }
            const int neighbourRow = neighbour * screenWidth_px;
            bool inRun = false;
            for (int column = first; column <= last; ++column) {
                const bool isOpen = open(neighbourRow + column);
                if (isOpen && !inRun) {
                    pending.push_back(Seed{static_cast<std::int16_t>(column),
                                           static_cast<std::int16_t>(neighbour)});
                }
                inRun = isOpen;
            }
        }
    }
}

}  // namespace zuduzoze
