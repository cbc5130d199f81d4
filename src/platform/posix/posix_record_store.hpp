#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "program/record/record_store.hpp"
#include "program/record/start_record_file.hpp"
#include "program/record/store_trouble.hpp"

namespace zuduzoze {

// The data file as a file of a POSIX directory (the current one unless told otherwise).
//
// Creation is atomic and durable: the bytes go to an unnamed temporary file in the same
// directory (a named, exclusively created one where the file system has none), which is
// flushed to disk and then linked under the real name (or renamed with RENAME_NOREPLACE where
// the file system has no hard links), so the name never shows a half-written file and an
// existing file is never replaced; then the directory is flushed. Where the file system can
// do neither, the real name is created exclusively and written in place. A failure before
// the name is given removes what was created; once given, the record stays. A name that
// appears meanwhile is another start's complete record: creation ends with it, untouched.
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

private:
    std::string path(const std::string& name) const;
    int openForReading(StoreTrouble::Kind kind);
    StoreTrouble troubleOf(StoreTrouble::Kind kind, int error, int code) const;
    [[noreturn]] void fail(StoreTrouble::Kind kind, int error, int code);
    [[noreturn]] void failCreating(StoreTrouble::Kind kind, int error);
    void removeLeftovers() const;
    Creation foundExisting();

    std::string directory_;
    std::string name_;
    std::optional<StoreTrouble> trouble_;
};

}  // namespace zuduzoze
