// The glass is one closed polygon of 40 vertices on a grid of 7-pixel steps. Only the left
// wall of the upper bulb is kept, ten vertices from the top rim down to the neck; mirrored
// about the middle row it gives the lower bulb's left wall, about the middle column the
// right-hand walls. A pass starts at the right end of the top rim, where the polygon closes,
// and draws each edge from the last point. The thick wall is the same polygon traced once per
// pixel offset, dx 1 to width and dy 1 to 3: at width 13 the neck's walls cover columns 221 to
// 233 and 235 to 247, which leaves column 234 open for the stream.

#include "program/picture/outline.hpp"

#include <array>
#include <cstddef>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"

namespace zuduzoze {

namespace {

// One entry of the half profile: the left wall of the upper bulb, in grid units.
struct ProfileEntry {
    Integer column;
    Integer row;
};

using GlassProfile = std::array<ProfileEntry, 10>;

// Mirroring about the glass's middle column and middle row.
constexpr Integer mirrorColumnSum = 22;
constexpr Integer mirrorRowSum = 46;

// One line from lastPoint to the grid point (gx, gy) of the pass with offsets (dx, dy).
void lineToGrid(Display& display, Integer gx, Integer gy, Real dx, Real dy) {
    const Integer x = checkedAdd(checkedMultiply(7, gx), 150);
    const Integer y = checkedAdd(checkedMultiply(7, gy), 40);
    display.drawLineTo(static_cast<Real>(x) + dx, static_cast<Real>(y) + dy, 1);
}

const ProfileEntry& entry(const GlassProfile& profile, Real number) {
    return profile[static_cast<std::size_t>(roundToInt(number) - 1)];
}

// The 40 vertices of one pass: down the left wall, across the bottom rim, up the right wall
// and back along the top rim to the start point.
void tracePolygon(Display& display, Services& services, const GlassProfile& profile, Real dx,
                  Real dy) {
    services.countedLoop(1, 10, 1, [&](Real number) {
        services.stepBoundary();
        const ProfileEntry& wall = entry(profile, number);
        lineToGrid(display, wall.column, wall.row, dx, dy);
    });
    services.countedLoop(10, 1, -1, [&](Real number) {
        services.stepBoundary();
        const ProfileEntry& wall = entry(profile, number);
        lineToGrid(display, wall.column, checkedSubtract(mirrorRowSum, wall.row), dx, dy);
    });
    services.countedLoop(1, 10, 1, [&](Real number) {
        services.stepBoundary();
        const ProfileEntry& wall = entry(profile, number);
        lineToGrid(display, checkedSubtract(mirrorColumnSum, wall.column),
                   checkedSubtract(mirrorRowSum, wall.row), dx, dy);
    });
    services.countedLoop(10, 1, -1, [&](Real number) {
        services.stepBoundary();
        const ProfileEntry& wall = entry(profile, number);
        lineToGrid(display, checkedSubtract(mirrorColumnSum, wall.column), wall.row, dx, dy);
    });
}

}  // namespace

void drawOutline(Display& display, Services& services, Real width) {
    services.stepBoundary();
    const GlassProfile glassProfile{{
        {8, 0},
        {3, 1},
        {2, 2},
        {1, 6},
        {1, 10},
        {3, 17},
        {4, 19},
        {5, 20},
        {7, 21},
        {10, 22},
    }};
    services.countedLoop(1, 3, 1, [&](Real dy) {
        services.countedLoop(1, width, 1, [&](Real dx) {
            services.stepBoundary();
            // Plotted in the text colour, then painted over by the first line of the pass.
            display.plotPoint(248.0F + dx, 40.0F + dy);
            tracePolygon(display, services, glassProfile, dx, dy);
        });
    });
}

}  // namespace zuduzoze
