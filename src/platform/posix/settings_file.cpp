/*
 * Finds the settings folder from the environment, reads a file there up to a limit and swaps in
 * new text through a temporary file. The paths are fixed when the object is made, so later changes
 * to the environment do not move it. Failures come back as values: read() gives nothing, while
 * replace() gives a message and, on success, nothing.
 */
#include "platform/posix/settings_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/posix/descriptor.hpp"

namespace zuduzoze {

namespace {

// Settings are a few dozen bytes; anything much larger is not ours.
constexpr std::size_t largestSettings_bytes = 4096;

std::optional<std::string> absoluteVariable(const char* name) {
    const char* const value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::string(value);
}

// Makes the folder and its missing parents, readable by the user alone, as desktops expect of
// a folder under $XDG_CONFIG_HOME.
bool makeFolders(const std::string& directory) {
    // Starts past the root's slash: /home/u/.config/zuduzoze tries /home, /home/u,
    // /home/u/.config, then the whole path, which substr gives when no slash is left.
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

}  // namespace

std::optional<SettingsFile> SettingsFile::named(const std::string& name) {
    if (const auto config = absoluteVariable("XDG_CONFIG_HOME")) {
        return SettingsFile(*config + "/zuduzoze", name);
    }
    if (const auto home = absoluteVariable("HOME")) {
        return SettingsFile(*home + "/.config/zuduzoze", name);
    }
    return std::nullopt;
}

SettingsFile::SettingsFile(std::string directory, const std::string& name)
    : directory_(std::move(directory)), path_(directory_ + "/" + name) {}

std::optional<std::string> SettingsFile::read() const {
    const Descriptor file(open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return std::nullopt;
    }
    std::string text;
    std::vector<char> buffer(largestSettings_bytes + 1);
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        // With full reads, a file of 10000 bytes comes back as its first 4097: the second read
        // finds the text over the limit and its bytes are dropped.
        if (n == 0 || text.size() > largestSettings_bytes) {
            return text;
        }
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

std::optional<std::string> SettingsFile::replace(const std::string& text) const {
    if (!makeFolders(directory_)) {
        return "cannot make " + directory_ + ": " + std::strerror(errno);
    }
    // Beside the target, because rename cannot cross file systems. mkostemp fills in the X's in
    // place, so this string then holds the name to rename or unlink.
    std::string temporary = path_ + ".XXXXXX";
    Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return "cannot write in " + directory_ + ": " + std::strerror(errno);
    }
    int error = writeAll(file.get(), text.data(), text.size());
    if (error == 0 && fsync(file.get()) != 0) {
        error = errno;
    }
    // Closes whatever happened before, but an earlier error is the one reported.
    if (const int closeError = file.close(); error == 0) {
        error = closeError;
    }
    if (error != 0) {
        unlink(temporary.c_str());
        return "cannot write " + temporary + ": " + std::strerror(error);
    }
    if (rename(temporary.c_str(), path_.c_str()) != 0) {
        // Kept before unlink, which may change errno.
        const int renameError = errno;
        unlink(temporary.c_str());
        return "cannot replace " + path_ + ": " + std::strerror(renameError);
    }
    // The rename itself reaches the disk with the folder.
    const Descriptor folder(open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new text is already in place, so a failed flush here is not reported.
    if (folder.get() >= 0) {
        fsync(folder.get());
    }
    return std::nullopt;
}

}  // namespace zuduzoze
