#include "platform/posix/settings_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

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

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting whether the last of the data got out.
    bool closeNow() { return close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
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
    std::string temporary = path_ + ".XXXXXX";
    Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return "cannot write in " + directory_ + ": " + std::strerror(errno);
    }
    const bool written = writeAll(file.get(), text) && fsync(file.get()) == 0;
    const int writeError = errno;
    if (!file.closeNow() || !written) {
        unlink(temporary.c_str());
        return "cannot write " + temporary + ": " + std::strerror(written ? errno : writeError);
    }
    if (rename(temporary.c_str(), path_.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        return "cannot replace " + path_ + ": " + std::strerror(renameError);
    }
    // The rename itself reaches the disk with the folder.
    const Descriptor folder(open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) {
        fsync(folder.get());
    }
    return std::nullopt;
}

}  // namespace zuduzoze
