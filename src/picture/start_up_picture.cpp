/*
 * Layers the picture in a fixed order: the sand needs the thin ring before it, and the thick wall
 * goes over both before the stream, whose result is returned.
 */
#include "picture/start_up_picture.hpp"

#include "picture/outline.hpp"
#include "picture/sand.hpp"
#include "picture/stream.hpp"

namespace zuduzoze {

Real drawStartUpPicture(Display& display, Services& services, const Elapsed& elapsed) {
    drawOutline(display, services, 1);
    drawSand(display, services, elapsed);
    drawOutline(display, services, 13);
    return drawStream(display, services, elapsed);
}

}  // namespace zuduzoze
