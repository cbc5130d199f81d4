#pragma once

#include <string>

#include "record/record_store.hpp"
#include "record/start_record_file.hpp"

namespace zuduzoze {

// The data file as a file of a POSIX directory (the current one unless told otherwise).
//
// Creation is atomic and durable: the bytes go to a new, exclusively created temporary file
// in the same directory, which is flushed to disk and then linked under the real name (or
// renamed with RENAME_NOREPLACE where the file system has no hard links), so the name never
// shows a half-written file and an existing file is never replaced; then the directory is
// flushed. Any failure removes what was created and leaves the directory as it was.
//
// Host errors map onto the program's codes:
//
//   errno                              code  meaning
//   ENOENT                             53    file not found (probe, read); 76 while creating
//   ENOTDIR, ELOOP, ENAMETOOLONG       76    a path component is not a directory
//   EACCES, EPERM, EISDIR              75    access denied, or the name is a directory
//   EROFS                              70    read-only file system
//   EBUSY, ETXTBSY, EAGAIN, EEXIST     70    lock or sharing conflict (EEXIST: another
//                                            program created the file meanwhile)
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
    void create(const std::function<StartRecordBytes()>& contents) override;

    // The program's code for a host error seen while probing/reading or while creating.
    static int codeForReading(int error);
    static int codeForCreating(int error);

private:
    std::string path(const std::string& name) const;
    int openForReading() const;

    std::string directory_;
    std::string name_;
};

}  // namespace zuduzoze
