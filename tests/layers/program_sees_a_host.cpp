// Compiled with only the program's and the machine's headers in view: must fail.
#include "platform/posix/posix_record_store.hpp"
