#include "platform/posix/standard_descriptors.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace zuduzoze {

namespace {

// Puts `kept` on `fd` and closes the other end.
void settle(int fd, int kept, int other) {
    if (kept != fd) {
        ::dup2(kept, fd);
        ::close(kept);
    }
    if (other != fd) {
        ::close(other);
    }
}

// Where there is no /dev/null to open: a pipe with no other end, which reads as empty and
// takes no writes. SIGPIPE is ignored, so a write to it fails instead of ending the program.
void takeWithDeadPipe(int fd) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return;
    }
    if (fd == STDIN_FILENO) {
        settle(fd, ends[0], ends[1]);
    } else {
        ::signal(SIGPIPE, SIG_IGN);
        settle(fd, ends[1], ends[0]);
    }
}

}  // namespace

void openMissingStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free descriptor is this one, since those below it are open by now.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0) {
            takeWithDeadPipe(fd);
        } else if (opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

}  // namespace zuduzoze
