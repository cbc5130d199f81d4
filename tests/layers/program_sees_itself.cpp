// Compiled with only the program's and the machine's headers in view.
#include "control/sequence.hpp"
#include "display/display.hpp"
#include "picture/start_up_picture.hpp"
