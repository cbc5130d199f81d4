/*
 * Names temporary files so that a later run can tell whose they were, and clears away those left
 * behind. The process number in the name and the lock on the open file are two separate signs of
 * life, and a file is removed only when both are absent. The naming and the parsing here must stay
 * in step, or leftovers would no longer be recognised.
 */
#include "platform/posix/leftover_temporaries.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <random>
#include <string_view>

#include "platform/posix/descriptor.hpp"

namespace zuduzoze {

namespace {

constexpr std::string_view suffix = ".tmp";

// Digits only, at least one; none otherwise.
std::optional<long> numberIn(std::string_view text) {
    // from_chars would also take a sign.
    if (text.empty() || text.size() > 18 || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    // With at most 18 digits the value fits a 64-bit long.
    long value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Signal 0 delivers nothing and only tests for existence. Only ESRCH counts as gone: a process
// that may not be signalled fails with EPERM and is alive. Zero is refused because kill would take
// it as the caller's own process group.
bool processGone(long owner) {
    return owner > 0 && owner != static_cast<long>(::getpid()) &&
           ::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH;
}

// Whether a lock can be taken on the file now, so that nobody holds it.
bool unheld(int folderFd, const char* name) {
    // The name may belong to something other than a plain file, so the open neither follows a link
    // nor waits on a FIFO. The lock taken as a test ends when the descriptor closes on return.
    const Descriptor file(
        ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return file.valid() && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

std::string temporaryName(const std::string& stem) {
    static std::random_device entropy;
    return "." + stem + "." + std::to_string(::getpid()) + "-" +
           std::to_string(entropy() % 1000000000u) + std::string(suffix);
}

std::optional<long> temporaryOwner(const std::string& fileName, const std::string& stem) {
    const std::string prefix = "." + stem + ".";
    if (fileName.size() <= prefix.size() + suffix.size() || fileName.rfind(prefix, 0) != 0 ||
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    // For the stem "shot", ".shot.4321-77.tmp" loses 6 characters in front and 4 behind, leaving
    // "4321-77" and the owner 4321. "4321-7-7" is refused, as the part after the first dash is not
    // all digits.
    const std::string_view middle = std::string_view(fileName).substr(
        prefix.size(), fileName.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos || !numberIn(middle.substr(dash + 1))) {
        return std::nullopt;
    }
    return numberIn(middle.substr(0, dash));
}

void holdTemporary(int fd) {
    ::flock(fd, LOCK_EX | LOCK_NB);
}

void removeLeftoverTemporaries(int folderFd, const std::string& stem) {
    // Opened afresh because the listing takes over its descriptor and closes it, while folderFd
    // stays the caller's and is still needed for the removals.
    const int listed = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) {
        return;
    }
    const DirectoryListing folder(::fdopendir(listed));
    // When fdopendir fails it has not taken the descriptor, so it is closed by hand.
    if (!folder) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::optional<long> owner = temporaryOwner(entry->d_name, stem);
        if (owner && processGone(*owner) && unheld(folderFd, entry->d_name)) {
            ::unlinkat(folderFd, entry->d_name, 0);
        }
    }
}

}  // namespace zuduzoze
