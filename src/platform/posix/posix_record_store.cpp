// Creating the file is the delicate part, and its order is what makes it safe: the bytes go
// to a temporary file of this run's own (unnamed where the file system allows, so a run
// killed midway leaves nothing), which is flushed, then given the real name in a way that
// never replaces a file (a hard link, or a rename that refuses to replace), then the
// directory is flushed. A failure at any step takes back only what this run made: the file is
// held open throughout, so no other file can have its inode number. A name that is taken by
// then belongs to another start, which made its record whole before naming it. Reading opens
// without blocking and refuses a directory, so a FIFO or a folder under the name gives an
// error instead of a hang.

#include "platform/posix/posix_record_store.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>

#include "machine/services/errors.hpp"
#include "platform/posix/descriptor.hpp"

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

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::string procPathOf(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Digits only, at least one; none otherwise.
std::optional<long> numberIn(std::string_view text) {
    // from_chars would also take a sign.
    if (text.empty() || text.size() > 18 || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    long value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The file being made: unnamed where the file system allows it, so that a run killed
// midway leaves nothing behind; otherwise under a name of this store's own, which goes with
// this object unless the file was renamed into place.
class Temporary {
public:
    Temporary(std::string directory, std::string name)
        : directory_(std::move(directory)), dataName_(std::move(name)) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { removeName(); }

    // Opens it; the system's error, or 0.
    int open() {
        openUnnamed();
        return file_.valid() ? 0 : openNamed();
    }
    int fd() const { return file_.get(); }

    // Links it under `finalPath`, never replacing what is there; the system's error, or 0.
    // A file system without hard links gets a rename that refuses to replace instead.
    int link(const std::string& finalPath) {
        if (name_.empty()) {
            return ::linkat(AT_FDCWD, procPathOf(fd()).c_str(), AT_FDCWD, finalPath.c_str(),
                            AT_SYMLINK_FOLLOW) == 0
                       ? 0
                       : errno;
        }
        if (::link(namedPath().c_str(), finalPath.c_str()) == 0) {
            return 0;
        }
        const int error = errno;
        if (error != EPERM && error != EOPNOTSUPP && error != EXDEV) {
            return error;
        }
        if (renameNoReplace(namedPath().c_str(), finalPath.c_str()) != 0) {
            return errno;
        }
        name_.clear();
        return 0;
    }

    void removeName() {
        if (!name_.empty()) {
            ::unlink(namedPath().c_str());
            name_.clear();
        }
    }

    // Closes it; the close's own error, or 0.
    int close() { return file_.close(); }

private:
    std::string namedPath() const { return directory_ + "/" + name_; }

    void openUnnamed() {
        file_ = Descriptor(::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644));
        // Linking an unnamed file needs /proc (AT_EMPTY_PATH would need a capability).
        if (file_.valid() && ::access(procPathOf(fd()).c_str(), F_OK) != 0) {
            file_ = Descriptor();
        }
    }

    // A name of our own, created exclusively: nothing planted under it is followed. The
    // process number in it tells a later first run whether its maker is still there.
    int openNamed() {
        std::random_device entropy;
        const std::string owner = std::to_string(::getpid());
        for (int attempt = 0;; ++attempt) {
            name_ = "." + dataName_ + "." + owner + "-" + std::to_string(entropy() % 1000000000u) +
                    ".tmp";
            file_ = Descriptor(
                ::open(namedPath().c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644));
            if (file_.valid()) {
                return 0;
            }
            const int error = errno;
            name_.clear();
            if (error != EEXIST || attempt == 100) {
                return error;
            }
        }
    }

    std::string directory_;
    std::string dataName_;
    std::string name_;  // empty while unnamed, or once renamed into place
    // Held open to the end: while it is, the file's inode number cannot be given to another
    // file, so comparing with it can only ever recognise this run's own file.
    Descriptor file_;
};

int writeFlushed(int fd, const StartRecordBytes& bytes) {
    if (const int error = writeAll(fd, bytes.data(), bytes.size())) {
        return error;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Until the directory is on disk the new name may not survive a power cut. A directory that
// may be written but not opened (mode 333) cannot be flushed by us at all: the file itself is
// on disk, so it stays, as on a file system that cannot flush directories.
int flushDirectory(const std::string& directory) {
    Descriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        return errno == EACCES || errno == EPERM ? 0 : errno;
    }
    return ::fsync(folder.get()) == 0 || errno == EINVAL ? 0 : errno;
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

std::optional<long> PosixRecordStore::temporaryOwner(const std::string& fileName,
                                                     const std::string& name) {
    const std::string prefix = "." + name + ".";
    const std::string suffix = ".tmp";
    if (fileName.size() <= prefix.size() + suffix.size() || fileName.rfind(prefix, 0) != 0 ||
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    const std::string_view middle = std::string_view(fileName).substr(
        prefix.size(), fileName.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos || !numberIn(middle.substr(dash + 1))) {
        return std::nullopt;
    }
    return numberIn(middle.substr(0, dash));
}

std::string PosixRecordStore::path(const std::string& name) const {
    return directory_ + "/" + name;
}

StoreTrouble PosixRecordStore::troubleOf(StoreTrouble::Kind kind, int error, int code) const {
    std::error_code ignored;
    std::filesystem::path shown = std::filesystem::absolute(directory_, ignored);
    if (shown.empty()) {
        shown = directory_;
    }
    shown = shown.lexically_normal();
    std::string directory = shown.string();
    if (directory.size() > 1 && directory.back() == '/') {
        directory.pop_back();
    }
    return StoreTrouble{kind, name_, directory, error, code, 0};
}

void PosixRecordStore::fail(StoreTrouble::Kind kind, int error, int code) {
    trouble_ = troubleOf(kind, error, code);
    raiseError(code);
}

// Non-blocking, so a FIFO under the name cannot hang the start.
int PosixRecordStore::openForReading(StoreTrouble::Kind kind) {
    const int fd = ::open(path(name_).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        fail(kind, error,
             kind == StoreTrouble::Kind::unreadable ? codeForCreating(EEXIST)
                                                    : codeForReading(error));
    }
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        fail(kind, EISDIR,
             kind == StoreTrouble::Kind::unreadable ? codeForCreating(EEXIST)
                                                    : codeForReading(EISDIR));
    }
    return fd;
}

void PosixRecordStore::probe() {
    trouble_.reset();
    Descriptor file(openForReading(StoreTrouble::Kind::cannotOpen));
    file.close();
}

std::vector<std::uint8_t> PosixRecordStore::readLeading(std::size_t count) {
    trouble_.reset();
    Descriptor file(openForReading(StoreTrouble::Kind::cannotOpen));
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
            const int error = errno;
            fail(StoreTrouble::Kind::cannotRead, error, codeForReading(error));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    file.close();
    if (filled < count) {
        trouble_ = troubleOf(StoreTrouble::Kind::shortFile, 0, 0);
        trouble_->bytes = filled;
    }
    return bytes;
}

// Files of this store's naming whose process is gone were left by a run killed midway; a
// first run takes them away. Best effort: a directory that cannot be listed keeps them.
void PosixRecordStore::removeStaleTemporaries() const {
    const DirectoryListing directory(::opendir(directory_.c_str()));
    if (!directory) {
        return;
    }
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::optional<long> owner = temporaryOwner(entry->d_name, name_);
        if (owner && *owner != self && *owner > 0 && ::kill(static_cast<pid_t>(*owner), 0) != 0 &&
            errno == ESRCH) {
            ::unlinkat(::dirfd(directory.get()), entry->d_name, 0);
        }
    }
}

// Another start named its record first; it made it whole before naming it.
Creation PosixRecordStore::foundExisting() {
    Descriptor existing(openForReading(StoreTrouble::Kind::unreadable));
    existing.close();
    return Creation::foundExisting;
}

void PosixRecordStore::failCreating(StoreTrouble::Kind kind, int error) {
    fail(kind, error, codeForCreating(error));
}

Creation PosixRecordStore::create(const std::function<StartRecordBytes()>& contents) {
    trouble_.reset();
    removeStaleTemporaries();
    Temporary temporary(directory_, name_);
    if (const int error = temporary.open()) {
        failCreating(StoreTrouble::Kind::cannotCreate, error);
    }
    // An error raised here takes the temporary's name with it.
    const StartRecordBytes bytes = contents();
    if (const int error = writeFlushed(temporary.fd(), bytes)) {
        failCreating(StoreTrouble::Kind::cannotWrite, error);
    }
    struct stat written {};
    if (::fstat(temporary.fd(), &written) != 0) {
        failCreating(StoreTrouble::Kind::cannotWrite, errno);
    }

    const std::string finalPath = path(name_);
    const int linkError = temporary.link(finalPath);
    if (linkError == EEXIST) {
        temporary.removeName();
        return foundExisting();
    }
    if (linkError != 0) {
        failCreating(StoreTrouble::Kind::cannotWrite, linkError);
    }
    if (const int error = flushDirectory(directory_)) {
        // Take back only the file this run made, never one that replaced it meanwhile.
        struct stat present {};
        if (::stat(finalPath.c_str(), &present) == 0 && sameFile(present, written)) {
            ::unlink(finalPath.c_str());
        }
        failCreating(StoreTrouble::Kind::cannotWrite, error);
    }
    temporary.removeName();
    // The bytes were flushed before the name was given, so a late close error changes nothing.
    temporary.close();
    return Creation::created;
}

}  // namespace zuduzoze
