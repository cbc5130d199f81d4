// Compiled with a host's headers in view: must fail, the damage is the machine's own.
#include "machine/display/damage.hpp"
