#pragma once

namespace zuduzoze::window {

// SDL opens an X input method at start-up, and with it Xlib reads and parses the locale's
// whole compose table (half a megabyte for UTF-8 locales), about 15 ms before the first
// frame. The window takes keys, never text, so it needs no compose sequences: unless the
// person named a compose file, Xlib is given an empty one.
void skipUnusedComposeTable();

}  // namespace zuduzoze::window
