#pragma once

#include <string>

namespace zuduzoze::window {

// Shows a desktop notification through the session bus's notification service
// (org.freedesktop.Notifications), as the desktop's own programs do. Where there is no session
// bus, no service, or a text that is not UTF-8, nothing happens and nothing is said: the
// notification only repeats what the window shows. It is sent without waiting for an answer.
void notifyDesktop(const std::string& summary, const std::string& body);

}  // namespace zuduzoze::window
