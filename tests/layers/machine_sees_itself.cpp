// Compiled with only the machine's headers in view: the machine needs nothing above it.
#include "display/display.hpp"
#include "services/services.hpp"
