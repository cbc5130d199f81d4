// Compiled with a host's headers in view: must fail, the pages are the machine's own.
#include "machine/display/display.hpp"
