// Creating the file is the delicate part, and its order is what makes it safe: the bytes go
// to a temporary file of this run's own, which is flushed, then given the real name in a way
// that never replaces a file (a hard link, or a rename that refuses to replace), then the
// directory is flushed; a failure at any step takes back only what this run made. Reading
// opens without blocking and refuses a directory, so a FIFO or a folder under the name gives
// an error instead of a hang.

#include "host/common/posix_record_store.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "services/errors.hpp"

namespace zuduzoze {

namespace {

int codeForAny(int error) {
    switch (error) {
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            return error_code::pathNotFound;
        case EROFS:
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:
        case EEXIST:
            return error_code::writeProtected;
        case EMFILE:
        case ENFILE:
        case EMLINK:
            return error_code::tooManyFiles;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return error_code::diskFull;
        case EIO:
            return error_code::deviceIoError;
        default:
            return error_code::badPathName;
    }
}

// Closes on every path out, so a raised error leaves no descriptor behind.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now and reports the close's own failure (a delayed write error, say).
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return ENOSPC;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

int renameNoReplace(const char* from, const char* to) {
    return static_cast<int>(
        ::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE));
}

}  // namespace

PosixRecordStore::PosixRecordStore(std::string directory, std::string name)
    : directory_(std::move(directory)), name_(std::move(name)) {}

int PosixRecordStore::codeForReading(int error) {
    return error == ENOENT ? error_code::fileNotFound : codeForAny(error);
}

int PosixRecordStore::codeForCreating(int error) {
    return error == ENOENT ? error_code::pathNotFound : codeForAny(error);
}

std::string PosixRecordStore::path(const std::string& name) const {
    return directory_ + "/" + name;
}

// Non-blocking, so a FIFO under the name cannot hang the start.
int PosixRecordStore::openForReading() const {
    const int fd = ::open(path(name_).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        raiseError(codeForReading(errno));
    }
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        raiseError(codeForReading(EISDIR));
    }
    return fd;
}

void PosixRecordStore::probe() {
    Descriptor file(openForReading());
    file.close();
}

std::vector<std::uint8_t> PosixRecordStore::readLeading(std::size_t count) {
    Descriptor file(openForReading());
    std::vector<std::uint8_t> bytes(count);
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, count - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Nothing to read yet from a pipe counts as an end of file.
            if (errno == EAGAIN) {
                break;
            }
            raiseError(codeForReading(errno));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    file.close();
    return bytes;
}

void PosixRecordStore::create(const std::function<StartRecordBytes()>& contents) {
    // A name of our own, created exclusively: nothing planted under it is followed.
    std::random_device entropy;
    std::string temporaryName;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporaryName = "." + name_ + "." + std::to_string(entropy() % 1000000000u) + ".tmp";
        fd = ::open(path(temporaryName).c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644);
        if (fd < 0 && (errno != EEXIST || attempt == 100)) {
            raiseError(codeForCreating(errno));
        }
    }
    Descriptor file(fd);
    const std::string temporaryPath = path(temporaryName);
    const std::string finalPath = path(name_);
    const auto failWith = [&](int error) {
        ::unlink(temporaryPath.c_str());
        raiseError(codeForCreating(error));
    };

    StartRecordBytes bytes;
    try {
        bytes = contents();
    } catch (...) {
        ::unlink(temporaryPath.c_str());
        throw;
    }
    if (const int error = writeAll(file.get(), bytes.data(), bytes.size())) {
        failWith(error);
    }
    if (::fsync(file.get()) != 0) {
        failWith(errno);
    }
    struct stat written {};
    if (::fstat(file.get(), &written) != 0) {
        failWith(errno);
    }
    if (const int error = file.close()) {
        failWith(error);
    }

    // link never replaces; file systems without hard links get the no-replace rename.
    if (::link(temporaryPath.c_str(), finalPath.c_str()) == 0) {
        ::unlink(temporaryPath.c_str());
    } else if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV) {
        if (renameNoReplace(temporaryPath.c_str(), finalPath.c_str()) != 0) {
            failWith(errno);
        }
    } else {
        failWith(errno);
    }

    // Until the directory is on disk the new name may not survive a power cut.
    const int directoryFd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int syncError = directoryFd < 0 ? errno : ::fsync(directoryFd) == 0 ? 0 : errno;
    if (directoryFd >= 0) {
        ::close(directoryFd);
    }
    if (syncError != 0 && syncError != EINVAL) {
        // Take back only the file this run made, never one that replaced it meanwhile.
        struct stat present {};
        if (::stat(finalPath.c_str(), &present) == 0 && present.st_ino == written.st_ino &&
            present.st_dev == written.st_dev) {
            ::unlink(finalPath.c_str());
        }
        ::unlink(temporaryPath.c_str());
        raiseError(codeForCreating(syncError));
    }
}

}  // namespace zuduzoze
