// Compiled with only the program's and the machine's headers in view.
#include "machine/display/display.hpp"
#include "program/control/sequence.hpp"
#include "program/picture/start_up_picture.hpp"
