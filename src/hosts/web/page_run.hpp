#pragma once

#include "hosts/web/page_host.hpp"

namespace zuduzoze {
class Screen;
}

namespace zuduzoze::web {

// Runs the program in the page and tells the page how it ended; returns the exit status.
int runPage();

// The host and the screen of the running program, for the page's calls; null before it
// starts. The screen stays once the program has ended.
PageHost* runningHost();
const Screen* runningScreen();

}  // namespace zuduzoze::web
