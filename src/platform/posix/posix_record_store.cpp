// Creating the file is the delicate part, and its order is what makes it safe: the bytes go
// to a temporary file of this run's own (unnamed where the file system allows, so a run
// killed midway leaves nothing), which is flushed, then given the real name in a way that
// never replaces a file (a hard link, or a rename that refuses to replace), then the
// directory is flushed. A file system with neither gets the file created exclusively under
// the real name and written there: a crash can then leave it torn, which later starts meet
// as a short file. Before the name is given a failure takes back what this run made; once
// given, another start may have read it, so it stays. The file is held open throughout, so
// no other file can have its inode number. A name that is taken by then belongs to another
// start, which made its record whole before naming it. Reading opens without blocking and
// refuses a directory, so a FIFO or a folder under the name gives an error instead of a hang.

#include "platform/posix/posix_record_store.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "machine/services/errors.hpp"
#include "platform/posix/descriptor.hpp"
#include "platform/posix/leftover_temporaries.hpp"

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

// Whether a naming error means that this file system, or this process, cannot name a file
// that way at all (no hard links, no no-replace rename, no /proc for an unnamed file).
bool namingUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == ENOSYS ||
           error == EINVAL || error == ENOENT;
}

// The file being made: unnamed where the file system allows it, so that a run killed
// midway leaves nothing behind; otherwise under a temporary name, which goes with this
// object unless the file was renamed into place.
class Temporary {
public:
    Temporary(std::string directory, std::string stem)
        : directory_(std::move(directory)), stem_(std::move(stem)) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { removeName(); }

    // Opens it; the system's error, or 0.
    int open() {
        file_ = Descriptor(::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644));
        // Linking it needs /proc, or a process that may read any file.
        if (file_.valid() && ::access(procPathOf(fd()).c_str(), F_OK) != 0 && ::geteuid() != 0) {
            file_ = Descriptor();
        }
        return file_.valid() ? 0 : openNamed();
    }
    int fd() const { return file_.get(); }

    // Gives it `finalPath`, never replacing what is there: a hard link, or a rename that
    // refuses to replace; the system's error, or 0.
    int link(const std::string& finalPath) {
        if (name_.empty()) {
            return linkUnnamed(finalPath);
        }
        if (::link(namedPath().c_str(), finalPath.c_str()) == 0) {
            return 0;
        }
        if (!namingUnsupported(errno)) {
            return errno;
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

    // Without /proc only a process that may read any file can link by descriptor.
    int linkUnnamed(const std::string& finalPath) {
        if (::linkat(fd(), "", AT_FDCWD, finalPath.c_str(), AT_EMPTY_PATH) == 0) {
            return 0;
        }
        if (errno == EEXIST) {
            return EEXIST;
        }
        return ::linkat(AT_FDCWD, procPathOf(fd()).c_str(), AT_FDCWD, finalPath.c_str(),
                        AT_SYMLINK_FOLLOW) == 0
                   ? 0
                   : errno;
    }

    // Created exclusively, so nothing planted under the name is followed, and held while
    // this run lives, so that a later run can tell a leftover.
    int openNamed() {
        for (int attempt = 0;; ++attempt) {
            name_ = temporaryName(stem_);
            file_ = Descriptor(
                ::open(namedPath().c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644));
            if (file_.valid()) {
                holdTemporary(fd());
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
    std::string stem_;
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

// The last way, where no file can be named without replacing: the real name created
// exclusively and written in place. What fails before the bytes are on disk is taken back.
int writeUnderFinalName(const std::string& finalPath, const StartRecordBytes& bytes) {
    Descriptor file(::open(finalPath.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644));
    if (!file.valid()) {
        return errno;
    }
    struct stat made {};
    const bool known = ::fstat(file.get(), &made) == 0;
    const int error = writeFlushed(file.get(), bytes);
    if (error != 0) {
        struct stat present {};
        if (known && ::stat(finalPath.c_str(), &present) == 0 && sameFile(present, made)) {
            ::unlink(finalPath.c_str());
        }
    }
    return error;
}

// Whether the file system holding the directory has run out of inodes rather than space.
bool outOfInodes(const std::string& directory) {
    struct statvfs status {};
    return ::statvfs(directory.c_str(), &status) == 0 && status.f_files > 0 && status.f_favail == 0;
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
    removeLeftovers();
    if (filled < count) {
        trouble_ = troubleOf(StoreTrouble::Kind::shortFile, 0, 0);
        trouble_->bytes = filled;
    }
    return bytes;
}

// Leftovers of runs killed while they made the file go at every start that gets this far.
void PosixRecordStore::removeLeftovers() const {
    const Descriptor folder(::open(directory_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) {
        removeLeftoverTemporaries(folder.get(), name_);
    }
}

// Another start named its record first; it made it whole before naming it. A symbolic link
// to nothing is told apart, since removing it is all it takes.
Creation PosixRecordStore::foundExisting() {
    const int fd = ::open(path(name_).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path(name_), error);
        if (!error) {
            trouble_ = troubleOf(StoreTrouble::Kind::danglingLink, ENOENT, codeForCreating(EEXIST));
            trouble_->linkTarget = target.string();
            raiseError(trouble_->code);
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    Descriptor existing(openForReading(StoreTrouble::Kind::unreadable));
    existing.close();
    return Creation::foundExisting;
}

void PosixRecordStore::failCreating(StoreTrouble::Kind kind, int error) {
    fail(kind, error, codeForCreating(error));
}

Creation PosixRecordStore::create(const std::function<StartRecordBytes()>& contents) {
    trouble_.reset();
    removeLeftovers();
    Temporary temporary(directory_, name_);
    if (const int error = temporary.open()) {
        trouble_ = troubleOf(StoreTrouble::Kind::cannotCreate, error, codeForCreating(error));
        trouble_->noInodes = error == ENOSPC && outOfInodes(directory_);
        raiseError(trouble_->code);
    }
    // An error raised here takes the temporary's name with it.
    const StartRecordBytes bytes = contents();
    if (const int error = writeFlushed(temporary.fd(), bytes)) {
        failCreating(StoreTrouble::Kind::cannotWrite, error);
    }

    const std::string finalPath = path(name_);
    int namingError = temporary.link(finalPath);
    if (namingUnsupported(namingError)) {
        namingError = writeUnderFinalName(finalPath, bytes);
    }
    temporary.removeName();
    if (namingError == EEXIST) {
        return foundExisting();
    }
    if (namingError != 0) {
        failCreating(StoreTrouble::Kind::cannotWrite, namingError);
    }
    // Named now, and perhaps read by another start already: whatever fails from here on, the
    // record stays, and it was on disk before it got the name.
    if (const int error = flushDirectory(directory_)) {
        failCreating(StoreTrouble::Kind::unflushedDirectory, error);
    }
    // The bytes were flushed before the name was given, so a late close error changes nothing.
    temporary.close();
    return Creation::created;
}

}  // namespace zuduzoze
