#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "record/record_store.hpp"
#include "record/start_record_file.hpp"

namespace zuduzoze {

// What went wrong with the data file, as a person can be told: the store keeps the last such
// thing until its next operation begins.
struct StoreTrouble {
    enum class Kind {
        cannotOpen,    // probing or reading could not open the file
        cannotRead,    // the file opened but reading it failed
        cannotCreate,  // no new file could be made in the directory
        cannotWrite,   // writing, flushing or naming the new file failed
        unreadable,    // another program made the name meanwhile, but it cannot be read
        shortFile,     // the file holds fewer bytes than were asked for
    };
    Kind kind;
    std::string name;       // the file's name, "zuduzoze.dat"
    std::string directory;  // where it is, as an absolute path when it can be found
    int error = 0;          // the system's errno, 0 for a short file
    int code = 0;           // the program's code raised for it, 0 for a short file
    std::size_t bytes = 0;  // for a short file: how many there are
};

// The data file as a file of a POSIX directory (the current one unless told otherwise).
//
// Creation is atomic and durable: the bytes go to an unnamed temporary file in the same
// directory (a named, exclusively created one where the file system has none), which is
// flushed to disk and then linked under the real name (or renamed with RENAME_NOREPLACE where
// the file system has no hard links), so the name never shows a half-written file and an
// existing file is never replaced; then the directory is flushed. Any failure removes what was
// created and leaves the directory as it was. A name that appears meanwhile is another start's
// complete record: creation ends with it, untouched.
//
// Host errors map onto the program's codes:
//
//   errno                              code  meaning
//   ENOENT                             53    file not found (probe, read); 76 while creating
//   ENOTDIR, ELOOP, ENAMETOOLONG       76    a path component is not a directory
//   EACCES, EPERM, EISDIR              75    access denied, or the name is a directory
//   EROFS                              70    read-only file system
//   EBUSY, ETXTBSY, EAGAIN, EEXIST     70    lock or sharing conflict (EEXIST: another
//                                            program made a name that cannot be read)
//   EMFILE, ENFILE, EMLINK             67    too many open files, or no new entry possible
//   ENOSPC, EDQUOT, EFBIG              61    disk full or quota exceeded
//   EIO                                57    device I/O error
//   anything else                      75
class PosixRecordStore final : public RecordStore {
public:
    // The file `name` in the directory `directory` ("." for the current one).
    explicit PosixRecordStore(std::string directory = ".",
                              std::string name = std::string(startRecordFileName));

    void probe() override;
    std::vector<std::uint8_t> readLeading(std::size_t count) override;
    Creation create(const std::function<StartRecordBytes()>& contents) override;

    // The trouble of the last operation, if it had any.
    const std::optional<StoreTrouble>& trouble() const { return trouble_; }

    // The program's code for a host error seen while probing/reading or while creating.
    static int codeForReading(int error);
    static int codeForCreating(int error);

    // Whether `fileName` is a temporary file this store names for `name` when it cannot
    // create an unnamed one, and if so the process that made it.
    static std::optional<long> temporaryOwner(const std::string& fileName, const std::string& name);

private:
    std::string path(const std::string& name) const;
    int openForReading(StoreTrouble::Kind kind);
    StoreTrouble troubleOf(StoreTrouble::Kind kind, int error, int code) const;
    [[noreturn]] void fail(StoreTrouble::Kind kind, int error, int code);
    void removeStaleTemporaries() const;

    std::string directory_;
    std::string name_;
    std::optional<StoreTrouble> trouble_;
};

}  // namespace zuduzoze
