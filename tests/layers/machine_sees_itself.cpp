// Compiled with only the machine's headers in view: the machine needs nothing above it.
#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
