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

// One row's run of open pixels, first..last inclusive.
struct Run {
    int y;
    int first;
    int last;
};

// The fill of one region of one page: the steps of the essay above.
class ScanlineFill {
public:
    ScanlineFill(std::uint8_t* pixels, std::uint8_t paint, std::uint8_t border)
        : pixels_(pixels), paint_(paint), border_(border) {}

    // Fills from the seed; calls painted(run) for every run painted.
    template <class Painted>
    void fill(Seed seed, Painted painted) {
        pending_.push_back(seed);
        while (!pending_.empty()) {
            const Seed next = pending_.back();
            pending_.pop_back();
            if (!open(next.y * screenWidth_px + next.x)) {
                continue;
            }
            const Run run = widestRunAround(next);
            paint(run);
            painted(run);
            for (const int neighbour : {run.y - 1, run.y + 1}) {
                if (neighbour >= 0 && neighbour < screenHeight_px) {
                    pushRunsBeside(run, neighbour);
                }
            }
        }
    }

private:
    bool open(int index) const { return pixels_[index] != border_ && !reached_.test(index); }

    Run widestRunAround(Seed seed) const {
        const int row = seed.y * screenWidth_px;
        int first = seed.x;
        while (first > 0 && open(row + first - 1)) {
            --first;
        }
        int last = seed.x;
        while (last < screenWidth_px - 1 && open(row + last + 1)) {
            ++last;
        }
        return Run{seed.y, first, last};
    }

    void paint(const Run& run) {
        const int row = run.y * screenWidth_px;
        for (int column = run.first; column <= run.last; ++column) {
            reached_.set(row + column);
            pixels_[row + column] = paint_;
        }
    }

    // One seed for every open run of row y within the columns of run.
    void pushRunsBeside(const Run& run, int y) {
        const int row = y * screenWidth_px;
        bool inRun = false;
        for (int column = run.first; column <= run.last; ++column) {
            const bool isOpen = open(row + column);
            if (isOpen && !inRun) {
                pending_.push_back(
                    Seed{static_cast<std::int16_t>(column), static_cast<std::int16_t>(y)});
            }
            inRun = isOpen;
        }
    }

    std::uint8_t* pixels_;
    std::uint8_t paint_;
    std::uint8_t border_;
    ReachedPixels reached_;
    std::vector<Seed> pending_;
};

}  // namespace

void Display::floodFill(Real x, Real y, Integer paint, Integer border) {
    const int seedX = pixelCoordinate(x);
    const int seedY = pixelCoordinate(y);
    lastPoint_ = Point{static_cast<Integer>(seedX), static_cast<Integer>(seedY)};
    if (!onScreen(seedX, seedY)) {
        return;
    }
    const auto borderColour = static_cast<std::uint8_t>(border & 15);
    std::uint8_t* const pixels = active().pixels.data();
    if (pixels[seedY * screenWidth_px + seedX] == borderColour) {
        return;
    }
    const bool visible = activePage_ == visualPage_;
    ScanlineFill(pixels, static_cast<std::uint8_t>(paint & 15), borderColour)
        .fill(Seed{static_cast<std::int16_t>(seedX), static_cast<std::int16_t>(seedY)},
              [&](const Run& run) {
                  if (visible) {
                      for (int column = textColumnOf(run.first); column <= textColumnOf(run.last);
                           ++column) {
                          damage_.markCell(textRowOf(run.y), column);
                      }
                  }
              });
}

}  // namespace zuduzoze
