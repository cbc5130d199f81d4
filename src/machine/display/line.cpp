// Straight lines: clipping to the screen, then the digital line.
//
// Clipping moves an end that lies off the screen onto the edge it lies beyond, trying the
// edges left, right, top, bottom, and repeats until both ends are on the screen or both lie
// beyond one edge. The moved end's other coordinate is the exact crossing rounded to the
// nearest integer, ties to the even one, like every other coordinate. All of it is integer
// arithmetic in 64 bits, so ends anywhere in the 16-bit range (plus an offset) are exact.
//
// The digital line sets one pixel for every integer step along its longer axis (x when
// |dx| >= |dy|); the other coordinate is the nearest integer to the ideal line through the two
// ends. Where the ideal line passes exactly halfway between two pixels, the pixel on the
// first end's side wins: the offset from the first end is rounded towards zero. A line that
// falls one row for every two columns, as the sand pile's roof does, therefore starts with a
// pair of pixels on the first end's row. The offset is worked out from the ends on every step
// rather than accumulated, so the rule holds exactly, and both ends are always set.

#include <cstdint>
#include <cstdlib>

#include "machine/display/coordinates.hpp"
#include "machine/display/display.hpp"

namespace zuduzoze {

namespace {

struct End {
    std::int64_t x;
    std::int64_t y;
};

enum Side : unsigned { left = 1, right = 2, top = 4, bottom = 8 };

unsigned sidesBeyond(const End& end) {
    unsigned sides = 0;
    if (end.x < 0) {
        sides |= left;
    } else if (end.x > screenWidth_px - 1) {
        sides |= right;
    }
    if (end.y < 0) {
        sides |= top;
    } else if (end.y > screenHeight_px - 1) {
        sides |= bottom;
    }
    return sides;
}

// numerator / denominator to the nearest integer, ties to the even one.
std::int64_t roundQuotient(std::int64_t numerator, std::int64_t denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && (quotient & 1) != 0)) {
        ++quotient;
    }
    return quotient;
}

// The coordinate along one axis where the segment from `from` to `to` reaches `edge` on the
// other axis.
std::int64_t crossing(std::int64_t fromAlong, std::int64_t fromAcross, std::int64_t toAlong,
                      std::int64_t toAcross, std::int64_t edge) {
    const std::int64_t span = toAcross - fromAcross;
    return roundQuotient(fromAlong * span + (toAlong - fromAlong) * (edge - fromAcross), span);
}

// Moves the ends onto the screen; false when the segment misses it.
bool clipToScreen(End& first, End& second) {
    // Every move puts an end on an edge for good, so a handful of passes always settles it.
    for (int pass = 0; pass < 8; ++pass) {
        const unsigned firstSides = sidesBeyond(first);
        const unsigned secondSides = sidesBeyond(second);
        if ((firstSides | secondSides) == 0) {
            return true;
        }
        if ((firstSides & secondSides) != 0) {
            return false;
        }
        End& moved = firstSides != 0 ? first : second;
        const End& other = firstSides != 0 ? second : first;
        const unsigned sides = firstSides != 0 ? firstSides : secondSides;
        if ((sides & left) != 0) {
            moved = End{0, crossing(moved.y, moved.x, other.y, other.x, 0)};
        } else if ((sides & right) != 0) {
            moved = End{screenWidth_px - 1,
                        crossing(moved.y, moved.x, other.y, other.x, screenWidth_px - 1)};
        } else if ((sides & top) != 0) {
            moved = End{crossing(moved.x, moved.y, other.x, other.y, 0), 0};
        } else {
            moved = End{crossing(moved.x, moved.y, other.x, other.y, screenHeight_px - 1),
                        screenHeight_px - 1};
        }
    }
    return false;
}

// numerator / denominator (denominator > 0) to the nearest integer, ties towards zero.
int roundTowardsFirst(int numerator, int denominator) {
    const int quotient = (2 * std::abs(numerator) + denominator - 1) / (2 * denominator);
    return numerator < 0 ? -quotient : quotient;
}

}  // namespace

void Display::drawLineTo(Real x2, Real y2, Integer colour) {
    drawSegment(lastPoint_.x, lastPoint_.y, pixelCoordinate(x2), pixelCoordinate(y2), colour);
}

void Display::drawLine(Real x1, Real y1, Real x2, Real y2, Integer colour) {
    drawSegment(pixelCoordinate(x1), pixelCoordinate(y1), pixelCoordinate(x2), pixelCoordinate(y2),
                colour);
}

void Display::drawLineBy(Real x1, Real y1, Integer dx, Integer dy, Integer colour) {
    const int firstX = pixelCoordinate(x1);
    const int firstY = pixelCoordinate(y1);
    drawSegment(firstX, firstY, firstX + dx, firstY + dy, colour);
}

// The second end becomes lastPoint before any clipping.
void Display::drawSegment(int x1, int y1, int x2, int y2, Integer colour) {
    lastPoint_ = Point{saturateToInteger(x2), saturateToInteger(y2)};
    drawClippedLine(x1, y1, x2, y2, static_cast<std::uint8_t>(colour & 15));
}

void Display::drawClippedLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    End first{x1, y1};
    End second{x2, y2};
    if (!clipToScreen(first, second)) {
        return;
    }
    const int startX = static_cast<int>(first.x);
    const int startY = static_cast<int>(first.y);
    const int deltaX = static_cast<int>(second.x - first.x);
    const int deltaY = static_cast<int>(second.y - first.y);
    const int stepsX = std::abs(deltaX);
    const int stepsY = std::abs(deltaY);
    if (stepsX == 0 && stepsY == 0) {
        setPixel(startX, startY, colour);
    } else if (stepsX >= stepsY) {
        const int direction = deltaX < 0 ? -1 : 1;
        for (int step = 0; step <= stepsX; ++step) {
            setPixel(startX + direction * step, startY + roundTowardsFirst(deltaY * step, stepsX),
                     colour);
        }
    } else {
        const int direction = deltaY < 0 ? -1 : 1;
        for (int step = 0; step <= stepsY; ++step) {
            setPixel(startX + roundTowardsFirst(deltaX * step, stepsY), startY + direction * step,
                     colour);
        }
    }
}

}  // namespace zuduzoze
