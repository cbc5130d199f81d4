/*
 * Sets a variable Xlib reads on opening an input method; the 0 keeps an existing value.
 */
#include "platform/x11/compose_table.hpp"

#include <cstdlib>

namespace zuduzoze::window {

void skipUnusedComposeTable() {
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

}  // namespace zuduzoze::window
