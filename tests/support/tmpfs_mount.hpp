#pragma once

// A small tmpfs mounted for one test, so disk-full and read-only failures happen for real.
// Only root may mount; elsewhere the test is skipped with the reason.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace zuduzoze::testing {

class TmpfsMount {
public:
    // Mounts on `directory` (which must exist); `options` as for mount -o, e.g. "size=4k".
    // Returns the reason when it cannot, else the empty text.
    std::string mount(const std::filesystem::path& directory, const std::string& options,
                      bool readOnly = false) {
        if (::geteuid() != 0) {
            return "mounting a tmpfs needs root";
        }
        if (::mount("tmpfs", directory.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0,
                    options.c_str()) != 0) {
            return std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        }
        mounted_ = directory;
        return {};
    }
    ~TmpfsMount() {
        if (!mounted_.empty()) {
            ::umount2(mounted_.c_str(), MNT_DETACH);
        }
    }

private:
    std::filesystem::path mounted_;
};

}  // namespace zuduzoze::testing

// Skips the test, saying why, when the mount is not possible.
#define ZUDUZOZE_MOUNT_TMPFS_OR_SKIP(tmpfs, ...)               \
    do {                                                       \
        const std::string reason = (tmpfs).mount(__VA_ARGS__); \
        if (!reason.empty()) {                                 \
            GTEST_SKIP() << reason;                            \
        }                                                      \
    } while (false)
