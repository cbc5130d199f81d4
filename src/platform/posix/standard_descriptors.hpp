#pragma once

namespace zuduzoze {

// Opens /dev/null onto each of the descriptors 0, 1 and 2 that is closed, so that no file or
// connection opened later takes one of them and receives what is meant for a terminal. Where
// /dev/null cannot be opened, a pipe without its other end takes the descriptor instead.
// Call first thing in main.
void openMissingStandardDescriptors();

}  // namespace zuduzoze
