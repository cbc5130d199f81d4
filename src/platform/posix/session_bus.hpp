#pragma once

#include <string>

namespace zuduzoze::window {

// With no session bus named and none at the usual place, D-Bus would try to autolaunch one
// for SDL on every start: a fork and a failed exec of dbus-launch along the whole PATH, about
// 15 ms before the first frame. The window needs no bus, so it is told there is none then.
//
// True when the address is unset and runtimeDirectory (or, unset, /run/user/<uid>) holds no
// socket named bus.
bool sessionBusIsAbsent(const char* busAddress, const char* runtimeDirectory, unsigned uid);

// Sets DBUS_SESSION_BUS_ADDRESS to "disabled:" when no session bus is there; a bus that
// exists is used as before.
void disableAbsentSessionBus();

}  // namespace zuduzoze::window
