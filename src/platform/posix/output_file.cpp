#include "platform/posix/output_file.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/leftover_temporaries.hpp"

namespace zuduzoze {

namespace {

// What names this program's own temporaries in an output's folder.
constexpr const char* temporaryStem = "zuduzoze-shot";

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool allDigits(const std::string& text) {
    return !text.empty() && text.size() < 10 &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

// The folder part and the last part of a path, as the kernel splits it.
std::pair<std::string, std::string> split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Whether the folder is this process's own list of descriptors, /proc/self/fd.
bool isOwnDescriptorFolder(int folder) {
    struct stat own {};
    struct stat status {};
    return ::stat("/proc/self/fd", &own) == 0 && ::fstat(folder, &status) == 0 &&
           sameFile(own, status);
}

// Where a path leads: a folder and a name in it that is no symbolic link (or is missing),
// or one of this process's descriptors. The system's error, or 0.
struct Destination {
    Descriptor folder;
    std::string name;
    int descriptor = -1;
};

int resolve(const std::string& path, Destination& destination) {
    auto [folderPath, name] = split(path);
    Descriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (int hops = 0; hops < 40; ++hops) {
        if (!folder.valid()) {
            return errno;
        }
        if (name.empty() || name == "." || name == "..") {
            return EISDIR;
        }
        if (allDigits(name) && isOwnDescriptorFolder(folder.get())) {
            destination.descriptor = std::stoi(name);
            return 0;
        }
        struct stat status {};
        if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(status.st_mode)) {
            destination.folder = std::move(folder);
            destination.name = name;
            return 0;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(folder.get(), name.c_str(), target.data(), PATH_MAX);
        if (length < 0) {
            return errno;
        }
        target.resize(static_cast<std::size_t>(length));
        std::tie(folderPath, name) = split(target);
        folder = Descriptor(
            ::openat(folder.get(), folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return ELOOP;
}

// Links an unnamed file into a folder: by descriptor where this process may, else through
// /proc.
int linkUnnamed(int fd, int folder, const std::string& name) {
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    if (errno == EEXIST) {
        return EEXIST;
    }
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, procPath.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0
               ? 0
               : errno;
}

bool canLinkUnnamed(int fd) {
    return ::geteuid() == 0 || ::access(("/proc/self/fd/" + std::to_string(fd)).c_str(), F_OK) == 0;
}

// A file that may not be replaced or removed, as renaming over it would need.
bool unchangeable(int folder, const std::string& name) {
    const Descriptor file(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    int flags = 0;
    return file.valid() && ::ioctl(file.get(), FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

}  // namespace

std::string OutputFile::failure(int error) const {
    return "cannot write " + path_ + ": " + std::strerror(error);
}

std::variant<OutputFile, std::string> OutputFile::open(const std::string& path) {
    OutputFile output;
    output.path_ = path;
    Destination destination;
    if (path == "-" || path == "/dev/stdout") {
        destination.descriptor = STDOUT_FILENO;
    } else if (const int error = resolve(path, destination)) {
        return output.failure(error);
    }
    if (destination.descriptor >= 0) {
        output.file_ = Descriptor(::fcntl(destination.descriptor, F_DUPFD_CLOEXEC, 3));
        if (!output.file_.valid()) {
            return output.failure(errno);
        }
        return output;
    }

    const int folder = destination.folder.get();
    const std::string& name = destination.name;
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, 0) != 0) {
        if (errno != ENOENT) {
            return output.failure(errno);
        }
    } else if (S_ISDIR(status.st_mode)) {
        return output.failure(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        output.file_ = Descriptor(
            ::openat(folder, name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
        if (!output.file_.valid()) {
            return output.failure(errno);
        }
        return output;
    } else {
        if (unchangeable(folder, name)) {
            return output.failure(EPERM);
        }
        output.replaces_ = true;
        output.mode_ = status.st_mode & 07777;
    }

    removeLeftoverTemporaries(folder, temporaryStem);
    output.folder_ = std::move(destination.folder);
    output.name_ = name;
    output.file_ =
        Descriptor(::openat(output.folder_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (output.file_.valid() && !canLinkUnnamed(output.file_.get())) {
        output.file_ = Descriptor();
    }
    if (output.file_.valid()) {
        // Held from now on, since replacing a file gives it a temporary name for a moment.
        holdTemporary(output.file_.get());
    } else {
        if (const int error = output.openNamedTemporary()) {
            return output.failure(error);
        }
    }
    return output;
}

OutputFile::~OutputFile() {
    removeTemporaryName();
}

void OutputFile::removeTemporaryName() {
    if (folder_.valid() && !temporaryName_.empty()) {
        ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
        temporaryName_.clear();
    }
}

bool OutputFile::isFile(const std::string& name) const {
    struct stat wanted {};
    const bool exists = ::stat(name.c_str(), &wanted) == 0;
    struct stat status {};
    if (!folder_.valid()) {
        return exists && ::fstat(file_.get(), &status) == 0 && sameFile(status, wanted);
    }
    if (exists && ::fstatat(folder_.get(), name_.c_str(), &status, 0) == 0 &&
        sameFile(status, wanted)) {
        return true;
    }
    struct stat here {};
    return name_ == name && ::stat(".", &here) == 0 && ::fstat(folder_.get(), &status) == 0 &&
           sameFile(status, here);
}

// A new name is linked straight in; an existing file is replaced by a rename, the only way
// to swap it at once, from a name of this run's own.
int OutputFile::putInPlace() {
    const int folder = folder_.get();
    if (temporaryName_.empty()) {
        if (!replaces_) {
            const int error = linkUnnamed(file_.get(), folder, name_);
            if (error != EEXIST) {
                return error;
            }
        }
        temporaryName_ = temporaryName(temporaryStem);
        if (const int error = linkUnnamed(file_.get(), folder, temporaryName_)) {
            temporaryName_.clear();
            return error;
        }
    }
    if (::renameat(folder, temporaryName_.c_str(), folder, name_.c_str()) != 0) {
        return errno;
    }
    temporaryName_.clear();
    return 0;
}

int OutputFile::openNamedTemporary() {
    temporaryName_ = temporaryName(temporaryStem);
    file_ =
        Descriptor(::openat(folder_.get(), temporaryName_.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file_.valid()) {
        const int error = errno;
        temporaryName_.clear();
        return error;
    }
    holdTemporary(file_.get());
    return 0;
}

int OutputFile::writeTemporary(std::span<const char> bytes) {
    if (const int error = writeAll(file_.get(), bytes.data(), bytes.size())) {
        return error;
    }
    // The permissions of the file it replaces; where they cannot be set, the new file's.
    if (replaces_) {
        ::fchmod(file_.get(), mode_);
    }
    return putInPlace();
}

std::optional<std::string> OutputFile::write(std::span<const char> bytes) {
    if (!folder_.valid()) {
        if (const int error = writeAll(file_.get(), bytes.data(), bytes.size())) {
            return failure(error);
        }
    } else {
        const bool unnamed = temporaryName_.empty();
        int error = writeTemporary(bytes);
        // A file system without hard links cannot name an unnamed file: once more, named.
        if (unnamed && (error == EPERM || error == EOPNOTSUPP || error == ENOENT)) {
            error = openNamedTemporary();
            if (error == 0) {
                error = writeTemporary(bytes);
            }
        }
        if (error != 0) {
            removeTemporaryName();
            return failure(error);
        }
    }
    if (const int error = file_.close()) {
        return failure(error);
    }
    return std::nullopt;
}

}  // namespace zuduzoze
