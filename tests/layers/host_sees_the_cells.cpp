// Compiled with a host's headers in view: must fail, the text cells are the machine's own.
#include "machine/display/text_layer.hpp"
