/*
 * Builds a display, then the services and screen that take it, and applies the page, palette and
 * tick settings.
 */
#include "program/picture/picture_machine.hpp"

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"

namespace zuduzoze {

PictureMachine::PictureMachine() : PictureMachine(nullHost_) {}

PictureMachine::PictureMachine(Host& host)
    : display_(std::make_unique<Display>()),
      services_(std::make_unique<Services>(*display_, wallClock_, monotonic_, host)),
      screen_(*display_) {
    display_->selectPages(1, 0);
    display_->setPaletteEntry(6, 7);
    services_->tickRegister(1, [] {});
    services_->tickEnable();
}

// Defined here because destroying the unique_ptr members needs Display and Services complete.
PictureMachine::~PictureMachine() = default;

}  // namespace zuduzoze
