// Compiled with a host's headers in view: the frame, the screen's view and the program.
#include "hosts/common/hourglass_icon.hpp"
#include "machine/screen/frame.hpp"
#include "machine/screen/screen.hpp"
#include "platform/posix/posix_record_store.hpp"
#include "program/control/program.hpp"
