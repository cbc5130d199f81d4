// Compiled with only the program's and the machine's headers in view: must fail.
#include "host/common/posix_record_store.hpp"
