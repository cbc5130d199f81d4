// Compiled with only the machine's headers in view: must fail, the program lies above it.
#include "program/picture/sand.hpp"
