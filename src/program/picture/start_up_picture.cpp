/*
 * Runs four drawing passes in a fixed order; the stream comes last because it brings the page into
 * view once the rest is drawn.
 */
#include "program/picture/start_up_picture.hpp"

#include "program/picture/outline.hpp"
#include "program/picture/sand.hpp"
#include "program/picture/stream.hpp"

namespace zuduzoze {

Real drawStartUpPicture(Display& display, Services& services, const Elapsed& elapsed) {
    drawOutline(display, services, 1);
    drawSand(display, services, elapsed);
    drawOutline(display, services, 13);
    return drawStream(display, services, elapsed);
}

}  // namespace zuduzoze
